/*
 * Lets a user edit a report template's source and see it rendered beside it. The constructor loads
 * the file into m_rapor, puts the given data in, and picks a text preview for ".txt" templates or
 * a QPrintPreviewWidget over its own printer otherwise. Each edit marks the source as changed and
 * restarts a 400 ms single-shot timer, so yenile renders only after typing pauses. On success
 * yenile copies m_rapor into m_gosterilen, which the print preview paints. kaydet writes through
 * QSaveFile, and done asks whether to save unsaved changes before closing.
 */
#include "print/RaporTasarimci.h"

#include "print/MetinOnizleme.h"
#include "print/RaporCikti.h"
#include "print/RaporSablonu.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

void RaporTasarimci::ac(QWidget* parent, const QString& ad, const RaporVerisi& veri)
{
    const QString yol = RaporSablonu::yol(parent, ad);
    // A missing template has already shown its notice inside RaporSablonu::yol, so this just
    // returns.
    if (yol.isEmpty()) return;
    RaporTasarimci t(yol, veri, parent);
    t.exec();
}

RaporTasarimci::RaporTasarimci(const QString& yol, const RaporVerisi& veri, QWidget* parent)
    : QDialog(parent), m_yol(yol), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_rapor.dosyadanYukle(this, yol);
    // The data loaded with the file is replaced by veri.
    m_rapor.veri() = veri;

    KaynakEd = new QPlainTextEdit(this);
    KaynakEd->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    KaynakEd->setLineWrapMode(QPlainTextEdit::NoWrap);
    KaynakEd->setPlainText(m_rapor.sablon());

    QWidget* onizleme = nullptr;
    // The suffix is compared without regard to case, so "Fis.TXT" also gets the text preview.
    if (QFileInfo(yol).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0) {
        MetinOnizlemeW = new MetinOnizleme(this);
        // A change of column count re-renders at once instead of waiting for the timer.
        connect(MetinOnizlemeW, &MetinOnizleme::kolonDegisti, this, &RaporTasarimci::yenile);
        onizleme = MetinOnizlemeW;
    } else {
        OnizlemeW = new QPrintPreviewWidget(m_printer.get(), this);
        connect(OnizlemeW, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
            // Only a report that prepared without error is painted. Before the first success the
            // preview stays blank, and after an error it keeps the last good rendering.
            if (m_gosterilen.hazir()) RaporCikti::ciz(*p, m_gosterilen);
        });
        onizleme = OnizlemeW;
    }

    DurumLbl = new QLabel(this);
    DurumLbl->setWordWrap(true);
    KaydetBtn = new QPushButton(QStringLiteral("Kaydet"), this);
    KaydetBtn->setShortcut(QKeySequence::Save);
    KaydetBtn->setToolTip(QStringLiteral("Ctrl+S - Kaydet"));
    KapatBtn = new QPushButton(QStringLiteral("Kapat"), this);
    KapatBtn->setAutoDefault(false);
    KaydetBtn->setAutoDefault(false);

    auto* bolme = new QSplitter(this);
    bolme->addWidget(KaynakEd);
    bolme->addWidget(onizleme);
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 2);

    auto* alt = new QHBoxLayout;
    alt->addWidget(DurumLbl, 1);
    alt->addWidget(KaydetBtn);
    alt->addWidget(KapatBtn);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(bolme, 1);
    ana->addLayout(alt);
    FormLayout::ekranaSigdir(this, QSize(1100, 700));

    m_zamanlayici.setSingleShot(true);
    m_zamanlayici.setInterval(400);
    connect(&m_zamanlayici, &QTimer::timeout, this, &RaporTasarimci::yenile);
    // This is connected after setPlainText has loaded the file, so the initial load does not mark
    // the source as changed.
    connect(KaynakEd, &QPlainTextEdit::textChanged, this, [this] {
        m_degisti = true;
        basligiYaz();
        m_zamanlayici.start();
    });
    connect(KaydetBtn, &QPushButton::clicked, this, &RaporTasarimci::kaydet);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);

    basligiYaz();
    // The first rendering is done directly, not through the timer.
    yenile();
}

RaporTasarimci::~RaporTasarimci() = default;

void RaporTasarimci::basligiYaz()
{
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1%2")
                       .arg(QFileInfo(m_yol).fileName(), m_degisti ? QStringLiteral(" *") : QString()));
}

void RaporTasarimci::yenile()
{
    // Stops any pending tick, so a direct call (for example from a column change) is not followed
    // by a second rendering.
    m_zamanlayici.stop();
    if (MetinOnizlemeW) {
        metniYenile();
        return;
    }
    m_rapor.setSablon(KaynakEd->toPlainText(), QFileInfo(m_yol).fileName());
    if (m_rapor.hazirlaSessiz()) {
        m_gosterilen = m_rapor;
        DurumLbl->setStyleSheet(QString());
        DurumLbl->setText(QStringLiteral("Şablon hatasız."));
        OnizlemeW->updatePreview();
    } else {
        DurumLbl->setStyleSheet(QStringLiteral("color: #b00000;"));
        DurumLbl->setText(QStringLiteral("Şablon hatası: %1").arg(m_rapor.hata()));
    }
}

bool RaporTasarimci::kaydet()
{
    QSaveFile f(m_yol);
    // QSaveFile replaces the template only when commit succeeds, so a failed write leaves the old
    // file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(KaynakEd->toPlainText().toUtf8()) < 0 || !f.commit()) {
        Mesaj::uyari(this,
                     QStringLiteral("Rapor dosyası kaydedilemedi: %1..").arg(QFileInfo(m_yol).fileName()));
        return false;
    }
    m_degisti = false;
    basligiYaz();
    // "Kaydedildi." is appended to the current status, giving for example "Şablon hatasız.
    // Kaydedildi."
    DurumLbl->setText(DurumLbl->text() + QStringLiteral(" Kaydedildi."));
    return true;
}

void RaporTasarimci::done(int r)
{
    // Closing goes ahead when nothing has changed, when the user declines to save, or when the
    // save succeeds. A failed save keeps the dialog open.
    if (m_degisti && Mesaj::soru(this, QStringLiteral("Yapılan değişiklikler kaydedilsin mi ?")) && !kaydet())
        return;
    QDialog::done(r);
}
