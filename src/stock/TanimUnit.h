#pragma once

#include <QDialog>

class DataSet;
class QTableView;
class TanimModeli;

// A small definitions window: one editable grid over a shared data set of
// the data module, with a new-item row at the top and a bar to delete and
// re-read. The VAT rates (TKdvForm) and the units (TBirimForm) are two of them.
class TTanimForm : public QDialog
{
    Q_OBJECT
public:
    struct Kolon
    {
        QString ad;
        QString baslik;
        bool tamSayi = false;
    };

    TTanimForm(DataSet* ds, const QString& select, const QList<Kolon>& kolonlar, const QString& baslik,
               const QString& bolum, QWidget* parent = nullptr);
    ~TTanimForm() override;

    static QString yeniIpucu() { return QStringLiteral("Buraya tıklayarak yeni oran belirleyebilirsiniz.."); }

    QTableView* Grid = nullptr;
    TanimModeli* model() const { return m_model; }
    // Deletes the row shown at this grid row after a question.
    void sil(int gridSatiri);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Enter: to the next cell; after a row made in the new-item row, to
    // that row's next column.
    void sonrakiHucre();

    DataSet* m_ds;
    TanimModeli* m_model = nullptr;
};

// "Kdv Tanımları": the VAT rates of KDV_TANIM.
class TKdvForm : public TTanimForm
{
    Q_OBJECT
public:
    TKdvForm(DataSet* kdvTB, QWidget* parent = nullptr);
};

// "Birim Tanımları": the units of BIRIM_TANIM.
class TBirimForm : public TTanimForm
{
    Q_OBJECT
public:
    TBirimForm(DataSet* birimTB, QWidget* parent = nullptr);
};
