#pragma once

#include <QApplication>
#include <QString>

#include <functional>

// The program's application object. Besides the application's name and the
// Turkish locale and texts, it is the one place where an error that no
// screen handled ends up: a database error (the server stopped, a lost
// connection, a refused statement) or any other exception thrown while an
// event is delivered is caught here and shown in the general error window,
// with the server's own text. The program, the open windows and the sale on
// the sales window stay as they were; nothing ends the program.
//
// Qt does not let an exception pass through its event loop (the program
// would be aborted), so the catch sits in notify(), around the delivery of
// every event, nested event loops of dialogs included.
class Uygulama : public QApplication
{
    Q_OBJECT
public:
    Uygulama(int& argc, char** argv);

    bool notify(QObject* alici, QEvent* olay) override;

    // Shows the general error window for an error's own text
    // (Mesaj::veritabaniHatasi, so tests can see it).
    static void hataGoster(const QString& ayrinti);
    // Shows that memory ran out (an allocation failed or the engine said so).
    static void bellekYetersiz();
};
