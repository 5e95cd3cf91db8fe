/*
 * Builds and runs the sales-settings dialog: a grid of labelled controls is filled from the stored
 * settings when the dialog is made, and only kaydet writes them back, closing the dialog after a
 * successful save. The printer list joins the system's installed printers with the defined thermal
 * printers. The department-definitions button stays disabled until setBolumTanimlama gets a
 * non-empty callable, which the button then calls with this dialog as the parent.
 */
#include "AyarUnit.h"

#include "core/SettingsSales.h"
#include "print/TermalYazici.h"
#include "print/TermalYaziciUnit.h"
#include "stock/WebAyarUnit.h"
#include "ui/Mesaj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

// Creates every control first, then lays them out and connects them, and calls doldur last,
// because doldur writes into all of these controls.
TAyarForm::TAyarForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AyarForm"));
    setWindowTitle(QStringLiteral("Ayarlar - Sabit Tanımlar"));

    auto* baslik = new QLabel(QStringLiteral("Sabit Tanımlar"), this);
    QFont f = baslik->font();
    // The title is one and a half times the default size, so a 9-point default becomes 13.5
    // points, and it is bold.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    baslik->setFont(f);
    baslik->setAlignment(Qt::AlignCenter);

    KurusEd = new QSpinBox(this);
    KurusEd->setObjectName(QStringLiteral("KurusEd"));
    // Both spin boxes take their limits from SalesSettings, so a stored value outside a range is
    // clamped by setValue when doldur shows it.
    KurusEd->setRange(SalesSettings::KurusMin, SalesSettings::KurusMax);
    PortNoEd = new QSpinBox(this);
    PortNoEd->setObjectName(QStringLiteral("PortNoEd"));
    PortNoEd->setRange(SalesSettings::PortMin, SalesSettings::PortMax);
    AdetCb = new QComboBox(this);
    AdetCb->setObjectName(QStringLiteral("AdetCb"));
    // There are three fixed entries. A stored value not among them makes findText return -1 in
    // doldur, which leaves nothing selected, and kaydet then writes the empty currentText.
    AdetCb->addItems({QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")});
    ParaUstuCb = new QCheckBox(this);
    ParaUstuCb->setObjectName(QStringLiteral("ParaUstuCb"));
    OtoYazCb = new QCheckBox(this);
    OtoYazCb->setObjectName(QStringLiteral("OtoYazCb"));
    YaziciCb = new QComboBox(this);
    YaziciCb->setObjectName(QStringLiteral("YaziciCb"));
    // Keeps the list at least 24 characters wide, however short the printer names are.
    YaziciCb->setMinimumContentsLength(24);
    OnizlemeCb = new QCheckBox(this);
    OnizlemeCb->setObjectName(QStringLiteral("OnizlemeCb"));
    AyriCb = new QCheckBox(this);
    AyriCb->setObjectName(QStringLiteral("AyriCb"));
    BolumCb = new QCheckBox(this);
    BolumCb->setObjectName(QStringLiteral("BolumCb"));

    auto* grid = new QGridLayout;
    // Pairs of caption and control; the order of this list is the order of the grid rows, row i
    // holding pair i.
    const QList<QPair<QString, QWidget*>> satirlar = {
        {QStringLiteral(" Kuruş Hane Sayısı"), KurusEd},
        {QStringLiteral(" Terazi Com Port No"), PortNoEd},
        {QStringLiteral(" Adetli Barkod Kodu"), AdetCb},
        {QStringLiteral(" Para Üstü Ekranı"), ParaUstuCb},
        {QStringLiteral(" Otomatik Yazıdırma"), OtoYazCb},
        {QStringLiteral(" Varsayılan Yazıcı"), YaziciCb},
        {QStringLiteral(" Yazdırırken Önizleme"), OnizlemeCb},
        {QStringLiteral(" Aynı ürün farklı satır"), AyriCb},
        {QStringLiteral(" Yazdırırken Bölüm Seç"), BolumCb},
    };
    for (int i = 0; i < satirlar.size(); ++i) {
        auto* etiket = new QLabel(satirlar[i].first, this);
        etiket->setBuddy(satirlar[i].second);
        grid->addWidget(etiket, i, 0);
        // A check box is only its box, so a click anywhere on it ticks it.
        if (qobject_cast<QCheckBox*>(satirlar[i].second))
            grid->addWidget(satirlar[i].second, i, 1, Qt::AlignLeft);
        else
            grid->addWidget(satirlar[i].second, i, 1);
    }

    BolumTanimBtn = new QPushButton(QStringLiteral("Bölüm Tanımlama"), this);
    BolumTanimBtn->setObjectName(QStringLiteral("BolumTanimBtn"));
    // Like TamamBtn, it is never pressed by Enter in a field.
    BolumTanimBtn->setAutoDefault(false);
    BolumTanimBtn->setEnabled(false); // until the department definitions are offered
    TamamBtn = new QPushButton(QStringLiteral("Tamam"), this);
    TamamBtn->setObjectName(QStringLiteral("TamamBtn"));
    TamamBtn->setToolTip(QStringLiteral("F2 - Kaydet"));
    // Enter in a field does not save; "Tamam" and F2 do.
    TamamBtn->setAutoDefault(false);

    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(BolumTanimBtn);
    // Thermal (ESC/POS) receipt printers are named here and chosen in the list.
    butonlar->addWidget(TTermalYaziciForm::dugme(YaziciCb, this));
    // The online product-name lookup's server.
    butonlar->addWidget(TWebAyarForm::dugme(this));
    butonlar->addStretch(1);
    butonlar->addWidget(TamamBtn);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addLayout(grid);
    ana->addLayout(butonlar);
    // The dialog takes the layout's size hint as its fixed size and cannot be resized.
    ana->setSizeConstraint(QLayout::SetFixedSize);

    connect(TamamBtn, &QPushButton::clicked, this, &TAyarForm::kaydet);
    // The callable is checked again here, so a click made while none is set does nothing.
    connect(BolumTanimBtn, &QPushButton::clicked, this, [this] {
        if (m_bolumTanimlama) m_bolumTanimlama(this);
    });
    // F2 anywhere in the dialog runs the same save as "Tamam", including the warning when the save
    // fails.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TAyarForm::kaydet);

    doldur();
}

void TAyarForm::setBolumTanimlama(std::function<void(QWidget*)> open)
{
    m_bolumTanimlama = std::move(open);
    // Passing an empty callable disables the button again.
    BolumTanimBtn->setEnabled(bool(m_bolumTanimlama));
}

void TAyarForm::doldur()
{
    // The values are read from the stored file each time, so the screen shows what is on disk, not
    // what the main window holds in memory.
    const SalesSettings s = SalesSettings::loadForScreen();
    KurusEd->setValue(s.kurus);
    PortNoEd->setValue(s.portNo);
    AdetCb->setCurrentIndex(AdetCb->findText(s.adet));
    ParaUstuCb->setChecked(s.paraUstu);
    OtoYazCb->setChecked(s.otoYaz);
    // Clears the list before filling it, so calling doldur again does not add the names twice.
    YaziciCb->clear();
    YaziciCb->addItems(QPrinterInfo::availablePrinterNames());
    YaziciCb->addItems(TermalYazici::tanimlilar());
    // A stored printer that is not installed now stays in the list, so that
    // "Tamam" does not drop it.
    if (!s.yazici.isEmpty() && YaziciCb->findText(s.yazici) < 0) YaziciCb->addItem(s.yazici);
    // With no stored printer the index is -1, so nothing is selected and kaydet writes an empty
    // name. A stored name that is not installed was appended just above, so findText finds it at
    // the end of the list.
    YaziciCb->setCurrentIndex(s.yazici.isEmpty() ? -1 : YaziciCb->findText(s.yazici));
    OnizlemeCb->setChecked(s.onizleme);
    AyriCb->setChecked(s.ayri);
    BolumCb->setChecked(s.bolum);
}

void TAyarForm::kaydet()
{
    // Only the nine keys are written; anything else in the file (PORTYOLU)
    // stays as it is.
    SalesSettings s;
    s.kurus = KurusEd->value();
    s.adet = AdetCb->currentText();
    s.paraUstu = ParaUstuCb->isChecked();
    s.otoYaz = OtoYazCb->isChecked();
    s.yazici = YaziciCb->currentText();
    s.onizleme = OnizlemeCb->isChecked();
    s.ayri = AyriCb->isChecked();
    s.bolum = BolumCb->isChecked();
    s.portNo = PortNoEd->value();
    // On failure the warning names the settings file and the dialog stays open with what was
    // entered; accept is reached only after a successful save.
    if (!s.save()) {
        Mesaj::uyari(this, QStringLiteral("Ayarlar Kaydedilemedi..\n") + SalesSettings::fileName());
        return;
    }
    accept();
}
