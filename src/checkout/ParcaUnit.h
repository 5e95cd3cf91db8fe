#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDM;
class TutarKutusu;

// "Parçalı Tahsilat": splits the sale total into a cash, a card and an
// account part. "TAMAM" takes the split only when the parts add up to the
// total (compared as the program writes numbers, to 15 significant digits)
// and, when there is an account part, the customer's blacklist and credit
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
    TutarKutusu* NakitEd = nullptr;
    TutarKutusu* KartEd = nullptr;
    TutarKutusu* VeresiyeED = nullptr;
    QLineEdit* OdenenEd = nullptr;
    QLabel* KalanLbl = nullptr;
    QPushButton* VazgecBtn = nullptr;
    QPushButton* TamamBtn = nullptr;

    // The split check of "TAMAM": the parts' sum and the total as texts.
    static bool tutarlarEsit(double odenen, double toplam);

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
