#pragma once

#include "accounts/CariIslemleri.h"
#include "ui/SayiKutusu.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QRadioButton;

// What the collection and the payment dialogs share: the customer's code and
// name, the date, amount, description and kind of one movement entered by
// hand. "Tamam" refuses an amount of 0 or less and writes the movement;
// "Vazgeç" writes nothing.
class CariHareketDiyalogu : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* KoduEd = nullptr;
    QLineEdit* AdiEd = nullptr;
    QDateEdit* TarihEd = nullptr;
    SayiKutusu* TutarEd = nullptr;
    QLineEdit* AciklamaEd = nullptr;
    QRadioButton* NakitRb = nullptr;
    QRadioButton* KartRb = nullptr;

    // "Tamam": true when the movement was written (the dialog then closes).
    bool tamam();
    const CariIslemleri::Hareket& hareket() const { return m_hareket; }
    // Whether "Tamam" found the customer deleted on another till and said so.
    bool silinmisBildirildi() const { return m_silinmisBildirildi; }

protected:
    struct Metinler
    {
        QString pencere, baslik, grup, bolum, tutarYok;
    };
    CariHareketDiyalogu(db::Connection& conn, const QString& kodu, const QString& adi,
                        const CariIslemleri::Hareket& hareket, const Metinler& metinler, QWidget* parent);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    db::Connection& m_conn;
    CariIslemleri::Hareket m_hareket;
    bool m_silinmisBildirildi = false;
    Metinler m_metinler;
    QString m_tutarMetni; // the amount as the dialog showed it
};
