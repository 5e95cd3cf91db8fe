/*
 * Edits the saved settings of one ESC/POS printer. The controls are filled from the printer's
 * settings, and every edit rebuilds a TermalYazici through yazici(), so the label at the bottom
 * shows the name that would be saved, red with the reason as tooltip when it cannot be used.
 * "Tamam" saves through TermalYazici::kaydet and remembers the name for sor(). "Deneme Fişi" sends
 * a sample built the way this printer's receipts are. dugme() joins a button to a printer list so
 * the saved name lands in that list.
 */
#include "print/TermalYaziciUnit.h"

#include "print/EscPos.h"
#include "print/MetinFis.h"
#include "print/TermalCikis.h"
#include "ui/Mesaj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// These numbers are the item indexes of BaglantiCb and KodSayfasiCb, so they must keep the order
// in which the items are added below.
enum Baglanti { Aygit = 0, Tcp = 1, Cups = 2 };
enum KodSecimi { Epson = 0, Baska = 1, Resim = 2 };

} // namespace

TTermalYaziciForm::TTermalYaziciForm(const QString& ad, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Termal Yazıcı (ESC/POS)"));

    BaglantiCb = new QComboBox(this);
    BaglantiCb->addItems({QStringLiteral("USB / seri aygıt dosyası"), QStringLiteral("Ağ (TCP, host:port)"),
                          QStringLiteral("CUPS kuyruğu (ham veri)")});
    AdresEd = new QLineEdit(this);
    KodSayfasiCb = new QComboBox(this);
    KodSayfasiCb->addItems({QStringLiteral("13 - Epson ve Epson uyumlu yazıcılar"),
                            QStringLiteral("Başka numara (yazıcının kılavuzundaki PC857)"),
                            QStringLiteral("Türkçe kod sayfası yok: fişi resim olarak bas")});
    KodEd = new QSpinBox(this);
    KodEd->setRange(0, 255);
    KolonCb = new QComboBox(this);
    KolonCb->addItem(QStringLiteral("32 kolon (58 mm)"), 32);
    KolonCb->addItem(QStringLiteral("42 kolon (80 mm)"), 42);
    KolonCb->addItem(QStringLiteral("48 kolon (80 mm)"), 48);
    NoktaEd = new QSpinBox(this);
    NoktaEd->setRange(128, 2048);
    NoktaEd->setSuffix(QStringLiteral(" nokta"));
    CekmeceCb = new QCheckBox(QStringLiteral("Para çekmecesi bu yazıcıya bağlı"), this);
    DurumCb = new QCheckBox(QStringLiteral("Yazdırmadan önce yazıcının durumunu sor (ağ yazıcıları)"), this);
    HizCb = new QComboBox(this);
    for (const int h : TermalYazici::hizlar())
        HizCb->addItem(QStringLiteral("%1 bps (8N1)").arg(h), h);
    HizCb->setToolTip(QStringLiteral("Seri yazıcının hızı; USB yazıcılar bunu kullanmaz."));
    AdLbl = new QLabel(this);
    AdLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* kod = new QHBoxLayout;
    kod->addWidget(KodSayfasiCb, 1);
    kod->addWidget(KodEd);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bağlantı"), BaglantiCb);
    form->addRow(QStringLiteral("Adres"), AdresEd);
    form->addRow(QStringLiteral("Kod sayfası (ESC t n)"), kod);
    form->addRow(QStringLiteral("Satır genişliği"), KolonCb);
    form->addRow(QStringLiteral("Kağıt genişliği"), NoktaEd);
    form->addRow(QStringLiteral("Seri hat hızı"), HizCb);
    form->addRow(QString(), CekmeceCb);
    form->addRow(QString(), DurumCb);
    form->addRow(QStringLiteral("Yazıcı adı"), AdLbl);

    DenemeBtn = new QPushButton(QStringLiteral("Deneme Fişi"), this);
    TamamBtn = new QPushButton(QStringLiteral("Tamam"), this);
    VazgecBtn = new QPushButton(QStringLiteral("Vazgeç"), this);
    for (QPushButton* b : {DenemeBtn, TamamBtn, VazgecBtn})
        b->setAutoDefault(false);
    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(DenemeBtn);
    butonlar->addStretch(1);
    butonlar->addWidget(TamamBtn);
    butonlar->addWidget(VazgecBtn);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addLayout(butonlar);

    // Start from the printer named, else from a network printer.
    const TermalYazici y =
        TermalYazici::termalMi(ad) ? TermalYazici::oku(ad) : TermalYazici::coz(TermalYazici::onek());
    if (TermalYazici::termalMi(ad)) {
        BaglantiCb->setCurrentIndex(y.baglanti == TermalYazici::Baglanti::Aygit  ? Aygit
                                    : y.baglanti == TermalYazici::Baglanti::Cups ? Cups
                                                                                 : Tcp);
        // The address shown is the name with its "escpos:" prefix and surrounding spaces removed.
        const QString hedef = ad.trimmed().mid(TermalYazici::onek().size()).trimmed();
        // For a CUPS queue the five characters "cups:" are dropped as well, so
        // "escpos:cups:Termal" shows as "Termal"; yazici() adds them back.
        AdresEd->setText(y.baglanti == TermalYazici::Baglanti::Cups ? hedef.mid(5) : hedef);
    } else {
        // A name that is not a thermal printer's starts as a device printer at /dev/usb/lp0, while
        // the other controls take the defaults from coz.
        BaglantiCb->setCurrentIndex(Aygit);
        AdresEd->setText(QStringLiteral("/dev/usb/lp0"));
    }
    KodEd->setValue(y.kodSayfasi);
    // Picture printing wins over the number. Otherwise 13 selects the Epson item, and any other
    // number selects the "other number" item with that number left in KodEd.
    KodSayfasiCb->setCurrentIndex(y.resim                                     ? Resim
                                  : y.kodSayfasi == TermalYazici::kEpsonPc857 ? Epson
                                                                              : Baska);
    // findData gives -1 for a count not on the list, so a saved 40 shows as the first item, 32
    // columns.
    KolonCb->setCurrentIndex(std::max(0, KolonCb->findData(y.kolon)));
    NoktaEd->setValue(y.nokta);
    CekmeceCb->setChecked(y.cekmece);
    DurumCb->setChecked(y.durumSor);
    // The same fallback applies to line speed: a speed that is not offered selects 9600, the first
    // item.
    HizCb->setCurrentIndex(std::max(0, HizCb->findData(y.hiz)));

    // The handlers are connected only after the controls are filled, so loading fires none of
    // them; the KolonCb handler would otherwise replace the saved dot width with the default.
    connect(BaglantiCb, &QComboBox::currentIndexChanged, this, &TTermalYaziciForm::guncelle);
    connect(AdresEd, &QLineEdit::textChanged, this, &TTermalYaziciForm::guncelle);
    // Choosing Epson resets the number to 13, while the other two items keep whatever number KodEd
    // holds.
    connect(KodSayfasiCb, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == Epson) KodEd->setValue(TermalYazici::kEpsonPc857);
        guncelle();
    });
    // Every column change overwrites the dot width with its default: 32 columns give 384 dots, and
    // 42 or 48 give 576.
    connect(KolonCb, &QComboBox::currentIndexChanged, this,
            [this] { NoktaEd->setValue(TermalYazici::varsayilanNokta(KolonCb->currentData().toInt())); });
    connect(DenemeBtn, &QPushButton::clicked, this, [this] {
        const QString hata = deneme();
        if (hata.isEmpty())
            Mesaj::bilgi(this, QStringLiteral("Deneme fişi yazıcıya gönderildi.."));
        else
            Mesaj::uyari(this, hata);
    });
    connect(TamamBtn, &QPushButton::clicked, this, &TTermalYaziciForm::kaydet);
    connect(VazgecBtn, &QPushButton::clicked, this, &QDialog::reject);
    // One explicit call sets the placeholder, the enabled states and the name label for the loaded
    // values.
    guncelle();
}

void TTermalYaziciForm::guncelle()
{
    static const QStringList ornekler = {QStringLiteral("/dev/usb/lp0"), QStringLiteral("192.168.1.50:9100"),
                                         QStringLiteral("Termal")};
    AdresEd->setPlaceholderText(ornekler.value(BaglantiCb->currentIndex()));
    // The number is editable only for "other number", the line speed only for device files, and
    // the state query only for network printers.
    KodEd->setEnabled(KodSayfasiCb->currentIndex() == Baska);
    DurumCb->setEnabled(BaglantiCb->currentIndex() == Tcp);
    HizCb->setEnabled(BaglantiCb->currentIndex() == Aygit);
    const TermalYazici y = yazici();
    AdLbl->setText(y.ad);
    AdLbl->setStyleSheet(y.hata.isEmpty() ? QString() : QStringLiteral("color: #b00000;"));
    AdLbl->setToolTip(y.hata);
}

TermalYazici TTermalYaziciForm::yazici() const
{
    const QString adres = AdresEd->text().trimmed();
    QString ad = TermalYazici::onek();
    if (BaglantiCb->currentIndex() == Cups)
        ad += QStringLiteral("cups:") + adres;
    else
        ad += adres;
    TermalYazici y = TermalYazici::coz(ad);
    if (BaglantiCb->currentIndex() == Aygit && y.hata.isEmpty() &&
        y.baglanti != TermalYazici::Baglanti::Aygit)
        y.hata = QStringLiteral("Aygıt dosyasının tam yolunu yazınız (örnek: /dev/usb/lp0)..");
    if (BaglantiCb->currentIndex() == Tcp && y.hata.isEmpty() && y.baglanti != TermalYazici::Baglanti::Tcp)
        y.hata = QStringLiteral("Yazıcının ağ adresini yazınız (örnek: 192.168.1.50:9100)..");
    // An empty address overrides any earlier message.
    if (adres.isEmpty()) y.hata = QStringLiteral("Yazıcının adresini yazınız..");
    y.resim = KodSayfasiCb->currentIndex() == Resim;
    y.kodSayfasi = KodEd->value();
    y.kolon = KolonCb->currentData().toInt();
    y.nokta = NoktaEd->value();
    y.cekmece = CekmeceCb->isChecked();
    // A disabled check box keeps its check mark, so the state query is dropped here for anything
    // but a network printer.
    y.durumSor = DurumCb->isChecked() && y.baglanti == TermalYazici::Baglanti::Tcp;
    y.hiz = HizCb->currentData().toInt();
    return y;
}

bool TTermalYaziciForm::kaydet()
{
    const TermalYazici y = yazici();
    if (!y.hata.isEmpty()) {
        Mesaj::uyari(this, y.hata);
        return false;
    }
    if (!y.kaydet()) {
        Mesaj::uyari(this, QStringLiteral("Yazıcı ayarları kaydedilemedi..\n") + TermalYazici::dosyaAdi());
        return false;
    }
    // The name is stored only after the file was written, so sor() returns empty after "Vazgeç" or
    // a failed save.
    m_kaydedilen = y.ad;
    accept();
    return true;
}

QString TTermalYaziciForm::deneme()
{
    const TermalYazici y = yazici();
    if (!y.hata.isEmpty()) return y.hata;
    QByteArray veri;
    const QString metin = QStringLiteral("[ORTA][KALIN][BUYUK]DENEME FİŞİ\n[CIZGI]\nİı Şş Ğğ Çç Öö Üü\n"
                                         "KOLON ~ %1\n[CIZGI]\n")
                              .arg(y.kolon);
    if (y.resim) {
        // A picture of the sample, as the receipts of this printer will be.
        veri = QByteArray("\x1b@", 2);
        veri += EscPos::raster(MetinFis::resim(MetinFis::satirlar(metin, y.kolon), y.kolon, y.nokta));
        veri += EscPos::kes();
    } else {
        veri = MetinFis::baytlar(MetinFis::satirlar(metin, y.kolon), y.kodSayfasi, false);
    }
    // The bytes go to the device, address or queue, and the returned text becomes the button's
    // warning.
    return TermalCikis::gonder(y, veri);
}

QString TTermalYaziciForm::sor(QWidget* parent, const QString& ad)
{
    TTermalYaziciForm f(ad, parent);
    f.exec();
    return f.kaydedilenAd();
}

QPushButton* TTermalYaziciForm::dugme(QComboBox* liste, QWidget* parent)
{
    // Printers this till has settings for are added once each; names already in the list are
    // skipped.
    for (const QString& ad : TermalYazici::tanimlilar())
        if (liste->findText(ad) < 0) liste->addItem(ad);
    auto* b = new QPushButton(QStringLiteral("Termal Yazıcı"), parent);
    b->setObjectName(QStringLiteral("TermalYaziciBtn"));
    b->setAutoDefault(false);
    b->setToolTip(QStringLiteral("ESC/POS fiş yazıcısı tanımla ya da ayarlarını değiştir"));
    // The list is the connection's context, so the handler goes away with the list. Its current
    // text is passed on, and a name that is not a thermal printer's opens the screen as a new
    // device printer.
    QObject::connect(b, &QPushButton::clicked, liste, [liste, parent] {
        const QString ad = sor(parent, liste->currentText());
        if (ad.isEmpty()) return;
        if (liste->findText(ad) < 0) liste->addItem(ad);
        liste->setCurrentIndex(liste->findText(ad));
    });
    return b;
}
