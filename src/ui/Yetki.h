#pragma once

#include <QString>

class QWidget;
class TDM;

// The rights of the logged-in cashier. The cashier's row is held in the
// shared data set YetkiTB and read at the moment an action is attempted, so a
// change saved in the cashier definitions applies as soon as it is re-read.
class Yetki
{
public:
    explicit Yetki(TDM& dm) : m_dm(dm) {}

    // Opens YetkiTB on the cashier's row (done when the main window is shown).
    void yukle(const QString& kasiyerId);
    // Reads the row again (after the cashier definitions close).
    void yenile();
    const QString& kasiyerId() const { return m_kasiyerId; }

    // The rule: refused only when both YONETICI and the right are exactly "H".
    bool izinli(const QString& hakKolonu) const;
    bool yonetici() const;
    // A right that is off unless given: an administrator, or the right
    // exactly "E" (an empty flag, as an upgrade leaves a newly added right,
    // is a no). Seeing the expected cash before a blind count, returns
    // without a receipt.
    bool verildi(const QString& hakKolonu) const;
    // Checks a right; a refusal is shown (".:: ! ::.", warning icon) before it returns false.
    bool kontrol(QWidget* parent, const QString& hakKolonu, const QString& redMetni) const;
    // The same for a right that is off unless given (verildi).
    bool verildiKontrol(QWidget* parent, const QString& hakKolonu, const QString& redMetni) const;
    // The administrator check of the cashier definitions.
    bool yoneticiKontrol(QWidget* parent) const;

private:
    QString flag(const QString& column) const;

    TDM& m_dm;
    QString m_kasiyerId;
};
