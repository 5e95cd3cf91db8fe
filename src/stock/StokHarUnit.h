#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class StokHareketModeli;
class TDM;

// "Stok Hareket Listesi": the stock movements of one product, as the product
// list loaded them into StokHarTb. "SAYIM SİL" removes a count adjustment
// written by the spreadsheet import; the database gives its effect back to
// the product's stock.
class TStokHarForm : public QDialog
{
    Q_OBJECT
public:
    TStokHarForm(TDM& dm, const QString& barkod, const QString& stokAdi, QWidget* parent = nullptr);

    // The description a count adjustment carries.
    static QString sayimAciklamasi() { return QStringLiteral("EXCELDEN AKTARILAN MAL SAYIM"); }
    // Whether the current movement is a count adjustment.
    bool sayimMi(int row) const;
    void sayimSil();

    QTableView* Grid = nullptr;
    QLineEdit* BarkodEd = nullptr;
    QLineEdit* AdEd = nullptr;
    QPushButton* SayimSilBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

private:
    TDM& m_dm;
    StokHareketModeli* m_model = nullptr;
};
