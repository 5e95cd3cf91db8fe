/*
 * Shows a recalled sale's lines in a grid with one quantity editor per line and computes the
 * refund as the cashier types; the caller reads the result after the dialog closes. Every editor
 * change calls hesapla, which totals the refund through IadeKaydi::satirTutari and, for a split
 * sale, refills the cash and card parts through IadeKaydi::oranla, so a quantity change overwrites
 * parts the cashier typed by hand. tamam checks the figures in a fixed order and accepts only when
 * all pass. After that, onaylandi, satirlar, nakit and kart hold what the posting needs; nakit and
 * kart stay zero unless the sale was split.
 */
#include "IadeUnit.h"

#include "core/TurkishNumber.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column order matches the header labels set in the constructor; kKolonSayisi is the column count.
enum Kolon { kUrun, kSatilan, kIadeEdilen, kKalan, kFiyat, kIade, kKolonSayisi };

// Read-only cell: with only ItemIsEnabled it can be neither selected nor edited, so quantities can
// be typed only in the cell widgets of the kIade column.
QTableWidgetItem* hucre(const QString& metin, bool sayi)
{
    auto* h = new QTableWidgetItem(metin);
    h->setFlags(Qt::ItemIsEnabled);
    if (sayi) h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return h;
}

QString yolMetni(IadeKaydi::Yol yol)
{
    switch (yol) {
    case IadeKaydi::Yol::Nakit:
        return QStringLiteral("Nakit geri ödenir");
    case IadeKaydi::Yol::KrediKarti:
        return QStringLiteral("Kredi kartına iade edilir");
    case IadeKaydi::Yol::Veresiye:
        return QStringLiteral("Müşterinin cari hesabına alacak yazılır");
    case IadeKaydi::Yol::Parca:
        return QStringLiteral("Satıştaki gibi parçalı: nakit, kredi kartı, kalanı cari hesaba");
    }
    // Reached only for a value outside the enum; the label is then left blank.
    return {};
}

} // namespace

// The refund way comes from the sale's own TIPI, so a return goes back the way the money came.
TIadeForm::TIadeForm(const IadeKaydi::SatisBilgisi& satis, QWidget* parent)
    : QDialog(parent), m_satis(satis), m_yol(IadeKaydi::yolu(satis.tipi))
{
    setObjectName(QStringLiteral("IadeForm"));
    setWindowTitle(QStringLiteral("İADE AL"));
    setModal(true);

    BilgiLbl = new QLabel(this);
    BilgiLbl->setObjectName(QStringLiteral("BilgiLbl"));
    BilgiLbl->setText(QStringLiteral("%1 - %2 - %3 TL - %4")
                          .arg(satis.aciklama, satis.tarih.toString(QStringLiteral("dd.MM.yyyy")),
                               TurkishNumber::amount(satis.genelToplam), satis.cariAdi));
    QFont bf = BilgiLbl->font();
    bf.setBold(true);
    BilgiLbl->setFont(bf);

    SatirGrid = new QTableWidget(int(satis.satirlar.size()), kKolonSayisi, this);
    SatirGrid->setObjectName(QStringLiteral("SatirGrid"));
    SatirGrid->setHorizontalHeaderLabels({QStringLiteral("Ürün"), QStringLiteral("Satılan"),
                                          QStringLiteral("İade Edilen"), QStringLiteral("Kalan"),
                                          QStringLiteral("Fiyat"), QStringLiteral("İade Miktarı")});
    SatirGrid->verticalHeader()->hide();
    SatirGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SatirGrid->horizontalHeader()->setSectionResizeMode(kUrun, QHeaderView::Stretch);
    // Row i, MiktarEd[i] and satis.satirlar[i] describe the same line; satirlar(), tutar(), the
    // "Tümünü İade Et" button and tamam() all depend on these indices matching.
    for (int i = 0; i < satis.satirlar.size(); ++i) {
        const IadeKaydi::SatisSatiri& s = satis.satirlar[i];
        SatirGrid->setItem(i, kUrun, hucre(s.stokAdi, false));
        SatirGrid->setItem(i, kSatilan, hucre(TurkishNumber::fixed(s.satilan, 3), true));
        SatirGrid->setItem(i, kIadeEdilen, hucre(TurkishNumber::fixed(s.iadeEdilen, 3), true));
        SatirGrid->setItem(i, kKalan, hucre(TurkishNumber::fixed(s.kalan(), 3), true));
        SatirGrid->setItem(i, kFiyat, hucre(TurkishNumber::amount(s.fiyat), true));
        auto* ed = new SayiKutusu(SatirGrid);
        ed->setObjectName(QStringLiteral("MiktarEd%1").arg(i));
        ed->setOndalik(3);
        ed->setBosSifir(true);
        // The upper bound is what is still returnable, so a line that was already fully returned
        // gets a range of 0 to 0 and a disabled editor.
        ed->setAralik(0, s.kalan());
        ed->setDeger(0);
        ed->setEnabled(s.kalan() > 0);
        SatirGrid->setCellWidget(i, kIade, ed);
        MiktarEd << ed;
        connect(ed, &SayiKutusu::degerDegisti, this, [this] { hesapla(); });
    }
    SatirGrid->resizeColumnsToContents();
    SatirGrid->horizontalHeader()->setSectionResizeMode(kUrun, QHeaderView::Stretch);
    // Set after resizeColumnsToContents so the width measured from the header text does not
    // replace the editor column's width.
    SatirGrid->setColumnWidth(kIade, 120);

    TutarLbl = new QLabel(this);
    TutarLbl->setObjectName(QStringLiteral("TutarLbl"));
    QFont tf = TutarLbl->font();
    tf.setPointSize(20);
    tf.setBold(true);
    TutarLbl->setFont(tf);
    TutarLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A refund: money going out, in red.
    TutarLbl->setStyleSheet(
        QStringLiteral("QLabel { background: black; color: #ff5050; padding: 4px 10px; }"));
    YolLbl = new QLabel(yolMetni(m_yol), this);
    YolLbl->setObjectName(QStringLiteral("YolLbl"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" İade Tutarı"), TutarLbl);
    form->addRow(QStringLiteral(" İade Yolu"), YolLbl);
    // Only a split sale gets part editors; the null NakitEd is how hesapla and tamam know the sale
    // was not split.
    if (m_yol == IadeKaydi::Yol::Parca) {
        NakitEd = new SayiKutusu(this);
        NakitEd->setObjectName(QStringLiteral("NakitEd"));
        NakitEd->setBosSifir(true);
        KartEd = new SayiKutusu(this);
        KartEd->setObjectName(QStringLiteral("KartEd"));
        KartEd->setBosSifir(true);
        form->addRow(QStringLiteral(" Nakit"), NakitEd);
        form->addRow(QStringLiteral(" Kredi Kartı"), KartEd);
    }

    TumuBtn = new QPushButton(QStringLiteral("Tümünü İade Et"), this);
    TumuBtn->setObjectName(QStringLiteral("TumuBtn"));
    VazgecBtn = new QPushButton(QStringLiteral("VAZGEÇ"), this);
    VazgecBtn->setObjectName(QStringLiteral("VazgecBtn"));
    TamamBtn = new QPushButton(QStringLiteral("İADE AL"), this);
    TamamBtn->setObjectName(QStringLiteral("TamamBtn"));
    // With auto-default off, pressing Enter in a quantity editor does not click the focused button
    // and post the return.
    for (QPushButton* b : {TumuBtn, VazgecBtn, TamamBtn})
        b->setAutoDefault(false);

    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(TumuBtn);
    tuslar->addStretch();
    tuslar->addWidget(VazgecBtn);
    tuslar->addWidget(TamamBtn);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(BilgiLbl);
    ana->addWidget(SatirGrid, 1);
    ana->addLayout(form);
    ana->addLayout(tuslar);

    // Fills every line with its remaining quantity; a line with nothing left gets 0, which
    // satirlar() then skips.
    connect(TumuBtn, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < MiktarEd.size(); ++i)
            MiktarEd[i]->setDeger(m_satis.satirlar[i].kalan());
        hesapla();
    });
    connect(VazgecBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TamamBtn, &QPushButton::clicked, this, &TIadeForm::tamam);

    resize(820, 520);
    // Sets the refund label and the starting parts before the dialog is first shown.
    hesapla();
}

// Returns only the lines with a positive quantity and does not check the upper bound; tamam checks
// each editor's hata() before it relies on this list.
QList<IadeKaydi::Satir> TIadeForm::satirlar() const
{
    QList<IadeKaydi::Satir> r;
    for (int i = 0; i < MiktarEd.size(); ++i) {
        const double m = MiktarEd[i]->degerVeya(0);
        if (m > 0) r << IadeKaydi::Satir{m_satis.satirlar[i].hareketId, m};
    }
    return r;
}

// A quantity above what is left adds nothing. With kalan 2 and 3 typed, that line contributes 0 to
// the label, while the editor's own error stops tamam.
Money TIadeForm::tutar() const
{
    Money t;
    for (int i = 0; i < MiktarEd.size(); ++i) {
        const double m = MiktarEd[i]->degerVeya(0);
        if (m > 0 && m <= m_satis.satirlar[i].kalan()) t += IadeKaydi::satirTutari(m_satis.satirlar[i], m);
    }
    return t;
}

void TIadeForm::hesapla()
{
    const Money t = tutar();
    // A refund is money going out: shown with its minus sign once there is one.
    TutarLbl->setText(TurkishNumber::amount(-t));
    if (NakitEd) {
        // Splits the refund as the sale was split. With a total of 100, cash 60 and card 40, a
        // refund of 25 starts as 15 cash and 10 card, and any rest goes to the account.
        const auto p = IadeKaydi::oranla(t, m_satis.genelToplam, m_satis.nakit, m_satis.kart);
        NakitEd->setDeger(p.nakit.toDouble());
        KartEd->setDeger(p.kart.toDouble());
    }
}

// Checks run in order: each line's editor error, then that at least one quantity was given, then
// the split parts. The first failure shows a message, moves focus and leaves the dialog open.
void TIadeForm::tamam()
{
    for (int i = 0; i < MiktarEd.size(); ++i) {
        const IadeKaydi::SatisSatiri& s = m_satis.satirlar[i];
        if (!MiktarEd[i]->hata().isEmpty()) {
            Mesaj::uyari(this, QStringLiteral("%1: %2\n\nİade edilebilecek miktar en çok %3.")
                                   .arg(s.stokAdi, MiktarEd[i]->hata(), TurkishNumber::fixed(s.kalan(), 3)));
            MiktarEd[i]->setFocus();
            return;
        }
    }
    if (satirlar().isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("İade edilecek miktarı giriniz.."));
        if (!MiktarEd.isEmpty()) MiktarEd.first()->setFocus();
        return;
    }
    if (NakitEd) {
        const auto nakit = NakitEd->denetle();
        // An empty result means the part editor rejected its input, so the dialog stays open.
        if (!nakit) return;
        const auto kart = KartEd->denetle();
        if (!kart) return;
        m_nakit = Money::kurusOf(*nakit);
        m_kart = Money::kurusOf(*kart);
        const Money t = tutar();
        QString neden;
        // The limits on the parts come from satis.nakit and satis.kart, which already subtract
        // what earlier returns paid out. The max with zero keeps the message from showing a
        // negative limit. A cash customer (cariId 0) has no account to take the remainder, so the
        // two parts must cover the whole refund.
        if (m_nakit < Money() || m_kart < Money())
            neden = QStringLiteral("Nakit ve kredi kartı parçaları eksi olamaz.");
        else if (m_nakit + m_kart > t)
            neden = QStringLiteral("Nakit ve kredi kartı parçalarının toplamı iade tutarını (%1 TL) geçemez.")
                        .arg(TurkishNumber::amount(t));
        else if (m_nakit > m_satis.nakit)
            neden = QStringLiteral("Nakit iade en çok %1 TL olabilir (satışta nakit ödenen, önceki iadeler "
                                   "düşülmüş).")
                        .arg(TurkishNumber::amount(std::max(Money(), m_satis.nakit)));
        else if (m_kart > m_satis.kart)
            neden = QStringLiteral("Kredi kartına iade en çok %1 TL olabilir (satışta kartla ödenen, önceki "
                                   "iadeler düşülmüş).")
                        .arg(TurkishNumber::amount(std::max(Money(), m_satis.kart)));
        else if (m_satis.cariId == 0 && m_nakit + m_kart < t)
            neden = QStringLiteral("Nakit müşterinin iadesi cariye alacak yazılamaz: nakit ve kredi kartı "
                                   "parçaları iade tutarını karşılamalı.");
        if (!neden.isEmpty()) {
            Mesaj::uyari(this, neden);
            NakitEd->setFocus();
            return;
        }
    }
    // Set before accept so the caller can tell a confirmed return from a dialog closed any other
    // way.
    m_onaylandi = true;
    accept();
}
