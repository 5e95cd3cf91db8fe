#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SayfaliModel;
class TDM;

// "Satış Bul": finds stored sales and purchases by date range and kind in the
// shared data set SatTB and hands back the chosen SATIS_ID. The grid stays
// empty until "SÜZ"; "SEÇ - KAPAT" takes the current row, "KAPAT" takes
// nothing. Closing the dialog closes SatTB. Its place and size are kept under
// "SATIŞ ARAMA".
class TSatisBulForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSatisBulForm(TDM& dm, QWidget* parent = nullptr);
    ~TSatisBulForm() override;

    // Opens the dialog modally; the chosen SATIS_ID, or empty.
    static QString sec(QWidget* parent, TDM& dm);
    QString secilenId() const { return m_secilenId; }

    QLineEdit* BasTarihEd = nullptr; // dd.MM.yyyy; emptied, the range is dropped
    QLineEdit* BitTarihEd = nullptr;
    QComboBox* TipiCmb = nullptr;
    QPushButton* SuzBtn = nullptr;
    QPushButton* SecBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTableView* Grid = nullptr;
    QLabel* ToplamLbl = nullptr; // the footer sum of "TOPLAM"
    SayfaliModel* satislar() const { return m_satislar; }

    void suz();
    void secKapat();

protected:
    // Enter on the list picks the current sale, as "SEÇ - KAPAT" does.
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void toplamGuncelle();

    TDM& m_dm;
    SayfaliModel* m_satislar = nullptr;
    QString m_secilenId;
};
