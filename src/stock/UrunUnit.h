#pragma once

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDM;
class UrunKaydi;
class WebSorgu;

// The product card "Ürün Bilgileri": one product row created or changed.
// The card fills its editors from the record, writes them back at save and
// closes only through "F2-Tamam" (after a successful save) or "Vazgeç".
class TUrunForm : public QDialog
{
    Q_OBJECT
public:
    TUrunForm(TDM& dm, UrunKaydi& kayit, int kurus, QWidget* parent = nullptr);
    ~TUrunForm() override;

    // The online product-name lookup; none means it is not set up.
    void setWebSorgu(WebSorgu* web) { m_web = web; }

    bool kapatIzni() const { return m_kapatIzni; }
    bool kaydedildi() const { return m_kaydedildi; }

    // The card's actions.
    void tartiliBarkod(const QString& onEk);
    void oto();
    bool kaydet();
    void vazgec();
    // Leaving the barcode field: the duplicate test and the online lookup
    // (new products, "Web'den sorgula" ticked).
    void barkodBirakildi();

    QLineEdit* BarkodEd = nullptr;
    QPushButton* Btn27 = nullptr;
    QPushButton* Btn28 = nullptr;
    QPushButton* Btn29 = nullptr;
    QPushButton* OtoBtn = nullptr;
    QLineEdit* AdEd = nullptr;
    QLineEdit* AlisEd = nullptr;
    QLineEdit* SatisEd = nullptr;
    QLineEdit* PluEd = nullptr;
    QCheckBox* YerliCb = nullptr;
    QLineEdit* BirimFiyatEd = nullptr;
    QCheckBox* VeriAlmaCb = nullptr;
    QComboBox* BirimCmb = nullptr;
    QComboBox* KdvCmb = nullptr;
    QLineEdit* MevcutEd = nullptr;
    QLineEdit* UretimYeriEd = nullptr;
    QPushButton* TamamBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;
    QCheckBox* WebCb = nullptr;
    QWidget* BeklePanel = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void doldur();
    bool oku();
    void secimleriYukle();
    void yerliDegisti();
    void web(bool bekle);

    TDM& m_dm;
    UrunKaydi& m_kayit;
    int m_kurus;
    WebSorgu* m_web = nullptr;
    bool m_kapatIzni = false;
    bool m_kaydedildi = false;
    bool m_dolduruluyor = false;
    // The text each number field showed when the card was filled: a field
    // still showing it was not changed and is not written.
    QHash<const QLineEdit*, QString> m_gosterilen;
    std::optional<QString> m_bakilanBarkod;
};
