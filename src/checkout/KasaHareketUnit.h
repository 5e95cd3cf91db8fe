#pragma once

#include "KasaHareketi.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class SayiKutusu;
class TDM;

// "Kasaya Para Girişi" / "Kasadan Para Çıkışı": the cashier picks the
// direction, types the amount and the reason, and "Kaydet" stores the
// movement for this till (KasaHareketi). The sales window opens it with F11;
// the right KASA_HAREKET is checked before it opens.
class TKasaHareketForm : public QDialog
{
    Q_OBJECT
public:
    TKasaHareketForm(TDM& dm, const QString& kasiyerId, QWidget* parent = nullptr);

    KasaHareketi::Yon yon() const;
    // Stores what is typed; false (after a message) when something is wrong
    // and the dialog stays open.
    bool kaydet();

    QRadioButton* GirisRb = nullptr;
    QRadioButton* CikisRb = nullptr;
    SayiKutusu* TutarEd = nullptr;
    QLineEdit* AciklamaEd = nullptr;
    QPushButton* KaydetBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;

private:
    void basligiYaz();

    TDM& m_dm;
    QString m_kasiyerId;
};
