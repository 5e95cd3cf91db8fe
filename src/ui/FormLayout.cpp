/*
 * Saves and restores a window's normal geometry and maximised state in one FormLayoutStore
 * section. attach makes the filter a child of the window, applies any stored layout at once, and
 * then watches the window so that each hide the program causes writes the current layout back.
 * restore fits the stored rectangle to the screen found under its top centre. save skips a window
 * that has no valid normal geometry. ekranaSigdir fits a window's first size to its screen without
 * touching any store.
 */
#include "FormLayout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

FormLayout::FormLayout(QWidget* window, const QString& section, const QString& storePath)
    : QObject(window), m_window(window), m_section(section), m_store(storePath)
{
}

FormLayout* FormLayout::attach(QWidget* window, const QString& section, const QString& storePath)
{
    auto* layout = new FormLayout(window, section, storePath);
    restore(window, section, layout->m_store);
    window->installEventFilter(layout);
    return layout;
}

bool FormLayout::restore(QWidget* window, const QString& section, const FormLayoutStore& store)
{
    const std::optional<FormLayoutStore::Placement> p = store.read(section);
    if (!p) return false;
    QRect r = p->normalGeometry;
    // The probe point is the horizontal centre, 10 pixels below the top edge, so the title bar
    // must lie on a screen. For example, r = (3000,100, 800x600) probes (3400,110); with no screen
    // there, only the size is applied.
    QScreen* screen = QGuiApplication::screenAt(r.topLeft() + QPoint(r.width() / 2, 10));
    const bool placeOnScreen = screen != nullptr;
    if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect a = screen->availableGeometry();
        // boundedTo clamps each dimension on its own: 1920x1080 on a 1280x1000 area becomes
        // 1280x1000.
        r.setSize(r.size().boundedTo(a.size()));
        // A place kept from a larger screen is moved back inside this one,
        // so the window does not run off its right or bottom edge.
        if (placeOnScreen) {
            if (r.right() > a.right()) r.moveRight(a.right());
            if (r.bottom() > a.bottom()) r.moveBottom(a.bottom());
            if (r.left() < a.left()) r.moveLeft(a.left());
            if (r.top() < a.top()) r.moveTop(a.top());
        }
    }
    if (placeOnScreen)
        window->setGeometry(r);
    else
        window->resize(r.size());
    Qt::WindowStates state = window->windowState();
    if (p->maximized)
        state |= Qt::WindowMaximized;
    else
        state &= ~Qt::WindowMaximized;
    window->setWindowState(state);
    return true;
}

void FormLayout::ekranaSigdir(QWidget* window, const QSize& istenen)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QSize boy = istenen;
    if (screen) boy = boy.boundedTo(screen->availableGeometry().size() - QSize(16, 40));
    window->resize(boy);
}

bool FormLayout::save(const QWidget* window, const QString& section, const FormLayoutStore& store)
{
    FormLayoutStore::Placement p;
    p.maximized = window->isMaximized();
    // The place the window returns to when it is not maximised or minimised.
    p.normalGeometry = window->normalGeometry();
    if (!p.normalGeometry.isValid()) return false;
    return store.write(section, p);
}

bool FormLayout::eventFilter(QObject* watched, QEvent* event)
{
    // A hide from the window system is spontaneous and is skipped, so only the program's own hide
    // or close saves.
    if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
        save(m_window, m_section, m_store);
    return QObject::eventFilter(watched, event);
}
