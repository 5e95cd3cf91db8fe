#include "CiroRaporUnit.h"

#include "AltSerit.h"
#include "CiroRaporu.h"
#include "RaporBicimi.h"
#include "RaporEkrani.h"
#include "RaporTarihi.h"
#include "data/SayfaliModel.h"
#include "core/TurkishDate.h"
#include "data/DmUnit.h"
#include "sheet/SheetExport.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Columns of the footer figures.
constexpr int kMaliyet = 4;
constexpr int kSatis = 5;
constexpr int kKar = 6;
} // namespace

TCiroRapor::TCiroRapor(TDM& dm, int kurus, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_kurus(kurus), m_model(CiroRaporu::model(dm.connection(), kurus, this))
{
    setObjectName(QStringLiteral("CiroRapor"));
    setWindowTitle(QStringLiteral("Ciro Raporları"));
    setModal(true);
    resize(980, 600);

    auto* yan = RaporEkrani::solPanel(QStringLiteral("RAPOR İŞLEMLERİ"), this);
    const QString bugun = TurkishDate::toText(QDate::currentDate());
    BasTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BasTarihEd"), bugun, yan);
    BitTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BitTarihEd"), bugun, yan);
    SuzBtn = RaporEkrani::dugme(QStringLiteral("SÜZ"), yan);
    ExcelBtn = RaporEkrani::dugme(QStringLiteral("EXCELE GÖNDER"), yan);
    KapatBtn = RaporEkrani::dugme(QStringLiteral("KAPAT"), yan);
    auto* yanLay = new QVBoxLayout(yan);
    yanLay->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), yan));
    yanLay->addWidget(BasTarihEd);
    yanLay->addWidget(BitTarihEd);
    yanLay->addSpacing(8);
    yanLay->addWidget(SuzBtn);
    yanLay->addWidget(ExcelBtn);
    yanLay->addStretch();
    yanLay->addWidget(KapatBtn);

    Grid = RaporEkrani::grid(this);
    Grid->setModel(m_model);
    QHeaderView* h = Grid->horizontalHeader();
    const int genislik[] = {80, 110, 190, 70, 90, 90, 90};
    for (int c = 0; c < 7; ++c)
        h->resizeSection(c, genislik[c]);
    Alt = new AltSerit(Grid, this);
    toplamlariYaz(0, 0, 0);

    RaporEkrani::yerlestir(this, QStringLiteral("Ciro Raporları"), yan, Grid, Alt);

    connect(SuzBtn, &QPushButton::clicked, this, &TCiroRapor::suz);
    connect(ExcelBtn, &QPushButton::clicked, this, &TCiroRapor::excel);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_model, &SayfaliModel::hata, this, [this](const QString& t) {
        Mesaj::uyari(this, QStringLiteral("Satış satırları okunamadı..\n\n") + t);
    });

    FormLayout::attach(this, QStringLiteral("Ciro Raporları"));
}

QString TCiroRapor::maliyetMetni() const
{
    return Alt->metin(kMaliyet);
}
QString TCiroRapor::satisMetni() const
{
    return Alt->metin(kSatis);
}
QString TCiroRapor::karMetni() const
{
    return Alt->metin(kKar);
}

void TCiroRapor::toplamlariYaz(double maliyet, double satis, double kar)
{
    Alt->setMetin(kMaliyet, RaporBicimi::altToplam(maliyet));
    Alt->setMetin(kSatis, RaporBicimi::altToplam(satis));
    Alt->setMetin(kKar, RaporBicimi::altToplam(kar));
}

void TCiroRapor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_yuklendi) return;
    m_yuklendi = true;
    const QDate bugun = QDate::currentDate();
    yukle(bugun, bugun);
}

void TCiroRapor::done(int r)
{
    m_model->kapat();
    QDialog::done(r);
}

bool TCiroRapor::yukle(const QDate& bas, const QDate& bit)
{
    try {
        CiroRaporu::ac(*m_model, bas, bit);
        const CiroRaporu::Toplamlar t = CiroRaporu::toplamlar(*m_model);
        toplamlariYaz(t.maliyet, t.satis, t.kar);
    } catch (const db::DbError& e) {
        toplamlariYaz(0, 0, 0);
        Mesaj::uyari(this, QStringLiteral("Satış satırları okunamadı..\n\n") + e.text());
        return false;
    }
    if (m_model->rowCount() > 0) Grid->selectRow(0);
    return true;
}

void TCiroRapor::suz()
{
    const RaporTarihi::Aralik a = RaporTarihi::oku(BasTarihEd->text(), BitTarihEd->text());
    if (!RaporEkrani::aralikKullanilir(this, a, QStringLiteral("Lütfen Tarih Aralığını Giriniz.."))) return;
    yukle(a.bas, a.bit);
}

void TCiroRapor::excel()
{
    QString yol;
    if (m_dosyaSorucu) {
        yol = m_dosyaSorucu(this);
    } else {
        QString secilen;
        yol = QFileDialog::getSaveFileName(
            this, QStringLiteral("Excel Dosyası Kaydet"), QStringLiteral("CiroRaporu.xls"),
            QStringLiteral("Excel Dosyası (*.xls);;Excel 2007 ve Sonrası (*.xlsx)"), &secilen);
        // A name typed without an extension takes the chosen kind's.
        if (!yol.isEmpty() && QFileInfo(yol).suffix().isEmpty())
            yol +=
                secilen.contains(QStringLiteral("xlsx")) ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
    }
    if (yol.isEmpty()) return;
    if (excelYaz(yol)) Mesaj::bilgi(this, QStringLiteral("Kayıt İşlemi Tamamlandı..."));
}

bool TCiroRapor::excelYaz(const QString& yol)
{
    QString hata;
    bool tamam = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Every line of the list as shown, the sums of those lines last.
        const QList<QVariantList> satirlar = CiroRaporu::satirlar(*m_model, m_kurus);
        tamam = SheetExport::writeTable(yol, CiroRaporu::basliklar(*m_model), satirlar,
                                        CiroRaporu::bicimler(m_kurus), &hata);
    } catch (const db::DbError& e) {
        hata = QStringLiteral("Satış satırları okunamadı..\n\n") + e.text();
    }
    QApplication::restoreOverrideCursor();
    if (!tamam) Mesaj::uyari(this, hata);
    return tamam;
}
