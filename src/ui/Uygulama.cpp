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

namespace {

// An error raised while the error window is up (its own events are delivered
// through notify() too) is not shown a second time.
bool gosteriliyor = false;

template <class F> void birKez(F&& goster)
{
    if (gosteriliyor) return;
    gosteriliyor = true;
    goster();
    gosteriliyor = false;
}

} // namespace

void Uygulama::hataGoster(const QString& ayrinti)
{
    birKez([&] { Mesaj::veritabaniHatasi(activeWindow(), ayrinti); });
}

void Uygulama::bellekYetersiz()
{
    // Not a database fault: said as what it is, without the database text.
    Mesaj::goster(activeWindow(), Mesaj::hataBasligi(), db::DbError::outOfMemoryText(),
                  QMessageBox::Critical);
}

bool Uygulama::notify(QObject* alici, QEvent* olay)
{
    try {
        return QApplication::notify(alici, olay);
    } catch (const db::DbError& e) {
        birKez([&] { Mesaj::veritabaniHatasi(activeWindow(), e); });
    } catch (const std::bad_alloc&) {
        bellekYetersiz();
    } catch (const std::exception& e) {
        hataGoster(QString::fromUtf8(e.what()));
    }
    return false;
}
