/*
 * The product card dialog: it builds the editors, fills them from a UrunKaydi, and writes them
 * back when the user saves. On leaving the barcode field for a new product, it checks whether the
 * barcode is taken and can ask a web lookup for the product name. F2 or Tamam runs kaydet(): oku()
 * moves the edited fields into the record, the record saves itself, and each refusal is shown with
 * focus on the field concerned. The static WebSorgu::WebBulunamadi flag carries a failed web
 * lookup to the save, which then reports the new barcode. The dialog closes only after a save or
 * Vazgeç; an application-wide event filter handles F2 and Enter.
 */
#include "stock/UrunUnit.h"

#include "core/TurkishNumber.h"
#include "core/TurkishText.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "stock/UrunKaydi.h"
#include "stock/WebSorgu.h"
#include "ui/Mesaj.h"
#include "ui/MetinKutusu.h"
#include "ui/SayiKutusu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kBarkod = QStringLiteral("BARKOD");
const QString kAd = QStringLiteral("STOK_ADI");
const QString kAlis = QStringLiteral("ALIS_FIYATI");
const QString kSatis = QStringLiteral("SATIS_FIYATI");
const QString kPlu = QStringLiteral("TERAZI_PLU");
const QString kYerli = QStringLiteral("YERLI");
const QString kBirimFiyati = QStringLiteral("BIRIM_FIYATI");
const QString kVeriAlma = QStringLiteral("VERI_ALMA");
const QString kBirim = QStringLiteral("BIRIM");
const QString kKdv = QStringLiteral("KDV");
const QString kMevcut = QStringLiteral("MEVCUT");
const QString kUretimYeri = QStringLiteral("URETIM_YERI");

// NoFocus: clicking one of these buttons does not take focus from the barcode editor. Leaving that
// field is therefore not triggered by pressing 27/28/29/Oto.
QPushButton* kucukButon(const QString& metin)
{
    auto* b = new QPushButton(metin);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("Tartılı Barkod Oluştur.."));
    b->setFixedWidth(40);
    return b;
}

SayiKutusu* sayiAlani(int ondalik)
{
    auto* e = new SayiKutusu;
    e->setOndalik(ondalik);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(24);
    return e;
}

// A pick list showing two columns, storing the first.
QComboBox* secimListesi(const QString& baslik1, const QString& baslik2)
{
    auto* c = new QComboBox;
    // Two columns per row. The combo box shows and returns column 0, so only the first value is
    // stored.
    auto* m = new QStandardItemModel(0, 2, c);
    m->setHorizontalHeaderLabels({baslik1, baslik2});
    c->setModel(m);
    auto* v = new QTableView;
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->setMinimumWidth(260);
    c->setView(v);
    c->setEditable(false);
    return c;
}

void secimDoldur(QComboBox* c, const db::ResultSet& rs, const QString& k1, const QString& k2)
{
    auto* m = static_cast<QStandardItemModel*>(c->model());
    m->removeRows(0, m->rowCount());
    // A blank first row stands for no choice. oku() turns its empty text into a null value.
    m->appendRow({new QStandardItem(QString()), new QStandardItem(QString())});
    for (int r = 0; r < rs.rows.size(); ++r)
        m->appendRow(
            {new QStandardItem(rs.value(r, k1).toString()), new QStandardItem(rs.value(r, k2).toString())});
}

void secimKoy(QComboBox* c, const QString& deger)
{
    // When the value is empty and not found, i is -1. std::max then selects the blank row 0.
    int i = c->findText(deger);
    if (i < 0 && !deger.isEmpty()) {
        // A value no longer in the list still shows as it is stored.
        auto* m = static_cast<QStandardItemModel*>(c->model());
        m->appendRow({new QStandardItem(deger), new QStandardItem(QString())});
        i = m->rowCount() - 1;
    }
    c->setCurrentIndex(std::max(0, i));
}

QString sayiMetni(const QVariant& v, int ondalik)
{
    if (v.isNull() || v.toString().isEmpty()) return {};
    // A negative count means the raw stored text, as used for the PLU. Otherwise the number is
    // formatted with that many decimals, for example 3 for the stock.
    return ondalik < 0 ? v.toString() : TurkishNumber::fixed(v.toDouble(), ondalik);
}

// A stored price with all its decimals (KURUS at least): the card never
// shows, nor writes back, a price rounded for display.
void fiyatKoy(QLineEdit* ed, const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty())
        ed->clear();
    else
        static_cast<SayiKutusu*>(ed)->setDegerTam(v.toDouble());
}

} // namespace

TUrunForm::TUrunForm(TDM& dm, UrunKaydi& kayit, int kurus, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_kayit(kayit), m_kurus(std::clamp(kurus, 0, 7))
{
    setObjectName(QStringLiteral("UrunForm"));
    setWindowTitle(QStringLiteral("Ürün Bilgileri"));
    // The flag is static and shared. It is cleared here so a miss from an earlier card does not
    // trigger a report from this one.
    WebSorgu::WebBulunamadi = false;

    BarkodEd = new QLineEdit;
    BarkodEd->setObjectName(QStringLiteral("BarkodEd"));
    MetinKutusu::sinirla(BarkodEd, dm.connection(), QStringLiteral("STOK"), QStringLiteral("BARKOD"));
    Btn27 = kucukButon(QStringLiteral("27"));
    Btn28 = kucukButon(QStringLiteral("28"));
    Btn29 = kucukButon(QStringLiteral("29"));
    OtoBtn = kucukButon(QStringLiteral("Oto"));
    AdEd = new QLineEdit;
    AdEd->setObjectName(QStringLiteral("AdEd"));
    MetinKutusu::sinirla(AdEd, dm.connection(), QStringLiteral("STOK"), QStringLiteral("STOK_ADI"));
    AlisEd = sayiAlani(m_kurus);
    SatisEd = sayiAlani(m_kurus);
    PluEd = sayiAlani(0);
    YerliCb = new QCheckBox(QStringLiteral("Yerli Üretim"));
    BirimFiyatEd = sayiAlani(m_kurus);
    VeriAlmaCb = new QCheckBox(QStringLiteral("Veri Alma"));
    BirimCmb = secimListesi(QStringLiteral("Birim"), QStringLiteral("Açıklama"));
    KdvCmb = secimListesi(QStringLiteral("Oran"), QStringLiteral("Açıklama"));
    MevcutEd = sayiAlani(3);
    // The database keeps the stock from the movements; it is shown, not typed.
    MevcutEd->setReadOnly(true);
    MevcutEd->setFocusPolicy(Qt::NoFocus);
    MevcutEd->setToolTip(QStringLiteral("Stok miktarı hareketlerden hesaplanır"));
    UretimYeriEd = new QLineEdit;
    UretimYeriEd->setObjectName(QStringLiteral("UretimYeriEd"));
    MetinKutusu::sinirla(UretimYeriEd, dm.connection(), QStringLiteral("STOK"), QStringLiteral("URETIM_YERI"));
    TamamBtn = new QPushButton(QStringLiteral("F2-Tamam"));
    TamamBtn->setToolTip(QStringLiteral("F2 - Kaydet"));
    TamamBtn->setAutoDefault(false);
    VazgecBtn = new QPushButton(QStringLiteral("Vazgeç"));
    VazgecBtn->setAutoDefault(false);
    WebCb = new QCheckBox(QStringLiteral("Web'den sorgula"));
    WebCb->setChecked(true);

    auto* ust = new QFormLayout;
    auto* barkodSatiri = new QHBoxLayout;
    barkodSatiri->addWidget(BarkodEd, 1);
    for (QPushButton* b : {Btn27, Btn28, Btn29, OtoBtn})
        barkodSatiri->addWidget(b);
    ust->addRow(QStringLiteral(" Barkod"), barkodSatiri);
    ust->addRow(QStringLiteral(" Ürün Adı"), AdEd);

    auto* fiyat = new QGroupBox(QStringLiteral("Fiyat && Terazi Bilgileri"));
    auto* fl = new QFormLayout(fiyat);
    fl->addRow(QStringLiteral(" Alış Fiyatı"), AlisEd);
    fl->addRow(QStringLiteral(" Satış Fiyatı"), SatisEd);
    fl->addRow(QStringLiteral(" Terazi Plu No"), PluEd);
    fl->addRow(QString(), YerliCb);
    fl->addRow(QStringLiteral(" Birim Fiyatı"), BirimFiyatEd);
    fl->addRow(QString(), VeriAlmaCb);

    auto* diger = new QGroupBox(QStringLiteral("Diğer Bilgiler"));
    auto* dl = new QFormLayout(diger);
    dl->addRow(QStringLiteral(" Birim"), BirimCmb);
    dl->addRow(QStringLiteral(" Kdv"), KdvCmb);
    dl->addRow(QStringLiteral(" Stok Miktarı"), MevcutEd);
    dl->addRow(QStringLiteral(" Üretim Yeri"), UretimYeriEd);

    auto* gruplar = new QHBoxLayout;
    gruplar->addWidget(fiyat, 1);
    gruplar->addWidget(diger, 1);

    auto* alt = new QHBoxLayout;
    alt->addWidget(WebCb);
    alt->addStretch();
    alt->addWidget(TamamBtn);
    alt->addWidget(VazgecBtn);

    BeklePanel = new QWidget;
    BeklePanel->setObjectName(QStringLiteral("BeklePanel"));
    BeklePanel->setStyleSheet(
        QStringLiteral("#BeklePanel { background: #fff7d6; border: 1px solid #c9a400; }"));
    auto* bl = new QHBoxLayout(BeklePanel);
    auto* gosterge = new QProgressBar;
    gosterge->setRange(0, 0);
    gosterge->setMaximumWidth(120);
    bl->addWidget(new QLabel(QStringLiteral("Lütfen Bekleyiniz..")));
    bl->addWidget(new QLabel(QStringLiteral("Sorgulanıyor..")));
    bl->addWidget(gosterge);
    BeklePanel->hide();

    auto* govde = new QVBoxLayout(this);
    govde->addLayout(ust);
    govde->addLayout(gruplar);
    govde->addWidget(BeklePanel);
    govde->addLayout(alt);

    connect(Btn27, &QPushButton::clicked, this, [this] { tartiliBarkod(QStringLiteral("27")); });
    connect(Btn28, &QPushButton::clicked, this, [this] { tartiliBarkod(QStringLiteral("28")); });
    connect(Btn29, &QPushButton::clicked, this, [this] { tartiliBarkod(QStringLiteral("29")); });
    connect(OtoBtn, &QPushButton::clicked, this, &TUrunForm::oto);
    connect(TamamBtn, &QPushButton::clicked, this, &TUrunForm::kaydet);
    connect(VazgecBtn, &QPushButton::clicked, this, &TUrunForm::vazgec);
    // Both flags call yerliDegisti, but only a ticked Yerli changes the production place.
    connect(YerliCb, &QCheckBox::toggled, this, &TUrunForm::yerliDegisti);
    connect(VeriAlmaCb, &QCheckBox::toggled, this, &TUrunForm::yerliDegisti);
    // Letters of a barcode are capitals.
    connect(BarkodEd, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Turkish casing rules are used, so i becomes İ. setText does not emit textEdited, so this
        // handler does not run again.
        const QString u = TurkishText::upper(t);
        if (u == t) return;
        const int pos = BarkodEd->cursorPosition();
        BarkodEd->setText(u);
        // setText moves the cursor to the end. The old position is put back so that typing in the
        // middle continues in place.
        BarkodEd->setCursorPosition(pos);
    });
    BarkodEd->installEventFilter(this);

    // The pick lists are filled before doldur(), so secimKoy can find the stored unit and VAT rate
    // among their rows.
    secimleriYukle();
    doldur();
    // The filter is on the whole application, so F2 and Enter are seen from every child widget.
    // eventFilter limits it to this window.
    qApp->installEventFilter(this);
    setFixedSize(sizeHint().expandedTo(QSize(620, 0)));
    BarkodEd->setFocus();
}

TUrunForm::~TUrunForm()
{
    // The application outlives the dialog, so the filter must be removed here.
    qApp->removeEventFilter(this);
}

void TUrunForm::secimleriYukle()
{
    try {
        secimDoldur(BirimCmb, m_dm.connection().query(QStringLiteral("SELECT * FROM BIRIM_TANIM")), kBirim,
                    QStringLiteral("ACIKLAMA"));
        secimDoldur(KdvCmb, m_dm.connection().query(QStringLiteral("SELECT * FROM KDV_TANIM")),
                    QStringLiteral("KDV_ORANI"), QStringLiteral("ACIKLAMA"));
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
}

void TUrunForm::doldur()
{
    // While set, yerliDegisti ignores the checkbox changes, so loading a product with Yerli ticked
    // keeps its stored production place.
    m_dolduruluyor = true;
    BarkodEd->setText(m_kayit.metin(kBarkod));
    AdEd->setText(m_kayit.metin(kAd));
    fiyatKoy(AlisEd, m_kayit.deger(kAlis));
    fiyatKoy(SatisEd, m_kayit.deger(kSatis));
    PluEd->setText(sayiMetni(m_kayit.deger(kPlu), -1));
    YerliCb->setChecked(m_kayit.metin(kYerli) == QLatin1String("E"));
    fiyatKoy(BirimFiyatEd, m_kayit.deger(kBirimFiyati));
    VeriAlmaCb->setChecked(m_kayit.metin(kVeriAlma) == QLatin1String("E"));
    secimKoy(BirimCmb, m_kayit.metin(kBirim));
    secimKoy(KdvCmb, m_kayit.metin(kKdv));
    MevcutEd->setText(sayiMetni(m_kayit.deger(kMevcut), 3));
    // The text shown for each number field is remembered. oku() writes a field only when its text
    // differs from this, so a rounded display never replaces the stored value.
    for (const QLineEdit* ed : {AlisEd, SatisEd, PluEd, BirimFiyatEd})
        m_gosterilen.insert(ed, ed->text());
    UretimYeriEd->setText(m_kayit.metin(kUretimYeri));
    m_dolduruluyor = false;
}

// Writes the editors into the record. A number field the user did not
// change keeps the record's value as it was loaded (or as a barcode maker
// set it), so a save writes only what was typed. A number that cannot be
// read is refused with a message and its editor focused; nothing is written
// then.
bool TUrunForm::oku()
{
    struct Sayi
    {
        QLineEdit* ed;
        QString kolon;
        bool tam;
    };
    QVariantMap sayilar;
    // tam marks the PLU, which must be a whole number from 0 to 2147483647. For example, 12,5 or
    // -3 is refused with the PLU message.
    for (const Sayi& s : {Sayi{AlisEd, kAlis, false}, Sayi{SatisEd, kSatis, false}, Sayi{PluEd, kPlu, true},
                          Sayi{BirimFiyatEd, kBirimFiyati, false}}) {
        if (s.ed->text() == m_gosterilen.value(s.ed)) continue;
        const QString t = s.ed->text().trimmed();
        // A number field cleared by the user stores null.
        if (t.isEmpty()) {
            sayilar.insert(s.kolon, QVariant());
            continue;
        }
        const TurkishNumber::Reading r = TurkishNumber::read(t);
        const std::optional<double> v = r.value;
        if (!v ||
            (s.tam && (*v != static_cast<double>(static_cast<qint64>(*v)) || *v < 0 || *v > 2147483647.0))) {
            Mesaj::uyari(this, !v ? r.error : QStringLiteral("Terazi Plu No tam sayı olmalıdır.."));
            s.ed->setFocus();
            s.ed->selectAll();
            return false;
        }
        sayilar.insert(s.kolon, s.tam ? QVariant(static_cast<qint64>(*v)) : QVariant(*v));
    }
    // Barcode and name are always written from the editors. Only changed values end up in the
    // update.
    m_kayit.setDeger(kBarkod, BarkodEd->text());
    m_kayit.setDeger(kAd, AdEd->text());
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
        m_kayit.setDeger(it.key(), it.value());
    // Ticked stores "E", unticked "H"; a flag left empty on a stored
    // product and still unticked stays as it was (not a change).
    const bool yeni = m_kayit.durum() == UrunKaydi::Durum::Yeni;
    // For a new product, unticked always stores "H". A stored "E" that is unticked becomes "H",
    // and any other stored value that is unticked is left as it was.
    for (const auto& [k, cb] : {std::pair{kYerli, YerliCb}, std::pair{kVeriAlma, VeriAlmaCb}}) {
        if (cb->isChecked())
            m_kayit.setDeger(k, QStringLiteral("E"));
        else if (yeni || m_kayit.metin(k) == QLatin1String("E"))
            m_kayit.setDeger(k, QStringLiteral("H"));
    }
    m_kayit.setDeger(kBirim,
                     BirimCmb->currentText().isEmpty() ? QVariant() : QVariant(BirimCmb->currentText()));
    const QString kdv = KdvCmb->currentText();
    // The VAT text from column 0 is stored as a whole number, for example "18" becomes 18. A blank
    // choice stores null.
    m_kayit.setDeger(kKdv, kdv.isEmpty() ? QVariant() : QVariant(kdv.toLongLong()));
    m_kayit.setDeger(kUretimYeri, UretimYeriEd->text());
    return true;
}

void TUrunForm::tartiliBarkod(const QString& onEk)
{
    try {
        // A returned message means nothing was changed. The editors then keep showing the old
        // values.
        if (const auto hata = m_kayit.tartiliBarkodOlustur(onEk)) {
            Mesaj::uyari(this, *hata);
            return;
        }
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    // The editors are refreshed from the record, which the barcode maker has just set. The PLU
    // changes along with the barcode.
    BarkodEd->setText(m_kayit.metin(kBarkod));
    PluEd->setText(m_kayit.metin(kPlu));
}

void TUrunForm::oto()
{
    try {
        m_kayit.otoBarkod();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    BarkodEd->setText(m_kayit.metin(kBarkod));
}

void TUrunForm::yerliDegisti()
{
    if (m_dolduruluyor) return;
    // Unticking leaves the production place text as it is. Only ticking Yerli writes TÜRKİYE.
    if (YerliCb->isChecked()) UretimYeriEd->setText(QStringLiteral("TÜRKİYE"));
}

void TUrunForm::barkodBirakildi()
{
    const QString barkod = BarkodEd->text();
    // The check and the web lookup run only for a new product, with web lookup ticked and a
    // non-blank barcode.
    if (m_kayit.durum() != UrunKaydi::Durum::Yeni || !WebCb->isChecked() || barkod.trimmed().isEmpty())
        return;
    // Leaving the field again without a change asks nothing again.
    if (m_bakilanBarkod && *m_bakilanBarkod == barkod) return;
    m_bakilanBarkod = barkod;
    try {
        if (const auto ad = m_kayit.barkoduKullanan(barkod)) {
            Mesaj::goster(this, UrunKaydi::kullanilmisBasligi(), UrunKaydi::kullanilmisMesaji(*ad),
                          QMessageBox::Warning);
            BarkodEd->clear();
            // The remembered barcode is forgotten after a clash, so typing the same code again is
            // checked again.
            m_bakilanBarkod.reset();
            // The record's barcode is emptied too. Saving now stops with the empty-barcode
            // message.
            m_kayit.setDeger(kBarkod, QString());
            BarkodEd->setFocus();
            return;
        }
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    // Without a configured web lookup, only the duplicate test above runs.
    if (!m_web || !m_web->kurulu()) return;
    web(true);
    QString hata;
    const auto baglanamadi = [this] {
        Mesaj::goster(this, Mesaj::bilgiBasligi(),
                      QStringLiteral("İnternet üzerindeki veritabanına bağlanılamadı.."),
                      QMessageBox::NoIcon);
        web(false);
    };
    if (!m_web->baglan(&hata)) {
        baglanamadi();
        return;
    }
    // Cleared just before the search, so only the result of this barcode's lookup counts at save
    // time.
    WebSorgu::WebBulunamadi = false;
    const WebSorgu::Arama a = m_web->ara(barkod);
    if (a.baglanamadi) {
        baglanamadi();
        return;
    }
    web(false);
    if (!a.hata.isEmpty()) {
        Mesaj::uyari(this, a.hata);
        return;
    }
    if (!a.bulundu) {
        // Remembered for kaydet(), which then reports this barcode and the typed name to the web
        // service.
        WebSorgu::WebBulunamadi = true;
        return;
    }
    AdEd->setText(a.ad);
    m_kayit.setDeger(kAd, a.ad);
}

void TUrunForm::web(bool bekle)
{
    BeklePanel->setVisible(bekle);
    // repaint() paints at once instead of waiting for the event loop, so the panel is visible
    // during the lookup that follows.
    if (bekle) BeklePanel->repaint();
}

bool TUrunForm::kaydet()
{
    // 1. Leaving the field being typed in runs what leaving it runs.
    if (BarkodEd->hasFocus()) {
        // Moving focus may already run barkodBirakildi through the focus-out filter. The direct
        // call then returns early, because m_bakilanBarkod holds the same barcode.
        AlisEd->setFocus();
        barkodBirakildi();
    }
    // A number that cannot be read stops the save before anything is written.
    if (!oku()) return false;
    UrunKaydi::Sonuc s;
    try {
        s = m_kayit.kaydet();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return false;
    }
    switch (s.tur) {
    case UrunKaydi::Sonuc::Tur::Tamam:
        break;
    case UrunKaydi::Sonuc::Tur::BarkodBos:
        Mesaj::goster(this, Mesaj::bilgiBasligi(), s.mesaj, QMessageBox::NoIcon);
        BarkodEd->setFocus();
        return false;
    case UrunKaydi::Sonuc::Tur::AdBos:
        Mesaj::goster(this, Mesaj::bilgiBasligi(), s.mesaj, QMessageBox::NoIcon);
        AdEd->setFocus();
        return false;
    case UrunKaydi::Sonuc::Tur::BarkodKullanilmis:
        Mesaj::goster(this, UrunKaydi::kullanilmisBasligi(), s.mesaj, QMessageBox::Warning);
        return false;
    case UrunKaydi::Sonuc::Tur::Silinmis:
        Mesaj::uyari(this, s.mesaj);
        return false;
    }
    m_kaydedildi = true;
    m_kapatIzni = true;
    // Reported only when the web lookup missed this barcode and the barcode was typed in, not made
    // by 27/28/29/Oto. A report error is shown, but the save stands.
    if (WebCb->isChecked() && WebSorgu::WebBulunamadi && !m_kayit.barkodUretildi() && m_web &&
        m_web->kurulu()) {
        const QString hata = m_web->bildir(m_kayit.metin(kBarkod), m_kayit.metin(kAd));
        if (!hata.isEmpty()) Mesaj::uyari(this, hata);
    }
    // accept() is not blocked by reject() or closeEvent, so a save always closes the card.
    accept();
    return true;
}

void TUrunForm::vazgec()
{
    m_kapatIzni = true;
    // The close permission is set first, so the overridden reject() does not block this one.
    QDialog::reject();
}

void TUrunForm::reject()
{
    // Escape calls reject(). Without permission it does nothing, so the card cannot be dropped by
    // accident.
    if (m_kapatIzni) QDialog::reject();
}

void TUrunForm::closeEvent(QCloseEvent* e)
{
    // The window's close button is refused the same way until the user saves or presses Vazgeç.
    if (!m_kapatIzni) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool TUrunForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == BarkodEd && e->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(e);
        // Focus lost to a popup or to another window does not count as leaving the field.
        // Returning false still lets the editor handle the event.
        if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason)
            barkodBirakildi();
        return false;
    }
    auto* w = qobject_cast<QWidget*>(o);
    // Events of widgets in other windows, or those arriving while the card is hidden, pass on
    // untouched.
    if (!w || w->window() != this || !isVisible()) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Handled on release and not for auto-repeat, so holding F2 saves only once.
        if (k->key() == Qt::Key_F2 && !k->isAutoRepeat()) {
            kaydet();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter moves to the next field instead of triggering a default button. On a button, Enter
        // is left to the button itself.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(w)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
