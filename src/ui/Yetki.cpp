/*
 * Answers whether the logged-in cashier may do something by reading flags from the cashier's row
 * in the shared YetkiTB data set at the moment of the call. yukle opens that row and remembers the
 * id, so yenile can reopen it if the data set is closed. izinli and verildi hold the two rules.
 * The Kontrol variants show the refusal before returning false.
 */
#include "Yetki.h"

#include "data/DmUnit.h"
#include "ui/Mesaj.h"

#include <QMessageBox>

namespace {

// The cashier's row is open but holds nothing: the cashier was deleted
// during the run. An empty flag counts as yes, a missing cashier does not.
bool satirYok(const TDM& dm)
{
    return dm.YetkiTB->isActive() && dm.YetkiTB->current() < 0;
}

} // namespace

void Yetki::yukle(const QString& kasiyerId)
{
    m_kasiyerId = kasiyerId;
    m_dm.YetkiTB->reopen(QStringLiteral("SELECT * FROM KASIYER WHERE KASIYER_ID=?"), {kasiyerId});
}

void Yetki::yenile()
{
    if (m_dm.YetkiTB->isActive())
        m_dm.YetkiTB->refresh();
    else if (!m_kasiyerId.isEmpty())
        yukle(m_kasiyerId);
}

QString Yetki::flag(const QString& column) const
{
    return m_dm.YetkiTB->isActive() ? m_dm.YetkiTB->fieldText(column) : QString();
}

bool Yetki::izinli(const QString& hakKolonu) const
{
    if (satirYok(m_dm)) return false;
    // An administrator passes every right; YONETICI counts as administrator for anything but "H",
    // an empty flag included. Example: YONETICI "H" with the right empty gives true.
    if (flag(QStringLiteral("YONETICI")) != QStringLiteral("H")) return true;
    return flag(hakKolonu) != QStringLiteral("H");
}

bool Yetki::yonetici() const
{
    return !satirYok(m_dm) && flag(QStringLiteral("YONETICI")) != QStringLiteral("H");
}

bool Yetki::verildi(const QString& hakKolonu) const
{
    // An empty right is refused here, where izinli would allow it.
    return yonetici() || flag(hakKolonu) == QStringLiteral("E");
}

bool Yetki::verildiKontrol(QWidget* parent, const QString& hakKolonu, const QString& redMetni) const
{
    if (verildi(hakKolonu)) return true;
    Mesaj::goster(parent, Mesaj::bilgiBasligi(), redMetni, QMessageBox::Warning);
    return false;
}

bool Yetki::kontrol(QWidget* parent, const QString& hakKolonu, const QString& redMetni) const
{
    if (izinli(hakKolonu)) return true;
    Mesaj::goster(parent, Mesaj::bilgiBasligi(), redMetni, QMessageBox::Warning);
    return false;
}

bool Yetki::yoneticiKontrol(QWidget* parent) const
{
    if (yonetici()) return true;
    Mesaj::goster(parent, Mesaj::bilgiBasligi(),
                  QStringLiteral("Bu bölüme girmeye yetkiniz bulunmamaktadır.."), QMessageBox::Warning);
    return false;
}
