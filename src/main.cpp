#include "app/AnaUnit.h"
#include "app/LoginUnit.h"
#include "core/AppPaths.h"
#include "data/DmUnit.h"

#include "ui/Uygulama.h"

#include <memory>

int main(int argc, char** argv)
{
    // Name, Turkish locale and texts, and the general error window for any
    // error no screen handled.
    Uygulama app(argc, argv);

    AppPaths::installShippedTemplates();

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
        main.show();
        rc = Uygulama::exec();
    }
    return rc;
}
