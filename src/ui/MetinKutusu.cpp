#include "MetinKutusu.h"

#include "core/TurkishText.h"
#include "data/FbConnection.h"
#include "ui/Mesaj.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace {

// Refuses an edit that brings in a character outside the code page; the
// message follows once the edit is undone (never from inside the edit).
class KodSayfasiDogrulayici : public QValidator
{
public:
    explicit KodSayfasiDogrulayici(QLineEdit* kutu) : QValidator(kutu), m_kutu(kutu) {}

    State validate(QString& metin, int&) const override
    {
        const QString disi = TurkishText::win1254Disi(metin);
        if (disi.isEmpty()) return Acceptable;
        if (!m_bekleyen) {
            m_bekleyen = true;
            QTimer::singleShot(0, m_kutu, [this, disi] {
                m_bekleyen = false;
                if (m_kutu) Mesaj::uyari(m_kutu->window(), TurkishText::win1254Mesaji(disi));
            });
        }
        return Invalid;
    }

private:
    QPointer<QLineEdit> m_kutu;
    mutable bool m_bekleyen = false;
};

} // namespace

namespace MetinKutusu {

void kodSayfasi(QLineEdit* kutu)
{
    kutu->setValidator(new KodSayfasiDogrulayici(kutu));
}

void sinirla(QLineEdit* kutu, db::Connection& conn, const QString& tablo, const QString& kolon)
{
    if (const int genislik = conn.textLength(tablo, kolon); genislik > 0) kutu->setMaxLength(genislik);
    kodSayfasi(kutu);
}

} // namespace MetinKutusu
