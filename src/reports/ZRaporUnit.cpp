/*
 * Runs the Z close as a two-page dialog on a QStackedWidget: page one collects the counted cash,
 * typed as a total or built from denomination counts, plus the amount left in the drawer; page two
 * shows the resulting report for printing. The constructor reads the previous Z number, and the
 * expected cash when it may be shown, once. zAl checks every box, asks for confirmation, sends the
 * inputs with that Z number to GunSonu::z and moves to page two only on a Tamam result.
 * kupurlerdenTopla keeps the total in step with the denomination boxes as they are typed.
 */
#include "ZRaporUnit.h"

#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Turning off auto-default keeps pressing Enter in a number box from triggering a focused button.
QPushButton* dugme(const QString& metin, const QString& ad, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(ad);
    b->setAutoDefault(false);
    return b;
}

// A money box with two decimals, from 0 up to 9999999999.0.
SayiKutusu* tutarKutusu(const QString& ad, QWidget* parent)
{
    auto* e = new SayiKutusu(parent);
    e->setObjectName(ad);
    e->setOndalik(2);
    e->setAralik(0, 9999999999.0);
    e->setBosSifir(true);
    return e;
}

} // namespace

TZRaporForm::TZRaporForm(TDM& dm, const QString& kasa, const QString& kasiyerId, bool beklenenGorunur,
                         Yazdirici yazdirici, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_gunSonu(dm.connection(), kasa), m_kasiyerId(kasiyerId),
      m_yazdirici(std::move(yazdirici))
{
    setObjectName(QStringLiteral("ZRaporForm"));
    setWindowTitle(QStringLiteral("Gün Sonu (Z)"));
    Sayfalar = new QStackedWidget(this);

    // Page 1: the count.
    auto* sayim = new QWidget(Sayfalar);
    auto* kupurKutu = new QGroupBox(QStringLiteral("Kupür Sayımı (isteğe bağlı)"), sayim);
    auto* grid = new QGridLayout(kupurKutu);
    // One count box per denomination, appended to KupurEd in the order kupurDegerleri returns, so
    // box i always matches degerler[i] in kupurlerdenTopla and zAl.
    const QList<Money> degerler = GunSonu::kupurDegerleri();
    for (int i = 0; i < degerler.size(); ++i) {
        auto* e = new SayiKutusu(kupurKutu);
        // The denomination's value in kurus goes into the object name, so each box name differs.
        e->setObjectName(QStringLiteral("KupurEd%1").arg(degerler[i].kurus()));
        e->setOndalik(0);
        e->setAralik(0, 1000000);
        e->setBosSifir(true);
        KupurEd << e;
        // Six denominations fill a pair of grid columns: for example i = 7 goes to row 1, with its
        // label in grid column 2 and its box in column 3.
        const int satir = i % 6, sutun = (i / 6) * 2;
        grid->addWidget(new QLabel(GunSonu::kupurMetni(degerler[i]) + QStringLiteral(" adet"), kupurKutu),
                        satir, sutun);
        grid->addWidget(e, satir, sutun + 1);
        // textEdited is emitted only for the user's typing, not for programmatic changes; each
        // edit of a denomination count overwrites whatever total was typed in SayilanEd.
        connect(e, &QLineEdit::textEdited, this, &TZRaporForm::kupurlerdenTopla);
    }
    SayilanEd = tutarKutusu(QStringLiteral("SayilanEd"), sayim);
    BirakilanEd = tutarKutusu(QStringLiteral("BirakilanEd"), sayim);
    BeklenenLbl = new QLabel(sayim);
    BeklenenLbl->setObjectName(QStringLiteral("BeklenenLbl"));
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Sayılan Nakit"), sayim), 0, 0);
    form->addWidget(SayilanEd, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Kasada Bırakılan"), sayim), 1, 0);
    form->addWidget(BirakilanEd, 1, 1);
    form->addWidget(BeklenenLbl, 2, 0, 1, 2);
    ZAlBtn = dugme(QStringLiteral("Gün Sonunu Al"), QStringLiteral("ZAlBtn"), sayim);
    VazgecBtn = dugme(QStringLiteral("Vazgeç"), QStringLiteral("VazgecBtn"), sayim);
    auto* d1 = new QHBoxLayout;
    d1->addStretch();
    d1->addWidget(ZAlBtn);
    d1->addWidget(VazgecBtn);
    auto* l1 = new QVBoxLayout(sayim);
    // The wording tells the cashier whether the expected amount is shown before the close.
    auto* aciklama = new QLabel(
        beklenenGorunur
            ? QStringLiteral("Kasa: %1. Çekmecedeki nakdi sayıp giriniz.").arg(kasa)
            : QStringLiteral(
                  "Kasa: %1. Çekmecedeki nakdi sayıp giriniz; beklenen tutar gün sonu alındıktan sonra "
                  "gösterilir.")
                  .arg(kasa),
        sayim);
    aciklama->setWordWrap(true);
    l1->addWidget(aciklama);
    l1->addWidget(kupurKutu);
    l1->addLayout(form);
    l1->addStretch();
    l1->addLayout(d1);
    Sayfalar->addWidget(sayim);

    // Page 2: the report.
    auto* sonuc = new QWidget(Sayfalar);
    RaporEd = new QPlainTextEdit(sonuc);
    RaporEd->setObjectName(QStringLiteral("RaporEd"));
    RaporEd->setReadOnly(true);
    RaporEd->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    YazdirBtn = dugme(QStringLiteral("Yazdır"), QStringLiteral("YazdirBtn"), sonuc);
    KapatBtn = dugme(QStringLiteral("Kapat"), QStringLiteral("KapatBtn"), sonuc);
    auto* d2 = new QHBoxLayout;
    d2->addStretch();
    d2->addWidget(YazdirBtn);
    d2->addWidget(KapatBtn);
    auto* l2 = new QVBoxLayout(sonuc);
    l2->addWidget(RaporEd);
    l2->addLayout(d2);
    Sayfalar->addWidget(sonuc);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Sayfalar);

    connect(ZAlBtn, &QPushButton::clicked, this, [this] { zAl(); });
    connect(VazgecBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(YazdirBtn, &QPushButton::clicked, this, [this] {
        // Prints m_sonuc.rapor, which only a successful zAl fills; the button lives on page two,
        // which only that success reaches.
        if (m_yazdirici) m_yazdirici(this, GunSonu::baski(m_sonuc.rapor));
    });

    try {
        // The previous Z number is fixed when the dialog opens and is sent as oncekiZNo with the
        // close in zAl.
        m_oncekiZNo = m_gunSonu.sonZNo();
        if (beklenenGorunur)
            BeklenenLbl->setText(QStringLiteral("Beklenen nakit: %1")
                                     .arg(TurkishNumber::amount(m_gunSonu.x().beklenen().toDouble())));
    } catch (const db::DbError& e) {
        // If sonZNo itself fails, m_oncekiZNo stays 0; the error text is written to the label,
        // which stays hidden when beklenenGorunur is false.
        BeklenenLbl->setText(QStringLiteral("Kasa bilgisi okunamadı: ") + e.text());
    }
    BeklenenLbl->setVisible(beklenenGorunur);
    resize(560, 600);
    SayilanEd->setFocus();
}

// Sums count times face value over the boxes holding a positive count, in ten-thousandths so the
// sum stays in integers: a count of 3 for a 50 TL note adds 3 × 500000 = 1500000 ten-thousandths,
// i.e. 150 TL. Boxes with no value are skipped, and the total box is overwritten even with 0 when
// every count is cleared.
void TZRaporForm::kupurlerdenTopla()
{
    const QList<Money> degerler = GunSonu::kupurDegerleri();
    Money toplam;
    for (int i = 0; i < KupurEd.size(); ++i)
        if (auto adet = KupurEd[i]->deger(); adet && *adet > 0)
            toplam += Money::fromTenThousandths(degerler[i].tenThousandths() * qint64(*adet));
    SayilanEd->setDeger(toplam.toDouble());
}

// Returns false on the first box that fails denetle, before any question is asked and before
// anything is stored.
bool TZRaporForm::zAl()
{
    GunSonu::ZGirdisi g;
    g.oncekiZNo = m_oncekiZNo;
    g.kasiyerId = m_kasiyerId;
    const QList<Money> degerler = GunSonu::kupurDegerleri();
    for (int i = 0; i < KupurEd.size(); ++i) {
        const std::optional<double> adet = KupurEd[i]->denetle();
        if (!adet) return false;
        g.kupurler << GunSonu::Kupur{degerler[i], qint64(*adet)};
    }
    const std::optional<double> sayilan = SayilanEd->denetle();
    if (!sayilan) return false;
    const std::optional<double> birakilan = BirakilanEd->denetle();
    if (!birakilan) return false;
    g.sayilan = Money::kurusOf(*sayilan);
    g.birakilan = Money::kurusOf(*birakilan);
    // Declining the question returns false with nothing stored and the count page still open.
    if (!Mesaj::soru(this, QStringLiteral("Sayılan nakit %1 TL. Gün sonu (Z) alınsın mı? Bu işlem geri "
                                          "alınamaz.")
                               .arg(TurkishNumber::amount(g.sayilan.toDouble()))))
        return false;
    try {
        m_sonuc = m_gunSonu.z(g);
    } catch (const db::DbError& e) {
        Mesaj::uyari(this, QStringLiteral("Gün sonu alınamadı; hiçbir kayıt yazılmadı..\n\n") + e.text());
        return false;
    }
    // A status other than Tamam is shown as its text; for ZatenAlindi the dialog also closes as
    // rejected, while alindi() stays false.
    if (m_sonuc.durum != GunSonu::Durum::Tamam) {
        Mesaj::uyari(this, GunSonu::durumMetni(m_sonuc.durum));
        if (m_sonuc.durum == GunSonu::Durum::ZatenAlindi) reject();
        return false;
    }
    // m_alindi is set only here, after a Tamam result; switching to page two hides the count page
    // and its "Gün Sonunu Al" button, so this dialog cannot be used to take the close again.
    m_alindi = true;
    RaporEd->setPlainText(GunSonu::metin(GunSonu::baski(m_sonuc.rapor)));
    Sayfalar->setCurrentIndex(1);
    YazdirBtn->setFocus();
    return true;
}
