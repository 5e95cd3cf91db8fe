#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;
class TDM;

// "Hızlı Satış Butonları": puts a product on a quick-sale button of the
// sales window, or clears a button.
class TButonTanForm : public QDialog
{
    Q_OBJECT
public:
    // Opens the product list as a picker; true with barcode and name when a
    // product was picked.
    using UrunSecici = std::function<bool(QWidget* parent, QString& barkod, QString& ad)>;

    TButonTanForm(TDM& dm, UrunSecici secici, QWidget* parent = nullptr);

    void urunBul();
    void kaydet();
    // Clears the button of the list's current row.
    void temizle();
    void listele();

    QComboBox* GrupCmb = nullptr;
    QComboBox* ButonNoCmb = nullptr;
    QLineEdit* BarkodEd = nullptr;
    QLineEdit* AdEd = nullptr;
    QPushButton* UrunBulBtn = nullptr;
    QPushButton* KaydetBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTreeView* Liste = nullptr;

private:
    TDM& m_dm;
    UrunSecici m_secici;
    QStandardItemModel* m_model = nullptr;
};
