#include "OdemePaneli.h"

#include <QDataStream>

#include "ParaUstuUnit.h"
#include "ParcaUnit.h"
#include "SatisArama.h"
#include "SatisBulUnit.h"
#include "VeresiyeOnay.h"
#include "core/NakitMusteri.h"
#include "data/DmUnit.h"
#include "sales/SatisDurumu.h"
#include "sales/SatisEkrani.h"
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

OdemePaneli::OdemePaneli(TDM& dm, SatisEkrani& ekran, Yetki& yetki, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_ekran(ekran), m_yetki(yetki), m_kayit(dm.connection())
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
    connect(TasarimBtn, &QToolButton::clicked, this, [this] {
        if (m_tasarimci) m_tasarimci(fisBilgisi());
        m_ekran.odakla();
    });
    for (QPushButton* b : {KapatBtn, KartliBtn, VeresiyeBtn, AdvSmoothButton8, YazdirBtn, AdvSmoothButton1,
                           AdvSmoothButton2, AdvSmoothButton3, AdvSmoothButton4}) {
        if (b != YazdirBtn) {
            lay->addWidget(b);
            continue;
        }
        auto* yazdirSatiri = new QHBoxLayout;
        yazdirSatiri->addWidget(YazdirBtn, 1);
        yazdirSatiri->addWidget(TasarimBtn);
        lay->addLayout(yazdirSatiri);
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

    connect(&m_ekran, &SatisEkrani::odemeTusu, this, [this](int key) { tusIsle(key); });
    connect(&m_ekran, &SatisEkrani::girisAktifDegisti, this, &OdemePaneli::durumuUygula);
    durumuUygula(m_ekran.girisAktif());
    satisNoGoster();
}

bool OdemePaneli::eventFilter(QObject* o, QEvent* e)
{
    if (o == SatisNoLbl && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        emit satisNoTiklandi();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

qint64 OdemePaneli::geriCagrilanId() const
{
    return m_ekran.durum().geriCagrilanId();
}

void OdemePaneli::durumuUygula(bool giris)
{
    for (QPushButton* b :
         {KapatBtn, KartliBtn, VeresiyeBtn, AdvSmoothButton8, AdvSmoothButton1, AdvSmoothButton2})
        b->setEnabled(giris);
    AdvSmoothButton3->setEnabled(!giris);
    AdvSmoothButton4->setEnabled(!giris);
}

bool OdemePaneli::girisMi() const
{
    return m_ekran.durum().giris();
}

void OdemePaneli::satisNoGoster()
{
    SatisNoLbl->setText(QString::number(m_satisNo));
}

void OdemePaneli::satisNoAl()
{
    try {
        m_satisNo = m_kayit.satisNoAl();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Satış numarası alınamadı.."));
    }
    satisNoGoster();
}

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
    FisBilgisi f;
    f.satirlar = m_ekran.basket().lines();
    f.cariKodu = m_ekran.cariKodu();
    f.cariAdi = m_ekran.cariAdi();
    f.satisNo = m_satisNo;
    f.tahsilat = m_tahsilat;
    f.paraUstu = m_paraUstu;
    f.geriCagrilan = !girisMi();
    f.cekmece = m_cekmece;
    return f;
}

bool OdemePaneli::fisYazdir()
{
    // Printing may show a preview or a printer dialog; the window waits.
    SatisDurumu::Is is(m_ekran.durum());
    if (!is) return false;
    const bool basildi = yazdir();
    m_ekran.odakla();
    return basildi;
}

bool OdemePaneli::yazdir()
{
    if (m_ekran.basket().isEmpty() || !m_yazdirici) return false;
    try {
        return m_yazdirici(fisBilgisi());
    } catch (const std::exception& e) {
        Mesaj::uyari(this, QStringLiteral("Fiş yazdırılamadı..\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

QByteArray OdemePaneli::sepetImzasi() const
{
    // What the cashier sees of a sale: its lines, its customer and its total.
    QByteArray imza;
    QDataStream d(&imza, QIODevice::WriteOnly);
    d << m_ekran.genelToplam() << m_ekran.cariId() << m_ekran.cariKodu();
    for (const SaleBasket::Line& l : m_ekran.basket().lines())
        d << l.STOK_ID << l.BARKOD << l.URUN_ADI << l.MIKTAR << l.FIYAT << l.TUTAR;
    return imza;
}

void OdemePaneli::sonrakiSatisaGec(qint64 satisNo)
{
    m_ekran.odakla();
    m_ekran.sepetiTemizle();
    m_ekran.nakitMusteri();
    m_ekran.setFiyatModu(PriceMode::Satis);
    m_ekran.setAciklama(QString());
    m_satisNo = satisNo;
    satisNoGoster();
}

bool OdemePaneli::belirsiziCoz()
{
    if (m_belirsizAnahtar.isEmpty()) return true;
    std::optional<SatisKaydi::Kopya> kopya;
    try {
        kopya = m_kayit.kopyaBul(m_belirsizAnahtar);
    } catch (const db::DbError& e) {
        Mesaj::uyari(window(),
                     QStringLiteral("Bağlantı koptuğunda yapılan son işlemin kaydedilip kaydedilmediği hâlâ "
                                    "öğrenilemedi: veritabanına ulaşılamıyor. Hiçbir şey yazılmadı, sepet "
                                    "olduğu gibi duruyor; bağlantı gelince tekrar deneyiniz..\n\n"
                                    "Veritabanı hatası: ") +
                         e.text());
        m_ekran.odakla();
        return false;
    }
    const QByteArray imza = m_belirsizImza;
    m_belirsizAnahtar.clear();
    m_belirsizImza.clear();
    // Not stored: the earlier try left nothing, this one posts afresh.
    if (!kopya) return true;

    // Stored: never a second time, whatever key is pressed now.
    if (imza == sepetImzasi()) {
        Mesaj::uyari(window(), SatisKaydi::kayitliMetni(*kopya) +
                                   QStringLiteral("\nEkran bir sonraki satış için temizlendi."));
        qint64 no = m_satisNo;
        try {
            no = m_kayit.satisNoAl();
        } catch (const db::DbError&) {
            // The number shown stays; the next posting takes a new one.
        }
        sonrakiSatisaGec(no);
        emit satisKaydedildi(kopya->satisId);
        return false;
    }
    Mesaj::uyari(window(), SatisKaydi::kayitliMetni(*kopya) +
                               QStringLiteral("\nEkrandaki sepet o kayıttan farklı: ayrı bir satışsa ödeme "
                                              "tuşuna yeniden basınız, değilse sepeti boşaltınız."));
    m_ekran.odakla();
    return false;
}

bool OdemePaneli::kaydet(SatisKaydi::Tur tur, double nakit, double kart)
{
    // A recalled sale is shown read-only: it is never posted a second time.
    // The caller holds the window busy.
    if (!girisMi() || m_ekran.basket().isEmpty()) return false;
    // A posting whose outcome is unknown is settled first.
    if (!belirsiziCoz()) return false;

    // The receipt comes out while the window still holds the sale. Whether
    // or not it could be printed, the sale is stored.
    const bool nakitAlir = tur == SatisKaydi::Tur::Nakit || (tur == SatisKaydi::Tur::Parca && nakit > 0);
    if (tur != SatisKaydi::Tur::Alis && m_ekran.ayarlar().otoYaz) {
        m_cekmece = nakitAlir;
        yazdir();
        m_cekmece = false;
    } else if (nakitAlir && m_cekmeceAcici) {
        m_cekmeceAcici();
    }

    SatisKaydi::Satis s;
    s.tur = tur;
    s.satirlar = m_ekran.basket().lines();
    s.genelToplam = m_ekran.genelToplam();
    s.cariId = m_ekran.cariId();
    s.cariKodu = m_ekran.cariKodu();
    s.cariAdi = m_ekran.cariAdi();
    s.aciklama = m_ekran.aciklama();
    s.nakit = nakit;
    s.kart = kart;
    // Every try its own key: a failure known to have stored nothing leaves
    // no key behind; an unknown outcome keeps its key until it is settled.
    s.anahtar = SatisKaydi::yeniAnahtar();

    SatisKaydi::Sonuc r;
    try {
        r = m_kayit.kaydet(s);
    } catch (const db::DbError& e) {
        if (e.isOutcomeUnknown()) {
            m_belirsizAnahtar = s.anahtar;
            m_belirsizImza = sepetImzasi();
        }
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
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || !girisMi() || m_ekran.basket().isEmpty()) return;
    if (!belirsiziCoz()) return;
    m_tahsilat = 0;
    m_paraUstu = 0;
    if (m_ekran.ayarlar().paraUstu) {
        TParaUstuForm f(m_ekran.genelToplam(), window());
        f.exec();
        m_tahsilat = f.tahsilat();
        m_paraUstu = f.paraUstu();
    }
    kaydet(SatisKaydi::Tur::Nakit);
}

void OdemePaneli::kartliSatis()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || !girisMi() || m_ekran.basket().isEmpty()) return;
    if (!belirsiziCoz()) return;
    // The change screen's figures belong to an earlier sale.
    m_tahsilat = 0;
    m_paraUstu = 0;
    kaydet(SatisKaydi::Tur::KrediKarti);
}

void OdemePaneli::veresiyeSatis()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || !girisMi() || m_ekran.basket().isEmpty()) return;
    if (!belirsiziCoz()) return;
    m_tahsilat = 0;
    m_paraUstu = 0;
    if (!VeresiyeOnay::sor(window(), m_dm, m_ekran.cariId(), m_ekran.cariKodu(), m_ekran.genelToplam(),
                           true)) {
        m_ekran.odakla();
        return;
    }
    kaydet(SatisKaydi::Tur::Veresiye);
}

void OdemePaneli::parcaTahsilat()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || !girisMi() || m_ekran.basket().isEmpty()) return;
    if (!belirsiziCoz()) return;
    m_tahsilat = 0;
    m_paraUstu = 0;
    TParcaForm f(m_dm, m_ekran.genelToplam(), m_ekran.cariId(), m_ekran.cariKodu(), window());
    f.exec();
    if (!f.onaylandi()) {
        m_ekran.odakla();
        return;
    }
    kaydet(SatisKaydi::Tur::Parca, f.nakit(), f.kart());
}

void OdemePaneli::urunAlis()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || !girisMi() || m_ekran.basket().isEmpty()) return;
    if (!belirsiziCoz()) return;
    if (NakitMusteri::kodMu(m_ekran.cariKodu())) {
        Mesaj::uyari(window(), QStringLiteral("NAKİT SATIŞ Kartına ÜRÜN ALIŞ yapılamaz.."));
        m_ekran.odakla();
        return;
    }
    kaydet(SatisKaydi::Tur::Alis);
}

void OdemePaneli::satisBul()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || !girisMi()) return;
    if (!m_ekran.basket().isEmpty()) {
        Mesaj::bilgi(window(), QStringLiteral("Lütfen önce satışı bitiriniz.."));
        m_ekran.odakla();
        return;
    }
    const QString id = TSatisBulForm::sec(window(), m_dm);
    if (!id.isEmpty()) geriCagir(id.toLongLong());
    if (girisMi()) m_ekran.odakla();
}

bool OdemePaneli::geriCagir(qint64 satisId)
{
    if (!girisMi() || !m_ekran.basket().isEmpty() || satisId == 0) return false;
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
    DataSet* h = m_dm.SatTB;
    m_ekran.setAciklama(h->fieldText(QStringLiteral("SATIS_ACIKLAMA")));
    SaleBasket& b = m_ekran.basket();
    b.clear();
    for (const SaleBasket::Line& l : satirlar)
        b.appendStored(l);
    // The customer boxes show the sale's customer; the current customer id stays.
    m_ekran.cariSec(m_ekran.cariId(), h->fieldText(QStringLiteral("CARI_KODU")),
                    h->fieldText(QStringLiteral("CARI_ADI")));
    m_ekran.ToplamGuncelle();
    // From here on nothing may change the lines or prices of the sale shown.
    m_ekran.durum().geriCagrildi(satisId);
    return true;
}

void OdemePaneli::satisSil()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (!is || geriCagrilanId() == 0) return;
    if (!m_yetki.kontrol(window(), QStringLiteral("SATIS_SIL"),
                         QStringLiteral("Satış Silmeye Yetkiniz Bulunmamaktadır..")))
        return;
    if (!Mesaj::soru(window(), QStringLiteral("Bu Satış Silinsin mi?"))) return;
    try {
        m_kayit.sil(geriCagrilanId());
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(window(), e, QStringLiteral("Satış silinemedi; satış olduğu gibi duruyor.."));
        return;
    }
    girisDurumunaDon();
}

void OdemePaneli::yeniSatis()
{
    SatisDurumu::Is is(m_ekran.durum());
    if (is) girisDurumunaDon();
}

void OdemePaneli::girisDurumunaDon()
{
    m_ekran.GirisAktif(true);
    m_ekran.odakla();
    m_ekran.sepetiTemizle();
    m_ekran.nakitMusteri();
    m_ekran.setAciklama(QString());
    m_dm.SatTB->close();
}
