#pragma once

#include "print/TermalYazici.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Termal Yazıcı (ESC/POS)": how a thermal receipt printer is reached (a
// device file, a network address, a raw CUPS queue), its Turkish code page
// (the n of ESC t n, or none: print as a picture), its columns and dot
// width, and whether the cash drawer hangs on it. "Tamam" keeps the settings
// in IniFile/Yazicilar.ini under the printer's name ("escpos:..."), which the
// settings screens then choose like any printer. "Deneme Fişi" prints a
// short receipt with every Turkish letter.
class TTermalYaziciForm : public QDialog
{
    Q_OBJECT
public:
    // Starts from the printer of that name when it is a thermal printer's.
    explicit TTermalYaziciForm(const QString& ad = QString(), QWidget* parent = nullptr);

    // Opens the screen modally; the printer's name when "Tamam" kept it,
    // else empty.
    static QString sor(QWidget* parent, const QString& ad = QString());

    // A "Termal Yazıcı" button for a printer list: the list gets this till's
    // thermal printers, and the button opens this screen for the chosen
    // printer, then puts the kept name in the list and chooses it.
    static QPushButton* dugme(QComboBox* liste, QWidget* parent);

    QComboBox* BaglantiCb = nullptr;
    QLineEdit* AdresEd = nullptr;
    QComboBox* KodSayfasiCb = nullptr;
    QSpinBox* KodEd = nullptr;
    QComboBox* KolonCb = nullptr;
    QSpinBox* NoktaEd = nullptr;
    QCheckBox* CekmeceCb = nullptr;
    QCheckBox* DurumCb = nullptr;
    QComboBox* HizCb = nullptr; // serial line speed (device printers)
    QLabel* AdLbl = nullptr;
    QPushButton* DenemeBtn = nullptr;
    QPushButton* TamamBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;

    // The printer as the controls describe it now (hata set when the
    // address cannot be used).
    TermalYazici yazici() const;
    // "Tamam": checks the address, keeps the settings, closes. False after a
    // warning when the address cannot be used or the file not written.
    bool kaydet();
    // "Deneme Fişi": prints the sample; the error text, empty when sent.
    QString deneme();
    const QString& kaydedilenAd() const { return m_kaydedilen; }

private:
    void guncelle();

    QString m_kaydedilen;
};
