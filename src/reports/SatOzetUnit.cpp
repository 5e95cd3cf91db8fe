/*
 * Builds the fixed-size summary dialog and fills its 11×4 grid from SatisOzeti::hesapla when
 * ÖZETLE is pressed. The constructor creates every cell item and writes 0 into each one; yaz
 * writes through the item unchecked, so it needs these items in place. ozetle then rewrites
 * exactly the cells that sabitSifir does not mark, and the grey ones stay at 0. The grid's size is
 * computed from fixed row and column sizes with scroll bars off, and the layout's fixed-size
 * constraint makes the window follow it.
 */
#include "SatOzetUnit.h"

#include "RaporBicimi.h"
#include "RaporEkrani.h"
#include "RaporTarihi.h"
#include "SatisOzeti.h"
#include "core/TurkishDate.h"
#include "data/DmUnit.h"
#include "ui/Mesaj.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSatOzetForm::TSatOzetForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm), OzetQR(dm.connection())
{
    setObjectName(QStringLiteral("SatOzetForm"));
    setWindowTitle(QStringLiteral("Satış Özeti"));
    setModal(true);

    // Both date fields start on today, so pressing ÖZETLE at once summarises the current day.
    const QString bugun = TurkishDate::toText(QDate::currentDate());
    BasTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BasTarihEd"), bugun, this);
    BitTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BitTarihEd"), bugun, this);
    BasTarihEd->setFixedWidth(110);
    BitTarihEd->setFixedWidth(110);
    OzetleBtn = RaporEkrani::dugme(QStringLiteral("ÖZETLE"), this);
    KapatBtn = RaporEkrani::dugme(QStringLiteral("KAPAT"), this);

    OzetGrid = new QTableWidget(SatirSayisi, 4, this);
    OzetGrid->setObjectName(QStringLiteral("OzetGrid"));
    OzetGrid->setHorizontalHeaderLabels({QStringLiteral("Tahsilat"), QStringLiteral("Ödeme"),
                                         QStringLiteral("Satış"), QStringLiteral("Alış")});
    OzetGrid->setVerticalHeaderLabels(
        {QStringLiteral(" Nakit"), QStringLiteral(" Kredi Kartı"), QStringLiteral(" Veresiye"),
         QStringLiteral(" Parça Tah.Satış"), QStringLiteral(" Toplam"), QStringLiteral(" Nakit İade"),
         QStringLiteral(" Kredi Kartı İade"), QStringLiteral(" Veresiye İade"),
         QStringLiteral(" Parça Tah. İade"), QStringLiteral(" İade Toplamı"), QStringLiteral(" Net Satış")});
    OzetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OzetGrid->setSelectionMode(QAbstractItemView::NoSelection);
    OzetGrid->setFocusPolicy(Qt::NoFocus);
    OzetGrid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    OzetGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    OzetGrid->verticalHeader()->setDefaultSectionSize(30);
    OzetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    OzetGrid->horizontalHeader()->setDefaultSectionSize(140);
    OzetGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OzetGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < SatirSayisi; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Enabled only, so a cell is neither selectable nor editable; the grid also refuses
            // focus and selection.
            it->setFlags(Qt::ItemIsEnabled);
            if (sabitSifir(r, c)) it->setForeground(QColor(0x99, 0x99, 0x99));
            if (r == Toplam || r == IadeToplam || r == NetSatis) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            OzetGrid->setItem(r, c, it);
            // The item must be set before yaz, which writes through OzetGrid->item without a null
            // check.
            yaz(r, c, 0);
        }
    }
    OzetGrid->resizeColumnsToContents();
    // Widths are forced back to 140 after fitting to content, because the fixed size below assumes
    // four 140-pixel columns.
    for (int c = 0; c < 4; ++c)
        OzetGrid->setColumnWidth(c, 140);
    // With scroll bars off, width is the row-label column plus 4×140 plus the frame on both sides.
    // Height is the header plus 11×30 plus frames, so every cell shows.
    const int w = OzetGrid->verticalHeader()->sizeHint().width() + 4 * 140 + 2 * OzetGrid->frameWidth();
    const int h =
        OzetGrid->horizontalHeader()->sizeHint().height() + SatirSayisi * 30 + 2 * OzetGrid->frameWidth();
    OzetGrid->setFixedSize(w, h);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), this));
    ust->addWidget(BasTarihEd);
    ust->addWidget(BitTarihEd);
    ust->addWidget(OzetleBtn);
    ust->addStretch();
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(KapatBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RaporEkrani::baslik(QStringLiteral("Özet Rapor"), this));
    lay->addLayout(ust);
    lay->addWidget(OzetGrid);
    lay->addLayout(alt);
    // The dialog takes its layout's size hint and cannot be resized.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(OzetleBtn, &QPushButton::clicked, this, &TSatOzetForm::ozetle);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the main window.
    if (parent) {
        // adjustSize runs first so that rect() already has the final size when the centre is
        // matched to the main window's frame.
        adjustSize();
        move(parent->window()->frameGeometry().center() - rect().center());
    }
}

bool TSatOzetForm::sabitSifir(int satir, int sutun) const
{
    // Rows past Toplam (the returns) only have a Satış figure, the Alış column only has its Toplam
    // cell, and cash and card flows have no Veresiye or Parça row. For example, (NakitIade,
    // Tahsilat) gives true, (Toplam, Alis) gives false and (Veresiye, Odeme) gives true.
    if (satir > Toplam) return sutun != Satis;
    if (sutun == Alis) return satir != Toplam;
    if (sutun == Tahsilat || sutun == Odeme) return satir == Veresiye || satir == ParcaTah;
    return false;
}

QString TSatOzetForm::hucre(int satir, int sutun) const
{
    const QTableWidgetItem* it = OzetGrid->item(satir, sutun);
    // A cell outside the grid gives an empty string.
    return it ? it->text() : QString();
}

void TSatOzetForm::yaz(int satir, int sutun, double deger)
{
    OzetGrid->item(satir, sutun)->setText(RaporBicimi::para(deger));
}

void TSatOzetForm::ozetle()
{
    const RaporTarihi::Aralik a = RaporTarihi::oku(BasTarihEd->text(), BitTarihEd->text());
    // An empty field and a malformed field both get the same warning here, unlike in the list
    // report.
    if (a.durum != RaporTarihi::Durum::Tamam) {
        Mesaj::uyari(this, QStringLiteral("Geçersiz Tarih Aralığı.."));
        return;
    }
    SatisOzeti o;
    try {
        // On a database error the grid keeps the figures of the previous run, because the return
        // comes before any yaz.
        o = SatisOzeti::hesapla(OzetQR, a.bas, a.bit);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Özet hesaplanamadı.."));
        return;
    }
    // Only these cells change; the grey ones keep the 0 written by the constructor. The total rows
    // come from SatisOzeti's own sums; for example, Net Satış is the sales total less the returns
    // total.
    yaz(Nakit, Tahsilat, o.nakitTahsilat);
    yaz(KrediKarti, Tahsilat, o.kartTahsilat);
    yaz(Nakit, Odeme, o.nakitOdeme);
    yaz(KrediKarti, Odeme, o.kartOdeme);
    yaz(Nakit, Satis, o.nakitSatis);
    yaz(KrediKarti, Satis, o.kartSatis);
    yaz(Veresiye, Satis, o.veresiyeSatis);
    yaz(ParcaTah, Satis, o.parcaSatis);
    yaz(Toplam, Alis, o.alis);
    yaz(Toplam, Tahsilat, o.tahsilatToplam());
    yaz(Toplam, Odeme, o.odemeToplam());
    yaz(Toplam, Satis, o.satisToplam());
    yaz(NakitIade, Satis, o.nakitIade);
    yaz(KartIade, Satis, o.kartIade);
    yaz(VeresiyeIade, Satis, o.veresiyeIade);
    yaz(ParcaIade, Satis, o.parcaIade);
    yaz(IadeToplam, Satis, o.iadeToplam());
    yaz(NetSatis, Satis, o.netSatis());
}
