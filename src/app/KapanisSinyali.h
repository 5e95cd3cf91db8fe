#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class TAnaForm;

// Ends the program cleanly when the system asks it to (SIGTERM at shutdown
// or logout, SIGHUP when the session goes away): the main window closes as
// it does from the menu but without the backup question, every event loop
// ends and main() returns, so the database is detached normally. The signal
// handler only writes a byte to a pipe; the work happens in the event loop,
// never in the middle of a database operation.
class KapanisSinyali : public QObject
{
    Q_OBJECT
public:
    explicit KapanisSinyali(QObject* parent = nullptr);

    // Called first in main(), before any thread exists: SIGTERM and SIGHUP
    // are blocked in the main thread and so in every thread made after it
    // (Qt's, the database engine's). A signal delivered into one of the
    // embedded database engine's threads leaves the engine unable to detach
    // (the program then spins for minutes on its way out); blocked
    // everywhere, the signals are taken by one waiting thread of the
    // program's own and reach the event loop through the pipe.
    // A child process inherits the mask through exec: programs started by
    // this one unblock the two signals in the child first.
    static void sinyalleriTut();
    // Puts the system's default handlers back.
    ~KapanisSinyali() override;

    // Installs the handlers again. The database client library puts its own
    // handler in place when it first attaches (it would shut the database
    // connections down and go on running); called after that, the program's
    // own ending takes over.
    void kur();

    // The window to close; none while the login window is up.
    void setAnaPencere(TAnaForm* pencere) { m_ana = pencere; }

signals:
    // A signal came (its number); the window is closed and the program's
    // event loops are ending.
    void geldi(int sinyal);

private:
    void oku();

    QSocketNotifier* m_bildirim = nullptr;
    QPointer<TAnaForm> m_ana;
};
