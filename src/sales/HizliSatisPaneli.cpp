#include "sales/HizliSatisPaneli.h"

#include "data/DbError.h"
#include "data/DmUnit.h"
#include "sales/HizliButonlar.h"
#include "sales/SatisEkrani.h"
#include "ui/Mesaj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

HizliSatisPaneli::HizliSatisPaneli(TDM& dm, SatisEkrani& satis, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_satis(satis)
{
    setObjectName(QStringLiteral("HizliSatisPaneli"));
    m_sayfalar = new QTabWidget;
    m_sayfalar->setFocusPolicy(Qt::NoFocus);
    const QStringList sayfaAdlari = {QStringLiteral("Grup1"), QStringLiteral("Grup 2"),
                                     QStringLiteral("Grup 3")};
    for (int g = 0; g < HizliButonlar::kGrupSayisi; ++g) {
        auto* kutu = new QGroupBox(QStringLiteral("Hızlı Satış - Grup %1").arg(g + 1));
        auto* izgara = new QGridLayout(kutu);
        izgara->setSpacing(2);
        izgara->setContentsMargins(2, 2, 2, 2);
        for (int n = 0; n < HizliButonlar::kButonSayisi; ++n) {
            auto* b = new QPushButton;
            b->setObjectName(QStringLiteral("Buton_%1_%2").arg(g + 1).arg(n + 1));
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumHeight(30);
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            connect(b, &QPushButton::clicked, this, [this, g, n] { butonaBasildi(g + 1, n + 1); });
            izgara->addWidget(b, n / 4, n % 4);
            m_butonlar[g][n] = b;
        }
        auto* sayfa = new QWidget;
        auto* sl = new QVBoxLayout(sayfa);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->addWidget(kutu);
        m_sayfalar->addTab(sayfa, sayfaAdlari[g]);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_sayfalar);
    ButonlariYukle();
}

QPushButton* HizliSatisPaneli::buton(int grup, int no) const
{
    if (grup < 1 || grup > 3 || no < 1 || no > 20) return nullptr;
    return m_butonlar[grup - 1][no - 1];
}

void HizliSatisPaneli::ButonlariYukle()
{
    for (int g = 0; g < 3; ++g)
        for (int n = 0; n < 20; ++n) {
            m_butonlar[g][n]->setText(HizliButonlar::baslik(nullptr, n + 1));
            m_butonlar[g][n]->setToolTip(QString());
            m_butonlar[g][n]->setStyleSheet(QStringLiteral("color: grey;"));
        }
    if (!m_dm.isOpen()) return;
    QVector<HizliButonlar::Buton> hepsi;
    try {
        hepsi = HizliButonlar(m_dm.connection()).hepsi();
    } catch (const db::DbError&) {
        return; // the captions stay as numbers; a press reports what is wrong
    }
    for (const HizliButonlar::Buton& b : hepsi) {
        QPushButton* w = buton(b.grup, b.no);
        if (!w || !b.tanimli()) continue;
        w->setText(HizliButonlar::baslik(&b, b.no));
        w->setToolTip(b.aciklama);
        w->setStyleSheet(QStringLiteral("color: black;"));
    }
    m_sayfalar->setCurrentIndex(0);
}

void HizliSatisPaneli::butonaBasildi(int grup, int no)
{
    if (m_satis.mesgul() || !m_satis.girisAktif()) return;
    QString barkod;
    try {
        barkod = HizliButonlar(m_dm.connection()).barkod(grup, no);
    } catch (const db::DbError& e) {
        Mesaj::uyari(this, e.text());
        m_satis.odakla();
        return;
    }
    if (barkod.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Buton Tanımı Yapılmamış.."));
        m_satis.odakla();
        return;
    }
    m_satis.odakla();
    // The entry is handled once the press itself has been dealt with.
    QTimer::singleShot(0, &m_satis, [s = &m_satis, barkod] {
        s->barkodGir(barkod);
        s->odakla();
    });
}
