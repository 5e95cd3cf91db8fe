#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Lets a dialog take Enter and Esc before its entry field does: Enter
// confirms, Esc cancels. Owned by the field.
class EnterEsc : public QObject
{
    Q_OBJECT
public:
    static void bagla(QWidget* alan, std::function<void()> tamam, std::function<void()> vazgec);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    EnterEsc(QWidget* alan, std::function<void()> tamam, std::function<void()> vazgec);

    std::function<void()> m_tamam;
    std::function<void()> m_vazgec;
};
