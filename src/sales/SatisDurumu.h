#pragma once

#include <QObject>

// The one owner of the sales window's state. Every key, button and menu
// action of the window asks it before acting, so no action can slip past a
// state that another part of the window has set:
//
//   - entry (a new sale is being built) or recalled (a stored sale is shown,
//     read-only: nothing may change its lines or prices, nothing posts it);
//   - busy: an action is running whose dialogs or scale reading keep the
//     window's events flowing; a second key or click must wait for it.
//
// An action holds the window busy with an Is for its whole length:
//
//   SatisDurumu::Is is(durum);
//   if (!is) return;          // another action is running
class SatisDurumu : public QObject
{
    Q_OBJECT
public:
    explicit SatisDurumu(QObject* parent = nullptr) : QObject(parent) {}

    bool giris() const { return m_giris; }
    bool geriCagrilan() const { return !m_giris; }
    // The SATIS_ID of the recalled sale; 0 in entry.
    qint64 geriCagrilanId() const { return m_geriCagrilanId; }
    bool mesgul() const { return m_mesgul; }

    // What the actions may do now.
    // Lines, prices, customer and note of the sale may change; it may be posted.
    bool duzenlenebilir() const { return giris() && !m_mesgul; }
    // Actions of both states (the receipt) and of the recalled state.
    bool serbest() const { return !m_mesgul; }

    // Entry (true) or recalled (false); recalled by GirisAktif(false) alone
    // carries no sale id.
    void GirisAktif(bool giris);
    // Entry -> recalled, with the stored sale's id.
    void geriCagrildi(qint64 satisId);

    // Holds the window busy while alive; false (and holds nothing) when the
    // window already was busy.
    class Is
    {
    public:
        explicit Is(SatisDurumu& durum);
        ~Is();
        Is(const Is&) = delete;
        Is& operator=(const Is&) = delete;
        explicit operator bool() const { return m_tutuyor; }

    private:
        SatisDurumu& m_durum;
        bool m_tutuyor;
    };

signals:
    // The entry/recalled state changed; the argument is giris().
    void degisti(bool giris);

private:
    void setMesgul(bool mesgul);

    bool m_giris = true;
    qint64 m_geriCagrilanId = 0;
    bool m_mesgul = false;
};
