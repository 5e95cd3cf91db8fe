#pragma once

#include "print/Rapor.h"
#include "print/RaporVerisi.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class MetinOnizleme;
class QLabel;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// The report designer: the template's source on the left, its page as it
// will print on the right, redrawn a moment after each change with the data
// the report would be given now. "Kaydet" (Ctrl+S) writes the source back to
// the template file, which the next print reads. An error in the template
// is shown under the source with its line; the preview keeps the last sound
// state meanwhile. Closing with unsaved changes asks whether to save them.
class RaporTasarimci : public QDialog
{
    Q_OBJECT
public:
    // Opens template `ad` of the report folder (the notice "Rapor Dosyası
    // Bulunamıyor.." when there is none) modally.
    static void ac(QWidget* parent, const QString& ad, const RaporVerisi& veri);

    RaporTasarimci(const QString& yol, const RaporVerisi& veri, QWidget* parent = nullptr);
    ~RaporTasarimci() override;

    QPlainTextEdit* KaynakEd = nullptr;
    QPrintPreviewWidget* OnizlemeW = nullptr;
    // In place of OnizlemeW for a plain-text (thermal receipt) template,
    // a ".txt" file: the receipt at the paper's width.
    MetinOnizleme* MetinOnizlemeW = nullptr;
    QLabel* DurumLbl = nullptr;
    QPushButton* KaydetBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

    // Renders the source now and redraws the preview.
    void yenile();
    // Writes the source to the template file; a warning and false when it
    // cannot be written.
    bool kaydet();
    bool degisti() const { return m_degisti; }
    // The report as last drawn (its HTML is the last sound rendering).
    const Rapor& gosterilen() const { return m_gosterilen; }

    void done(int r) override;

private:
    void basligiYaz();
    void metniYenile();

    QString m_yol;
    Rapor m_rapor;
    Rapor m_gosterilen;
    std::unique_ptr<QPrinter> m_printer;
    QTimer m_zamanlayici;
    bool m_degisti = false;
};
