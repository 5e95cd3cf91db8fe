/*
 * Turns Enter (main or keypad) into the confirm callback and Esc into the cancel callback for one
 * widget, through an event filter that the widget owns and that stops those keys there.
 */
#include "EnterEsc.h"

#include <QKeyEvent>
#include <QWidget>

EnterEsc::EnterEsc(QWidget* alan, std::function<void()> tamam, std::function<void()> vazgec)
    : QObject(alan), m_tamam(std::move(tamam)), m_vazgec(std::move(vazgec))
{
    alan->installEventFilter(this);
}

void EnterEsc::bagla(QWidget* alan, std::function<void()> tamam, std::function<void()> vazgec)
{
    // Not leaked: the widget is the filter's QObject parent and deletes it with itself.
    new EnterEsc(alan, std::move(tamam), std::move(vazgec));
}

bool EnterEsc::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            m_tamam();
            // Returning true keeps the key from the field itself, so its own Enter or Esc handling
            // never runs.
            return true;
        }
        if (k == Qt::Key_Escape) {
            m_vazgec();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
