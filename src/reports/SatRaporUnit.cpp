/*
 * Builds the sales list dialog: a left panel with the range and kind, a paged grid on
 * SatisListesi's model, and a footer strip holding the signed sum under TOPLAM. The first load
 * waits for the first show, and later loads come from SÜZ. Both go through yukle, which opens the
 * model and rewrites the footer; on a database error it puts 0 in the footer and tells the user.
 */
#include "SatRaporUnit.h"

#include "AltSerit.h"
#include "RaporBicimi.h"
#include "RaporEkrani.h"
#include "RaporTarihi.h"
#include "SatisListesi.h"
#include "data/SayfaliModel.h"
#include "data/DmUnit.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Index of GENEL_TOPLAM among the model's columns (TARİH 0, CARİ KODU 1, CARİ ADI 2, TOPLAM 3), so
// the footer sum lines up under it.
constexpr int kToplamSutunu = 3; // "TOPLAM"
}

TSatRapor::TSatRapor(TDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_model(SatisListesi::model(dm.connection(), this))
{
    setObjectName(QStringLiteral("SatRapor"));
    setWindowTitle(QStringLiteral("Satış Listesi Raporu"));
    setModal(true);
    resize(960, 600);

    auto* yan = RaporEkrani::solPanel(QStringLiteral("RAPOR İŞLEMLERİ"), this);
    // Unlike in the summary, these fields start empty, so pressing SÜZ before typing asks for the
    // range.
    BasTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BasTarihEd"), QString(), yan);
    BitTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BitTarihEd"), QString(), yan);
    TuruCmb = new QComboBox(yan);
    TuruCmb->setObjectName(QStringLiteral("TuruCmb"));
    TuruCmb->addItems(SatisListesi::turler());
    TuruCmb->setCurrentIndex(0);
    SuzBtn = RaporEkrani::dugme(QStringLiteral("SÜZ"), yan);
    KapatBtn = RaporEkrani::dugme(QStringLiteral("KAPAT"), yan);
    auto* yanLay = new QVBoxLayout(yan);
    yanLay->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), yan));
    yanLay->addWidget(BasTarihEd);
    yanLay->addWidget(BitTarihEd);
    yanLay->addSpacing(8);
    yanLay->addWidget(new QLabel(QStringLiteral("Satış Türü"), yan));
    yanLay->addWidget(TuruCmb);
    yanLay->addSpacing(8);
    yanLay->addWidget(SuzBtn);
    yanLay->addStretch();
    yanLay->addWidget(KapatBtn);

    Grid = RaporEkrani::grid(this);
    Grid->setModel(m_model);
    QHeaderView* h = Grid->horizontalHeader();
    // Columns 0–3 get fixed widths, and AÇIKLAMA, the last column, stretches over what is left.
    h->resizeSection(0, 90);
    h->resizeSection(1, 110);
    h->resizeSection(2, 260);
    h->resizeSection(3, 120);
    Alt = new AltSerit(Grid, this);
    Alt->setMetin(kToplamSutunu, RaporBicimi::altToplam(0));

    RaporEkrani::yerlestir(this, QStringLiteral("Satış Listesi Raporu"), yan, Grid, Alt);

    connect(SuzBtn, &QPushButton::clicked, this, &TSatRapor::suz);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Errors that the model reports on its own, outside what yukle catches, are shown to the user
    // here.
    connect(m_model, &SayfaliModel::hata, this, [this](const QString& t) {
        Mesaj::veritabaniHatasi(this, t, QStringLiteral("Satışlar okunamadı.."));
    });

    FormLayout::attach(this, QStringLiteral("SATIŞ RAPORU"));
}

QString TSatRapor::toplamMetni() const
{
    return Alt->metin(kToplamSutunu);
}

void TSatRapor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading happens on the first show only, not in the constructor, so the dialog is on screen
    // before the query runs. A later reshow does not reload.
    if (m_yuklendi) return;
    m_yuklendi = true;
    yukle(SatisListesi::acilis());
}

bool TSatRapor::yukle(const SatisListesi::Filtre& f)
{
    try {
        SatisListesi::ac(*m_model, f);
        // The footer is rewritten only after the open succeeds; the sum covers the whole filtered
        // list, not only the pages read so far.
        Alt->setMetin(kToplamSutunu, RaporBicimi::altToplam(SatisListesi::toplam(*m_model)));
    } catch (const db::DbError& e) {
        // A failed open leaves the model closed and empty, so the footer goes back to 0 to match.
        Alt->setMetin(kToplamSutunu, RaporBicimi::altToplam(0));
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Satışlar okunamadı.."));
        return false;
    }
    // Row 0 is selected only when the list has any rows.
    if (m_model->rowCount() > 0) Grid->selectRow(0);
    return true;
}

void TSatRapor::suz()
{
    const RaporTarihi::Aralik a = RaporTarihi::oku(BasTarihEd->text(), BitTarihEd->text());
    // An empty field asks for the range and a malformed one warns; in either case nothing is
    // reloaded.
    if (!RaporEkrani::aralikKullanilir(this, a, QStringLiteral("Tarih Aralığını Giriniz.."))) return;
    yukle(SatisListesi::filtre(TuruCmb->currentText(), a.bas, a.bit));
}
