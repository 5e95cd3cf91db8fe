#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class SayfaliModel;
class QPushButton;
class QTableView;
class TDM;

// "Stok Hareket Listesi": the stock movements of one product, read a page at
// a time as the grid scrolls; the count and the sum under the grid come from
// the database. "SAYIM SİL" removes a count adjustment written by the
// spreadsheet import; the database gives its effect back to the product's
// stock.
class TStokHarForm : public QDialog
{
    Q_OBJECT
public:
    TStokHarForm(TDM& dm, qint64 stokId, const QString& barkod, const QString& stokAdi,
                 QWidget* parent = nullptr);

    // Rows read a page at a time.
    static constexpr int kSayfa = 100;

    // Counts, sums and reads the first page; throws db::DbError.
    void ac();
    // Every movement of the product, read or not, and the rows read so far.
    qint64 hareketSayisi() const;
    int okunanSatir() const;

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
    QLabel* OzetLbl = nullptr;

private:
    TDM& m_dm;
    qint64 m_stokId;
    SayfaliModel* m_sorgu = nullptr;
};
