#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDM;
class SayiKutusu;

// "Parçalı Tahsilat": splits the sale total into a cash, a card and an
// account part. "TAMAM" takes the split only when the parts add up to the
// total as the cashier sees it, to the kuruş (a weighed total of 649,8245
// is paid with 649,82), and, when there is an account part, the customer's blacklist and credit
// limit allow it; otherwise the dialog stays open. "VAZGEÇ" leaves it
// unconfirmed. The cash customer is not refused: its account part stays as
// debt on the cash customer's account.
class TParcaForm : public QDialog
{
    Q_OBJECT
public:
    TParcaForm(TDM& dm, double satisTutari, qint64 cariId, const QString& cariKodu,
               QWidget* parent = nullptr);

    bool onaylandi() const { return m_onaylandi; }
    double nakit() const { return m_nakit; }
    double kart() const { return m_kart; }
    double veresiye() const { return m_veresiye; }

    QLabel* SatisLbl = nullptr;
    SayiKutusu* NakitEd = nullptr;
    SayiKutusu* KartEd = nullptr;
    SayiKutusu* VeresiyeED = nullptr;
    QLineEdit* OdenenEd = nullptr;
    QLabel* KalanLbl = nullptr;
    QPushButton* VazgecBtn = nullptr;
    QPushButton* TamamBtn = nullptr;

    // The split check of "TAMAM": the parts' sum and the total, each rounded
    // to the kuruş, are equal.
    static bool tutarlarEsit(double odenen, double toplam);
    // The parts as stored, so that the debit row (the whole total) and the
    // credit rows plus the account part balance exactly: the fraction of a
    // kuruş between the parts typed and the total goes to the account part
    // when there is one, else to the cash part, else to the card part.
    struct Parcalar
    {
        double nakit = 0;
        double kart = 0;
        double veresiye = 0;
    };
    static Parcalar dengele(double toplam, double nakit, double kart, double veresiye);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hesapla();
    void tamam();

    TDM& m_dm;
    double m_satisTutari;
    qint64 m_cariId;
    QString m_cariKodu;
    bool m_onaylandi = false;
    double m_nakit = 0;
    double m_kart = 0;
    double m_veresiye = 0;
};
