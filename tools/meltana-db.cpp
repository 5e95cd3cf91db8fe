// meltana-db: creates a shop's database from a script, for installations
// without a screen.
//
//   meltana-db create --home DIR --admin NAME [--demo]
//
// The administrator's password is read from standard input (one line).

#include "core/AppPaths.h"
#include "data/DatabaseSetup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads one line from standard input. Only when stdin is a terminal and a prompt is requested does
// it print the prompt to stderr and switch echo off, so typed characters stay hidden. Piped input
// is read as it is, without a prompt.
QString readPassword(bool prompt)
{
    termios old{};
    const bool tty = isatty(STDIN_FILENO);
    if (tty && prompt) {
        std::fputs("Yönetici şifresi: ", stderr);
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        // Clears only the ECHO flag and keeps the other saved terminal settings.
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty && prompt) {
        // Restores the saved settings. The newline is needed because the Enter key was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("meltana-db"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Meltana veritabanı oluşturma aracı"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("create"), QStringLiteral("Yeni veritabanı oluşturur"));
    parser.addOption({QStringLiteral("home"), QStringLiteral("Programın klasörü"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("admin"), QStringLiteral("Yönetici kasiyerin adı"), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Örnek ürün ve carilerle doldurur")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Firebird kullanıcısı (varsayılan SYSDBA)"),
                      QStringLiteral("USER"), QStringLiteral("SYSDBA")});
    parser.process(app);

    QTextStream err(stderr);
    // Requires exactly one positional argument, "create", plus --admin. --home and --demo are
    // optional. Usage errors exit with code 2.
    if (parser.positionalArguments() != QStringList{QStringLiteral("create")} || !parser.isSet(QStringLiteral("admin"))) {
        err << "Kullanım: meltana-db create --home DIR --admin AD [--demo]  (şifre standart girdiden okunur)\n";
        return 2;
    }
    // Exported into this process's environment before AppPaths::localDatabase() runs below.
    if (parser.isSet(QStringLiteral("home"))) qputenv("MELTANA_HOME", parser.value(QStringLiteral("home")).toLocal8Bit());

    const QString password = readPassword(true);
    // A whitespace-only password is rejected, but the untrimmed line is what gets passed on.
    if (password.trimmed().isEmpty()) {
        err << "Şifre boş olamaz..\n";
        return 2;
    }
    db::ConnectParams params;
    params.database = AppPaths::localDatabase();
    // Falls back to SYSDBA through the default value given to the option when --user is absent.
    params.user = parser.value(QStringLiteral("user"));
    try {
        DatabaseSetup::create(params, parser.value(QStringLiteral("admin")), password,
                              parser.isSet(QStringLiteral("demo")));
    } catch (const db::DbError& e) {
        // Database failures exit with 1, which keeps them apart from usage errors (2).
        err << "Veritabanı oluşturulamadı: " << e.text() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Veritabanı oluşturuldu: " << params.database << "\n";
    return 0;
}
