#pragma once

#include "accounts/CariIslemleri.h"
#include "ui/SayiKutusu.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QLabel;

// The customer card "Cari Kartı": a new customer or the fields of an
// existing one. "Tamam" checks code and name, refuses a code another
// customer has (naming it) and writes only what was changed; the balances
// are shown, never written.
class TCrKartForm : public QDialog
{
    Q_OBJECT
public:
    TCrKartForm(db::Connection& conn, const CariIslemleri::Kart& kart, QWidget* parent = nullptr);

    QLineEdit* KoduEd = nullptr;
    QLineEdit* AdiEd = nullptr;
    QCheckBox* KaraListeCb = nullptr;
    QLineEdit* Adres1Ed = nullptr;
    QLineEdit* Adres2Ed = nullptr;
    QLineEdit* IlEd = nullptr;
    QLineEdit* IlceEd = nullptr;
    QLineEdit* Tel1Ed = nullptr;
    QLineEdit* Tel2Ed = nullptr;
    QLineEdit* Cep1Ed = nullptr;
    QLineEdit* Cep2Ed = nullptr;
    SayiKutusu* RiskEd = nullptr;
    QLineEdit* BakiyeEd = nullptr;

    // The card as the fields hold it now.
    CariIslemleri::Kart kart() const;
    // "Tamam": true when written (the card then closes).
    bool tamam();
    qint64 cariId() const { return m_kart.id; }
    // Whether "Tamam" found the customer deleted on another till and said so.
    bool silinmisBildirildi() const { return m_silinmisBildirildi; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    db::Connection& m_conn;
    CariIslemleri::Kart m_kart;
    bool m_silinmisBildirildi = false;
    QString m_riskMetni; // the limit as the card showed it
};
