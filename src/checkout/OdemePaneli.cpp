/*
 * Builds the checkout column and routes every payment, recall, delete and return action to the
 * shared sale (SatisIslemi) and to its stores (SatisKaydi, IadeKaydi). Each action first takes a
 * SatisIslemi::Is hold and stops when the hold is refused. Payments then pass odemeyeBasla, which
 * settles an earlier posting of unknown outcome through belirsiziCoz, and kaydet prints, opens the
 * drawer and stores. After a stored sale or return, sonrakiSatisaGec resets the sale with the next
 * number and satisKaydedildi is emitted. The printer, designer and drawer are callbacks set from
 * outside, and each is skipped while unset.
 */
#include "OdemePaneli.h"

#include "IadeUnit.h"
#include "ParaUstuUnit.h"
#include "ParcaUnit.h"
#include "SatisArama.h"
#include "SatisBulUnit.h"
#include "VeresiyeOnay.h"
#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "reports/GunSonu.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/Mesaj.h"
#include "ui/Yetki.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every action button of the column is built here: bold text, at least 44 pixels high, and never
// taking focus on a click.
QPushButton* buton(QWidget* parent, const QString& ad, const QString& metin)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(ad);
    b->setMinimumHeight(44);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // A click must leave the focus in the barcode line; Tab still reaches it.
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// m_satis is taken from the screen, so the panel and the sales window work on one and the same
// sale. m_kayit posts through the data module's connection.
OdemePaneli::OdemePaneli(TDM& dm, SatisEkrani& ekran, Yetki& yetki, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_ekran(ekran), m_satis(ekran.satis()), m_yetki(yetki),
      m_kayit(dm.connection())
{
    auto* noKutu = new QGroupBox(QStringLiteral("SATIŞ NO"), this);
    SatisNoLbl = new QLabel(noKutu);
    SatisNoLbl->setObjectName(QStringLiteral("SatisNoLbl"));
    SatisNoLbl->setAlignment(Qt::AlignCenter);
    QFont nf = SatisNoLbl->font();
    nf.setPointSize(28);
    nf.setBold(true);
    SatisNoLbl->setFont(nf);
    SatisNoLbl->setCursor(Qt::PointingHandCursor);
    // The label's events pass through eventFilter here, so that a left click becomes
    // satisNoTiklandi.
    SatisNoLbl->installEventFilter(this);
    auto* noLay = new QVBoxLayout(noKutu);
    noLay->addWidget(SatisNoLbl);

    KapatBtn = buton(this, QStringLiteral("KapatBtn"), QStringLiteral("F9 - NAKİT SATIŞ"));
    KartliBtn = buton(this, QStringLiteral("KartliBtn"), QStringLiteral("F6 - KREDİ KARTI"));
    VeresiyeBtn = buton(this, QStringLiteral("VeresiyeBtn"), QStringLiteral("F8 - VERESİYE SATIŞ"));
    AdvSmoothButton8 = buton(this, QStringLiteral("AdvSmoothButton8"), QStringLiteral("PARÇA TAHSİLAT"));
    YazdirBtn = buton(this, QStringLiteral("YazdirBtn"), QStringLiteral("F7 - SATIŞ FİŞİ YAZDIR"));
    AdvSmoothButton1 = buton(this, QStringLiteral("AdvSmoothButton1"), QStringLiteral("ÜRÜN ALIŞ"));
    AdvSmoothButton2 = buton(this, QStringLiteral("AdvSmoothButton2"), QStringLiteral("SATIŞ BUL"));
    AdvSmoothButton3 = buton(this, QStringLiteral("AdvSmoothButton3"), QStringLiteral("SATIŞ SİL"));
    AdvSmoothButton4 = buton(this, QStringLiteral("AdvSmoothButton4"), QStringLiteral("YENİ SATIŞ"));
    IadeAlBtn = buton(this, QStringLiteral("IadeAlBtn"), QStringLiteral("İADE AL"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(noKutu);
    // The small picture button beside the print button opens the receipt
    // template in the designer.
    TasarimBtn = new QToolButton(this);
    TasarimBtn->setObjectName(QStringLiteral("TasarimBtn"));
    TasarimBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    TasarimBtn->setToolTip(QStringLiteral("Fiş Tasarımı"));
    TasarimBtn->setFocusPolicy(Qt::NoFocus);
    TasarimBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Focus goes back to the sales screen after the click, whether or not a designer is set.
    connect(TasarimBtn, &QToolButton::clicked, this, [this] {
        if (m_tasarimci) m_tasarimci(fisBilgisi());
        m_ekran.odakla();
    });
    // The order of this list is the order of the column. The print and delete buttons bring their
    // row partners (TasarimBtn, IadeAlBtn), which are therefore left out of the list.
    for (QPushButton* b : {KapatBtn, KartliBtn, VeresiyeBtn, AdvSmoothButton8, YazdirBtn, AdvSmoothButton1,
                           AdvSmoothButton2, AdvSmoothButton3, AdvSmoothButton4}) {
        if (b == YazdirBtn) {
            auto* yazdirSatiri = new QHBoxLayout;
            yazdirSatiri->addWidget(YazdirBtn, 1);
            yazdirSatiri->addWidget(TasarimBtn);
            lay->addLayout(yazdirSatiri);
        } else if (b == AdvSmoothButton3) {
            // The two actions of a recalled sale share a row, so that the
            // column still fits a 768-pixel screen.
            auto* geriSatiri = new QHBoxLayout;
            geriSatiri->addWidget(AdvSmoothButton3, 1);
            geriSatiri->addWidget(IadeAlBtn, 1);
            lay->addLayout(geriSatiri);
        } else {
            lay->addWidget(b);
        }
    }
    lay->addStretch();

    connect(KapatBtn, &QPushButton::clicked, this, &OdemePaneli::nakitSatis);
    connect(KartliBtn, &QPushButton::clicked, this, &OdemePaneli::kartliSatis);
    connect(VeresiyeBtn, &QPushButton::clicked, this, &OdemePaneli::veresiyeSatis);
    connect(AdvSmoothButton8, &QPushButton::clicked, this, &OdemePaneli::parcaTahsilat);
    connect(YazdirBtn, &QPushButton::clicked, this, [this] {
        fisYazdir();
        m_ekran.odakla();
    });
    connect(AdvSmoothButton1, &QPushButton::clicked, this, &OdemePaneli::urunAlis);
    connect(AdvSmoothButton2, &QPushButton::clicked, this, &OdemePaneli::satisBul);
    connect(AdvSmoothButton3, &QPushButton::clicked, this, &OdemePaneli::satisSil);
    connect(AdvSmoothButton4, &QPushButton::clicked, this, &OdemePaneli::yeniSatis);
    connect(IadeAlBtn, &QPushButton::clicked, this, &OdemePaneli::iadeAl);

    // Function keys typed on the sales screen arrive here. tusIsle's return value is not used by
    // this connection.
    connect(&m_ekran, &SatisEkrani::odemeTusu, this, [this](int key) { tusIsle(key); });
    connect(&m_ekran, &SatisEkrani::girisAktifDegisti, this, &OdemePaneli::durumuUygula);
    connect(&m_satis, &SatisIslemi::satisNoDegisti, this, &OdemePaneli::satisNoGoster);
    // Runs once now, so the buttons and the number match the sale before any signal arrives.
    durumuUygula(m_satis.giris());
    satisNoGoster();
}

bool OdemePaneli::eventFilter(QObject* o, QEvent* e)
{
    // Only a left-button release on the number label is consumed. Every other event goes on to the
    // base filter.
    if (o == SatisNoLbl && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        emit satisNoTiklandi();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

qint64 OdemePaneli::geriCagrilanId() const
{
    return m_satis.geriCagrilanId();
}

qint64 OdemePaneli::satisNo() const
{
    return m_satis.satisNo();
}

double OdemePaneli::tahsilat() const
{
    return m_satis.tahsilat().toDouble();
}

double OdemePaneli::paraUstu() const
{
    return m_satis.paraUstu().toDouble();
}

// In entry state (giris true), the payment, purchase and search buttons are on, and delete, return
// and new sale are off. The recalled state is the reverse. The print button is not touched, so it
// stays usable in both states.
void OdemePaneli::durumuUygula(bool giris)
{
    for (QPushButton* b :
         {KapatBtn, KartliBtn, VeresiyeBtn, AdvSmoothButton8, AdvSmoothButton1, AdvSmoothButton2})
        b->setEnabled(giris);
    AdvSmoothButton3->setEnabled(!giris);
    IadeAlBtn->setEnabled(!giris);
    AdvSmoothButton4->setEnabled(!giris);
}

void OdemePaneli::satisNoGoster()
{
    SatisNoLbl->setText(QString::number(m_satis.satisNo()));
}

// If the number cannot be fetched, the database error is shown and the sale keeps its old number.
// satisNoGoster still runs in both cases.
void OdemePaneli::satisNoAl()
{
    try {
        m_satis.setSatisNo(m_kayit.satisNoAl());
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Satış numarası alınamadı.."));
    }
    satisNoGoster();
}

// F7 prints in either state and ignores the button's enabled flag. The other three keys do nothing
// while their button is disabled, but they are still reported as handled, so they go no further.
bool OdemePaneli::tusIsle(int key)
{
    switch (key) {
    case Qt::Key_F9:
        if (KapatBtn->isEnabled()) nakitSatis();
        return true;
    case Qt::Key_F6:
        if (KartliBtn->isEnabled()) kartliSatis();
        return true;
    case Qt::Key_F8:
        if (VeresiyeBtn->isEnabled()) veresiyeSatis();
        return true;
    case Qt::Key_F7:
        fisYazdir();
        return true;
    default:
        return false;
    }
}

FisBilgisi OdemePaneli::fisBilgisi() const
{
    return m_satis.fisBilgisi();
}

bool OdemePaneli::fisYazdir()
{
    // Printing may show a preview or a printer dialog; the window waits.
    SatisIslemi::Is is(m_satis);
    // If the busy hold is refused, nothing prints and false is returned.
    if (!is) return false;
    const bool basildi = yazdir(m_satis.fisBilgisi());
    m_ekran.odakla();
    return basildi;
}

bool OdemePaneli::yazdir(const FisBilgisi& fis)
{
    // A receipt with no lines is not printed, and neither is one when no print step is set. Any
    // std::exception from the print step becomes a warning and counts as not printed.
    if (fis.satirlar.isEmpty() || !m_yazdirici) return false;
    try {
        return m_yazdirici(fis);
    } catch (const std::exception& e) {
        Mesaj::uyari(this, QStringLiteral("Fiş yazdırılamadı..\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

void OdemePaneli::sonrakiSatisaGec(qint64 satisNo)
{
    m_ekran.odakla();
    // The sale is reset with the Kayit kind of reset, and the given number is set after that
    // reset.
    m_satis.sifirla(SatisIslemi::Sifirlama::Kayit);
    m_satis.setSatisNo(satisNo);
}

// Example: a cash sale lost its connection during posting and left a key. On the next payment,
// kopyaBul asks whether that key was stored. With no copy, the key is forgotten and posting goes
// on. With a copy and the basket unchanged, the window moves on to a new sale. With a copy and a
// different basket, the cashier is only warned and false is returned. The key is already forgotten
// by then, so the next press posts.
bool OdemePaneli::belirsiziCoz()
{
    if (m_satis.belirsizAnahtar().isEmpty()) return true;
    std::optional<SatisKaydi::Kopya> kopya;
    try {
        kopya = m_kayit.kopyaBul(m_satis.belirsizAnahtar());
    } catch (const db::DbError& e) {
        // If the database still cannot be reached, the key is kept, so the next payment asks
        // again.
        Mesaj::uyari(window(),
                     QStringLiteral("Bağlantı koptuğunda yapılan son işlemin kaydedilip kaydedilmediği hâlâ "
                                    "öğrenilemedi: veritabanına ulaşılamıyor. Hiçbir şey yazılmadı, sepet "
                                    "olduğu gibi duruyor; bağlantı gelince tekrar deneyiniz..\n\n"
                                    "Veritabanı hatası: ") +
                         e.text());
        m_ekran.odakla();
        return false;
    }
    // Whether the window still shows the uncertain sale is read before belirsiziUnut forgets the
    // key.
    const bool ayniSatis = m_satis.belirsizSatisBuMu();
    m_satis.belirsiziUnut();
    // Not stored: the earlier try left nothing, this one posts afresh.
    if (!kopya) return true;

    // Stored: never a second time, whatever key is pressed now.
    if (ayniSatis) {
        Mesaj::uyari(window(), SatisKaydi::kayitliMetni(*kopya) +
                                   QStringLiteral("\nEkran bir sonraki satış için temizlendi."));
        qint64 no = m_satis.satisNo();
        try {
            // If a new number cannot be taken, the number already shown is passed on to
            // sonrakiSatisaGec.
            no = m_kayit.satisNoAl();
        } catch (const db::DbError&) {
            // The number shown stays; the next posting takes a new one.
        }
        sonrakiSatisaGec(no);
        // The stored copy's id is announced, yet false is returned, so the caller posts nothing a
        // second time.
        emit satisKaydedildi(kopya->satisId);
        return false;
    }
    Mesaj::uyari(window(), SatisKaydi::kayitliMetni(*kopya) +
                               QStringLiteral("\nEkrandaki sepet o kayıttan farklı: ayrı bir satışsa ödeme "
                                              "tuşuna yeniden basınız, değilse sepeti boşaltınız."));
    m_ekran.odakla();
    return false;
}

bool OdemePaneli::odemeyeBasla(SatisKaydi::Tur tur)
{
    // A recalled sale is shown read-only: it is never posted a second time.
    if (!m_satis.odenebilir()) return false;
    // A posting whose outcome is unknown is settled first.
    if (!belirsiziCoz()) return false;
    // Every type except a purchase clears the change screen's tahsilat and para üstü.
    if (tur != SatisKaydi::Tur::Alis) m_satis.setParaUstu({}, {});
    return true;
}

// nakit and kart arrive as doubles and become Money here. Only the split payment passes them;
// every other caller leaves them at 0.
bool OdemePaneli::kaydet(SatisKaydi::Tur tur, double nakit, double kart)
{
    // The caller holds the window busy and has begun the payment
    // (odemeyeBasla); its dialogs may have run since, so the sale and an
    // unknown posting are asked again.
    if (!m_satis.odenebilir() || !belirsiziCoz()) return false;

    // The receipt comes out while the window still holds the sale. Whether
    // or not it could be printed, the sale is stored.
    const SatisIslemi::OdemeOncesi once =
        SatisIslemi::odemeOncesi(tur, Money::fromDouble(nakit), m_ekran.ayarlar().otoYaz);
    if (once.fis) yazdir(m_satis.fisBilgisi(once.fisteCekmece));
    // The drawer opens before the store is attempted, so it has already opened if storing then
    // fails.
    if (once.cekmeceAyri && m_cekmeceAcici) m_cekmeceAcici();

    // s carries the key (anahtar) that the catch below keeps when the outcome is unknown, so that
    // belirsiziCoz can ask about it later.
    const SatisKaydi::Satis s = m_satis.kayit(tur, Money::fromDouble(nakit), Money::fromDouble(kart));

    SatisKaydi::Sonuc r;
    try {
        r = m_kayit.kaydet(s);
    } catch (const db::DbError& e) {
        // Only an unknown outcome is remembered. Any other failure leaves nothing to settle, and
        // the basket stays on screen for a retry.
        if (e.isOutcomeUnknown()) m_satis.belirsizKaldi(s.anahtar);
        Mesaj::uyari(this, SatisKaydi::kaydedilemediMetni(tur, e));
        m_ekran.odakla();
        return false;
    }
    sonrakiSatisaGec(r.satisNo);
    emit satisKaydedildi(r.satisId);
    return true;
}

void OdemePaneli::nakitSatis()
{
    // In return mode the key refunds instead of selling. fissizIade takes its own busy hold, and
    // it runs before any hold is taken here.
    if (m_satis.iadeModu()) return fissizIade(IadeKaydi::Yol::Nakit);
    SatisIslemi::Is is(m_satis);
    if (!is || !odemeyeBasla(SatisKaydi::Tur::Nakit)) return;
    // With the change setting on, the change dialog's figures are stored on the sale however the
    // dialog was closed.
    if (m_ekran.ayarlar().paraUstu) {
        TParaUstuForm f(m_satis.genelToplam(), window());
        f.exec();
        m_satis.setParaUstu(Money::fromDouble(f.tahsilat()), Money::fromDouble(f.paraUstu()));
    }
    kaydet(SatisKaydi::Tur::Nakit);
}

void OdemePaneli::kartliSatis()
{
    if (m_satis.iadeModu()) return fissizIade(IadeKaydi::Yol::KrediKarti);
    SatisIslemi::Is is(m_satis);
    if (!is || !odemeyeBasla(SatisKaydi::Tur::KrediKarti)) return;
    kaydet(SatisKaydi::Tur::KrediKarti);
}

void OdemePaneli::veresiyeSatis()
{
    if (m_satis.iadeModu()) return fissizIade(IadeKaydi::Yol::Veresiye);
    SatisIslemi::Is is(m_satis);
    if (!is || !odemeyeBasla(SatisKaydi::Tur::Veresiye)) return;
    // If the credit confirmation is refused, nothing is posted and focus returns to the sales
    // screen.
    if (!VeresiyeOnay::sor(window(), m_dm, m_satis.cariId(), m_satis.cariKodu(), m_satis.genelToplam(),
                           true)) {
        m_ekran.odakla();
        return;
    }
    kaydet(SatisKaydi::Tur::Veresiye);
}

void OdemePaneli::parcaTahsilat()
{
    if (m_satis.iadeModu()) return fissizIade(IadeKaydi::Yol::Parca);
    SatisIslemi::Is is(m_satis);
    if (!is || !odemeyeBasla(SatisKaydi::Tur::Parca)) return;
    TParcaForm f(m_dm, m_satis.genelToplam(), m_satis.cariId(), m_satis.cariKodu(), window());
    f.exec();
    // Only a confirmed split screen posts, with the cash and card amounts it returns.
    if (!f.onaylandi()) {
        m_ekran.odakla();
        return;
    }
    kaydet(SatisKaydi::Tur::Parca, f.nakit(), f.kart());
}

void OdemePaneli::urunAlis()
{
    // In return mode ÜRÜN ALIŞ passes Parca, which fissizIade refuses with its warning.
    if (m_satis.iadeModu()) return fissizIade(IadeKaydi::Yol::Parca);
    SatisIslemi::Is is(m_satis);
    if (!is || !odemeyeBasla(SatisKaydi::Tur::Alis)) return;
    // The cash-customer check comes after odemeyeBasla, so an unknown posting is settled before
    // the purchase is refused.
    if (m_satis.nakitMusteriMi()) {
        Mesaj::uyari(window(), QStringLiteral("NAKİT SATIŞ Kartına ÜRÜN ALIŞ yapılamaz.."));
        m_ekran.odakla();
        return;
    }
    kaydet(SatisKaydi::Tur::Alis);
}

void OdemePaneli::satisBul()
{
    SatisIslemi::Is is(m_satis);
    // A search needs an editable sale with an empty basket. Afterwards, focus returns only if the
    // window is still in entry state, that is, when nothing was recalled.
    if (!is || !m_satis.degistirilebilir()) return;
    if (!m_satis.sepet().isEmpty()) {
        Mesaj::bilgi(window(), QStringLiteral("Lütfen önce satışı bitiriniz.."));
        m_ekran.odakla();
        return;
    }
    const QString id = TSatisBulForm::sec(window(), m_dm);
    if (!id.isEmpty()) geriCagir(id.toLongLong());
    if (m_satis.giris()) m_ekran.odakla();
}

bool OdemePaneli::geriCagir(qint64 satisId)
{
    // A zero id, or a sale that cannot be recalled now, does nothing. The header row is read into
    // SatTB. SatTB is closed when the header is missing and on any error, so no stale header stays
    // open.
    if (!m_satis.geriYuklenebilir() || satisId == 0) return false;
    QList<SaleBasket::Line> satirlar;
    try {
        m_dm.SatTB->reopen(SatisArama::baslikSql(), {satisId});
        if (m_dm.SatTB->isEmpty()) {
            m_dm.SatTB->close();
            return false;
        }
        satirlar = SatisArama::satirlar(m_dm.connection(), satisId);
    } catch (const db::DbError& e) {
        m_dm.SatTB->close();
        Mesaj::veritabaniHatasi(window(), e, QStringLiteral("Satış okunamadı.."));
        return false;
    }
    // SatTB stays open while the sale is shown as recalled; girisDurumunaDon closes it.
    const DataSet* h = m_dm.SatTB;
    return m_satis.geriYukle(satisId, satirlar, h->fieldText(QStringLiteral("CARI_KODU")),
                             h->fieldText(QStringLiteral("CARI_ADI")),
                             h->fieldText(QStringLiteral("SATIS_ACIKLAMA")));
}

void OdemePaneli::satisSil()
{
    SatisIslemi::Is is(m_satis);
    // Deleting applies only to a recalled sale and needs the SATIS_SIL right. The cashier's id
    // goes to the store together with the sale id.
    if (!is || geriCagrilanId() == 0) return;
    if (!m_yetki.kontrol(window(), QStringLiteral("SATIS_SIL"),
                         QStringLiteral("Satış Silmeye Yetkiniz Bulunmamaktadır..")))
        return;
    if (!Mesaj::soru(window(), QStringLiteral("Bu Satış Silinsin mi?"))) return;
    try {
        m_kayit.sil(geriCagrilanId(), m_yetki.kasiyerId());
    } catch (const db::DbError& e) {
        // A sale that already has a return gets its own message. Any other error leaves the sale
        // shown as it was.
        if (SatisKaydi::iadesiVar(e)) {
            Mesaj::uyari(window(), SatisKaydi::iadesiVarMetni());
            return;
        }
        Mesaj::veritabaniHatasi(window(), e, QStringLiteral("Satış silinemedi; satış olduğu gibi duruyor.."));
        return;
    }
    girisDurumunaDon();
}

void OdemePaneli::iadeAl()
{
    SatisIslemi::Is is(m_satis);
    if (!is || !m_satis.iadeAlinabilir()) return;
    if (!m_yetki.kontrol(window(), QStringLiteral("IADE"),
                         QStringLiteral("İade Almaya Yetkiniz Bulunmamaktadır..")))
        return;
    IadeKaydi kayit(m_dm.connection());
    std::optional<IadeKaydi::SatisBilgisi> satis;
    try {
        // The sale is read again from the database, not from the window, so a sale deleted at
        // another till is caught here.
        satis = kayit.satisOku(geriCagrilanId());
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(window(), e, QStringLiteral("Satış okunamadı.."));
        return;
    }
    if (!satis) {
        Mesaj::uyari(window(), QStringLiteral("Satış bulunamadı; başka bir kasada silinmiş olabilir.."));
        girisDurumunaDon();
        return;
    }
    // Neither a return record nor a purchase ('A') can be returned.
    if (satis->tipi == IadeKaydi::tipi()) {
        Mesaj::uyari(window(), QStringLiteral("Bu kayıt bir iadedir; iadenin iadesi alınamaz.."));
        return;
    }
    if (satis->tipi == QLatin1String("A")) {
        Mesaj::uyari(window(),
                     QStringLiteral("Ürün alışı iade alınamaz; iade yalnızca satışlar için alınır.."));
        return;
    }
    TIadeForm form(*satis, window());
    form.exec();
    if (!form.onaylandi()) return;
    // Cash leaving the drawer: the whole refund for Nakit, the cash part for Parca, and nothing
    // for card or account. Example: a Parca return of 150 TL with 100 TL in cash checks 100 TL
    // against the till.
    const Money nakit = form.yol() == IadeKaydi::Yol::Nakit   ? form.tutar()
                        : form.yol() == IadeKaydi::Yol::Parca ? form.nakit()
                                                              : Money();
    if (!kasaNakdiYeter(nakit)) return;

    // The returned sale's date is passed on for the return receipt.
    iadeyiKaydet(m_satis.iadeKaydi(form.satirlar(), form.yol(), form.nakit(), form.kart()), satis->tarih);
}

void OdemePaneli::fissizIade(IadeKaydi::Yol yol)
{
    SatisIslemi::Is is(m_satis);
    if (!is || !m_satis.iadeModu() || !m_satis.odenebilir()) return;
    // Only a cash refund (F9) or a refund to the account (F8) is allowed, and the account refund
    // needs a chosen customer.
    if (yol != IadeKaydi::Yol::Nakit && yol != IadeKaydi::Yol::Veresiye) {
        Mesaj::uyari(window(), QStringLiteral("Fişsiz iade nakit (F9) ya da seçili carinin hesabına (F8) "
                                              "yapılır.."));
        m_ekran.odakla();
        return;
    }
    if (yol == IadeKaydi::Yol::Veresiye && m_satis.nakitMusteriMi()) {
        Mesaj::uyari(window(), QStringLiteral("Cari hesaba iade için önce müşteriyi seçiniz: NAKİT SATIŞ "
                                              "kartına alacak yazılamaz.."));
        m_ekran.odakla();
        return;
    }
    // The amount asked about is the basket's total at today's prices.
    if (!Mesaj::soru(window(), QStringLiteral("%1 TL iade alınsın mı?")
                                   .arg(TurkishNumber::amount(Money::fromDouble(m_satis.genelToplam()))))) {
        m_ekran.odakla();
        return;
    }
    if (yol == IadeKaydi::Yol::Nakit && !kasaNakdiYeter(Money::fromDouble(m_satis.genelToplam()))) {
        m_ekran.odakla();
        return;
    }
    iadeyiKaydet(m_satis.fissizIade(yol));
}

bool OdemePaneli::kasaNakdiYeter(Money nakit)
{
    // Zero or negative cash passes at once. Otherwise the open period's expected cash is read. If
    // it cannot be read, the check passes and the posting itself reports any fault. Example: 300
    // TL expected and a 450 TL refund, so the cashier must confirm.
    if (nakit <= Money()) return true;
    Money beklenen;
    try {
        beklenen = GunSonu(m_dm.connection(), GunSonu::kasaAdi(m_dm.connection())).x().beklenen();
    } catch (const db::DbError&) {
        // The figures could not be read; the posting itself says what is wrong.
        return true;
    }
    if (nakit <= beklenen) return true;
    return Mesaj::soru(window(),
                       QStringLiteral("Kasada olması gereken nakit %1 TL; nakit iade %2 TL. Kasada yeterli "
                                      "para olmayabilir. Yine de iade alınsın mı?")
                           .arg(TurkishNumber::amount(beklenen), TurkishNumber::amount(nakit)),
                       true);
}

bool OdemePaneli::iadeyiKaydet(const IadeKaydi::Iade& iade, const QDate& satisTarihi)
{
    IadeKaydi kayit(m_dm.connection());
    IadeKaydi::Sonuc r;
    try {
        // A Red from the store is a refusal whose text is shown as it is. A DbError is split by
        // whether the outcome is unknown. In every failure the screen stays as it was for a retry.
        r = kayit.kaydet(iade);
    } catch (const IadeKaydi::Red& red) {
        Mesaj::uyari(window(), red.metin);
        m_ekran.odakla();
        return false;
    } catch (const db::DbError& e) {
        if (e.isOutcomeUnknown())
            Mesaj::uyari(
                window(),
                QStringLiteral("İade kaydedilirken veritabanı bağlantısı koptu; kaydedilip "
                               "kaydedilmediği bilinmiyor. Ekran olduğu gibi duruyor: bağlantı gelince "
                               "aynı iadeyi tekrar yapınız, kaydedilmişse ikinci kez yazılmaz.."
                               "\n\nVeritabanı hatası: ") +
                    e.text());
        else
            Mesaj::uyari(window(), QStringLiteral("İade kaydedilemedi; hiçbir kayıt yazılmadı. Lütfen tekrar "
                                                  "deneyiniz..\n\nVeritabanı hatası: ") +
                                       e.text());
        m_ekran.odakla();
        return false;
    }
    // zatenVardi: the same return was already stored on an earlier try whose connection dropped.
    // Nothing prints and no drawer opens, but the window still moves on to a new sale.
    if (r.zatenVardi)
        Mesaj::bilgi(window(), QStringLiteral("Bu iade bağlantı koptuğunda kaydedilmiş (%1 TL); ikinci kez "
                                              "yazılmadı..")
                                   .arg(TurkishNumber::amount(r.tutar)));
    else if (r.satisId != 0) {
        // With neither zatenVardi nor a return id, the receipt, the drawer and the message are all
        // skipped.
        const Money nakit = iade.yol == IadeKaydi::Yol::Nakit   ? r.tutar
                            : iade.yol == IadeKaydi::Yol::Parca ? iade.nakit
                                                                : Money();
        // The return's receipt, read back as stored; a cash refund's drawer
        // opens with it, or alone without a print step.
        bool basildi = false;
        if (m_yazdirici) {
            // The flag tells fisBilgisi whether cash goes out, as in kaydet's fisteCekmece. The
            // lines come from the stored return, not from the window.
            FisBilgisi fis = m_satis.fisBilgisi(nakit > Money());
            fis.geriCagrilan = true; // nothing tendered
            fis.iade = true;
            fis.iadeYolu = IadeKaydi::aciklama(iade.yol);
            fis.iadeSatisId = iade.satisId;
            fis.iadeSatisTarihi = satisTarihi;
            try {
                fis.satirlar = SatisArama::satirlar(m_dm.connection(), r.satisId);
                basildi = yazdir(fis);
            } catch (const db::DbError& e) {
                Mesaj::uyari(window(), QStringLiteral("İade kaydedildi, fişi okunamadı..\n\n") + e.text());
            }
        }
        // The drawer opens on its own only when nothing printed and cash goes out.
        if (!basildi && nakit > Money() && m_cekmeceAcici) m_cekmeceAcici();
        Mesaj::bilgi(window(), iadeMetni(iade, r.tutar));
    }
    // If the result carries no number, the number already shown is kept.
    sonrakiSatisaGec(r.satisNo ? r.satisNo : m_satis.satisNo());
    if (r.satisId != 0) emit satisKaydedildi(r.satisId);
    return true;
}

// Parca example: a 200 TL refund with 50 TL in cash and 30 TL to the card gives three lines: 50 TL
// cash, 30 TL card and 120 TL to the account. Any share that comes to zero or less gets no line.
QString OdemePaneli::iadeMetni(const IadeKaydi::Iade& iade, Money tutar)
{
    QString m = QStringLiteral("İade alındı: %1 TL.").arg(TurkishNumber::amount(tutar));
    switch (iade.yol) {
    case IadeKaydi::Yol::Nakit:
        return m + QStringLiteral("\nMüşteriye nakit ödenecek: %1 TL").arg(TurkishNumber::amount(tutar));
    case IadeKaydi::Yol::KrediKarti:
        return m + QStringLiteral("\nKredi kartına iade edilecek: %1 TL").arg(TurkishNumber::amount(tutar));
    case IadeKaydi::Yol::Veresiye:
        return m + QStringLiteral("\nMüşterinin cari hesabına alacak yazıldı: %1 TL")
                       .arg(TurkishNumber::amount(tutar));
    case IadeKaydi::Yol::Parca: {
        const Money cari = tutar - iade.nakit - iade.kart;
        if (iade.nakit > Money())
            m += QStringLiteral("\nMüşteriye nakit ödenecek: %1 TL").arg(TurkishNumber::amount(iade.nakit));
        if (iade.kart > Money())
            m += QStringLiteral("\nKredi kartına iade edilecek: %1 TL").arg(TurkishNumber::amount(iade.kart));
        if (cari > Money())
            m += QStringLiteral("\nMüşterinin cari hesabına alacak yazıldı: %1 TL")
                     .arg(TurkishNumber::amount(cari));
        return m;
    }
    }
    return m;
}

void OdemePaneli::yeniSatis()
{
    SatisIslemi::Is is(m_satis);
    // Reset only when the busy hold is granted.
    if (is) girisDurumunaDon();
}

void OdemePaneli::girisDurumunaDon()
{
    // Returns to an empty entry sale and closes the recalled header, so SatTB keeps no stale row.
    m_satis.sifirla(SatisIslemi::Sifirlama::YeniSatis);
    m_ekran.odakla();
    m_dm.SatTB->close();
}
