#include "CokSatanUnit.h"

#include "AltSerit.h"
#include "CokSatanlar.h"
#include "RaporBicimi.h"
#include "RaporEkrani.h"
#include "RaporTarihi.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "ui/Mesaj.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

// Quantities as "#,##0.##", right-aligned.
class MiktarBicimi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::Double) return RaporBicimi::miktarKisa(value);
        return QStyledItemDelegate::displayText(value, locale);
    }
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.data().typeId() == QMetaType::Double) o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

constexpr int kAdSutunu = 1; // STOK_ADI in the data set

} // namespace

TCokSatanForm::TCokSatanForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("CokSatanForm"));
    setWindowTitle(QStringLiteral("Çok Satan Ürünler"));
    setModal(true);
    resize(780, 560);

    auto* yan = RaporEkrani::solPanel(QStringLiteral("STOK İŞLEMLERİ"), this);
    const QString bugun = TurkishDate::toText(QDate::currentDate());
    BasTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BasTarihEd"), bugun, yan);
    BitTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BitTarihEd"), bugun, yan);
    SayiEd = new QSpinBox(yan);
    SayiEd->setObjectName(QStringLiteral("SayiEd"));
    SayiEd->setRange(CokSatanlar::enAzSayi, std::numeric_limits<int>::max());
    SayiEd->setValue(CokSatanlar::enAzSayi);
    SayiEd->setGroupSeparatorShown(false);
    SayiEd->installEventFilter(this);
    BugunBtn = RaporEkrani::dugme(QStringLiteral("Bugün"), yan);
    YediGunBtn = RaporEkrani::dugme(QStringLiteral("7 Gün"), yan);
    OtuzGunBtn = RaporEkrani::dugme(QStringLiteral("30 Gün"), yan);
    HazirlaBtn = RaporEkrani::dugme(QStringLiteral("RAPORU HAZIRLA"), yan);
    KapatBtn = RaporEkrani::dugme(QStringLiteral("KAPAT"), yan);
    auto* hizli = new QHBoxLayout;
    hizli->setSpacing(2);
    for (QPushButton* b : {BugunBtn, YediGunBtn, OtuzGunBtn})
        hizli->addWidget(b);
    auto* yanLay = new QVBoxLayout(yan);
    yanLay->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), yan));
    yanLay->addWidget(BasTarihEd);
    yanLay->addWidget(BitTarihEd);
    yanLay->addLayout(hizli);
    yanLay->addSpacing(8);
    yanLay->addWidget(new QLabel(QStringLiteral("Ürün Sayısı"), yan));
    yanLay->addWidget(SayiEd);
    yanLay->addSpacing(8);
    yanLay->addWidget(HazirlaBtn);
    yanLay->addStretch();
    yanLay->addWidget(KapatBtn);

    Grid = RaporEkrani::grid(this);
    Grid->setItemDelegate(new MiktarBicimi(Grid));
    Alt = new AltSerit(Grid, this);
    Alt->etiket(kAdSutunu)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    RaporEkrani::yerlestir(this, QStringLiteral("En Çok Satan Ürünler"), yan, Grid, Alt);

    connect(HazirlaBtn, &QPushButton::clicked, this, &TCokSatanForm::raporuHazirla);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BugunBtn, &QPushButton::clicked, this, [this] { hizliAralik(int(CokSatanlar::Aralik::Bugun)); });
    connect(YediGunBtn, &QPushButton::clicked, this,
            [this] { hizliAralik(int(CokSatanlar::Aralik::YediGun)); });
    connect(OtuzGunBtn, &QPushButton::clicked, this,
            [this] { hizliAralik(int(CokSatanlar::Aralik::OtuzGun)); });

    if (parent) move(parent->window()->frameGeometry().center() - rect().center());
}

QString TCokSatanForm::adetMetni() const
{
    return Alt->metin(kAdSutunu);
}

void TCokSatanForm::hizliAralik(int aralik)
{
    const auto [bas, bit] = CokSatanlar::aralik(CokSatanlar::Aralik(aralik), QDate::currentDate());
    BasTarihEd->setText(TurkishDate::toText(bas));
    BitTarihEd->setText(TurkishDate::toText(bit));
    raporuHazirla();
}

bool TCokSatanForm::sayiDenetle()
{
    const QString t = SayiEd->text().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (t.isEmpty() || (ok && n < SayiEd->minimum())) {
        SayiEd->setValue(SayiEd->minimum());
        Mesaj::uyari(this, QStringLiteral("Ürün Sayısı en az %1 olmalıdır..").arg(SayiEd->minimum()));
        SayiEd->selectAll();
        return false;
    }
    return true;
}

bool TCokSatanForm::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the field or Enter in it: the spin box would put a smaller
    // count back without a word.
    if (o == SayiEd) {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) sayiDenetle();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !sayiDenetle()) return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TCokSatanForm::raporuHazirla()
{
    const RaporTarihi::Aralik a = RaporTarihi::oku(BasTarihEd->text(), BitTarihEd->text());
    if (a.durum != RaporTarihi::Durum::Tamam) {
        Mesaj::bilgi(this, QStringLiteral("Tarih Aralığı Geçersiz.."));
        return;
    }
    if (!sayiDenetle()) return;
    SayiEd->interpretText();
    DataSet* ds = m_dm.StokHarQr;
    try {
        CokSatanlar::ac(*ds, SayiEd->value(), a.bas, a.bit);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Satılan ürünler okunamadı.."));
        return;
    }
    if (Grid->model() != ds) Grid->setModel(ds);
    ds->setCaption(QStringLiteral("STOK_ADI"), QStringLiteral("STOK ADI"));
    ds->setCaption(QStringLiteral("SATILAN"), QStringLiteral("MİKTAR"));
    Grid->setColumnHidden(ds->columnIndex(QStringLiteral("STOK_ID")), true);
    Grid->horizontalHeader()->resizeSection(ds->columnIndex(QStringLiteral("STOK_ADI")), 360);
    Alt->setMetin(kAdSutunu, QStringLiteral("Ürün Adedi : ") + TurkishNumber::fixed(ds->recordCount(), 0));
    if (!ds->isEmpty()) Grid->selectRow(0);
}

void TCokSatanForm::done(int r)
{
    if (m_dm.StokHarQr->isActive()) m_dm.StokHarQr->close();
    QDialog::done(r);
}
