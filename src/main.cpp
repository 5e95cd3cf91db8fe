#include "app/AnaUnit.h"
#include "app/KapanisSinyali.h"
#include "core/AppPaths.h"
#include "app/LoginUnit.h"
#include "data/DmUnit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Meltana Barkodlu Satış"));
    QApplication::setApplicationDisplayName(QStringLiteral("Meltana Barkodlu Satış"));
    // Figures and dates follow Turkish rules whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Turkish texts of Qt's own dialogs and editors.
    QTranslator qtTr;
    if (qtTr.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTr);

    AppPaths::installShippedTemplates();

    // SIGTERM and SIGHUP end the program as a close without the backup question.
    KapanisSinyali sinyal;

    Session session;
    std::unique_ptr<TDM> dm;
    {
        TLoginForm login;
        login.exec();
        if (!login.session().loggedIn) return 0;
        session = login.session();
        dm.reset(login.takeDataModule());
    }
    int rc = 0;
    {
        TAnaForm main(*dm, session);
        sinyal.kur();
        sinyal.setAnaPencere(&main);
        main.show();
        rc = QApplication::exec();
        sinyal.setAnaPencere(nullptr);
    }
    return rc;
}
