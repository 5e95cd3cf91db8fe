#pragma once

#include "core/FormLayoutStore.h"

#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

// Keeps a window's position, size and maximised state between runs in the
// layout store (IniFile/Formlar.ini) under the window's own section.
//
// Call attach() at the end of the window's constructor, once its built-in
// size is set: the stored layout is applied at once (a missing section
// leaves the built-in place and size), and it is stored again each time the
// window closes (is hidden by the program, not minimised).
class FormLayout : public QObject
{
    Q_OBJECT

public:
    static FormLayout* attach(QWidget* window, const QString& section,
                              const QString& storePath = FormLayoutStore::defaultPath());

    // Applies the stored layout; false (window untouched) when the section is
    // missing. A place that lies on no screen is not used; the size is still
    // kept within the screen.
    static bool restore(QWidget* window, const QString& section, const FormLayoutStore& store);
    static bool save(const QWidget* window, const QString& section, const FormLayoutStore& store);

    // Resizes a window to `istenen`, or to what the available area of its
    // screen allows (with room for a window frame and title bar), so that a
    // window made for a larger screen keeps its buttons on a 1024x768 one.
    static void ekranaSigdir(QWidget* window, const QSize& istenen);

    QString section() const { return m_section; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormLayout(QWidget* window, const QString& section, const QString& storePath);

    QWidget* m_window;
    QString m_section;
    FormLayoutStore m_store;
};
