#include "app/AnaUnit.h"
#include "app/KapanisSinyali.h"
#include "app/LoginUnit.h"
#include "core/AppPaths.h"
#include "data/DmUnit.h"

#include "ui/Uygulama.h"

#include <memory>

int main(int argc, char** argv)
{
    // Before any thread: SIGTERM and SIGHUP are taken by the program's own
    // waiting thread only, never delivered into the database engine.
    KapanisSinyali::sinyalleriTut();

    // Name, Turkish locale and texts, and the general error window for any
    // error no screen handled.
    Uygulama app(argc, argv);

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
        rc = Uygulama::exec();
        sinyal.setAnaPencere(nullptr);
    }
    return rc;
}
