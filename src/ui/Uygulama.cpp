#include "Uygulama.h"

#include "data/DbError.h"
#include "ui/Mesaj.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <new>

Uygulama::Uygulama(int& argc, char** argv) : QApplication(argc, argv)
{
    // The application's name only: a display name would be appended to every
    // window title (".:: ? ::. — Meltana Barkodlu Satış").
    setApplicationName(Mesaj::programBasligi());
    // Figures and dates follow Turkish rules whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Turkish texts of Qt's own dialogs and editors.
    auto* qtTr = new QTranslator(this);
    if (qtTr->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTr);
}

QString Uygulama::hataMetni(const QString& ayrinti)
{
    return QStringLiteral("İşlem tamamlanamadı; veritabanına ulaşılamadı ya da veritabanı işlemi reddetti.\n"
                          "Program açık kalır, satış ekranındaki bilgiler korunur.\n\n") +
           ayrinti;
}

void Uygulama::hataGoster(const QString& ayrinti)
{
    // An error raised while this window is up (its own events are delivered
    // through notify() too) is not shown a second time.
    static bool gosteriliyor = false;
    if (gosteriliyor) return;
    gosteriliyor = true;
    Mesaj::goster(activeWindow(), QStringLiteral(".:: HATA ::."), hataMetni(ayrinti), QMessageBox::Critical);
    gosteriliyor = false;
}

void Uygulama::bellekYetersiz()
{
    // Not a database fault: said as what it is, without the database text.
    Mesaj::goster(activeWindow(), QStringLiteral(".:: HATA ::."), db::DbError::outOfMemoryText(),
                  QMessageBox::Critical);
}

bool Uygulama::notify(QObject* alici, QEvent* olay)
{
    try {
        return QApplication::notify(alici, olay);
    } catch (const db::DbError& e) {
        if (e.isOutOfMemory())
            bellekYetersiz();
        else
            hataGoster(e.text());
    } catch (const std::bad_alloc&) {
        bellekYetersiz();
    } catch (const std::exception& e) {
        hataGoster(QString::fromUtf8(e.what()));
    }
    return false;
}
