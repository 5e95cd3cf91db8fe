#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class Rapor;
class RaporVerisi;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class StokListeModeli;
class TDM;
class WebSorgu;
class Yetki;

// The product list "Stok İşlemleri": finds products by the beginning of
// their name or by their exact barcode, opens the product card for new and
// changed products, deletes products that were never moved, shows a
// product's movements, prints barcode and shelf labels of the listed
// products, exports the list to a spreadsheet, and serves other screens as a
// product picker (SecilenStokId, SecilenBarkod, SecilenStokAdi).
class TStokForm : public QDialog
{
    Q_OBJECT
public:
    TStokForm(TDM& dm, Yetki& yetki, int kurus, QWidget* parent = nullptr);
    ~TStokForm() override;

    // Milliseconds of a pause in typing before the footer's count is asked.
    static constexpr int kSayimBeklemesi = 250;

    // The pick result; it outlives the window until the next one opens.
    static qint64 SecilenStokId;
    static QString SecilenBarkod;
    static QString SecilenStokAdi;

    // How the card, the movements window and other dialogs are run; tests
    // replace it to drive them.
    using ModalRunner = std::function<int(QDialog*)>;
    void setModalRunner(ModalRunner runner) { m_runner = std::move(runner); }
    // Where "Excele Gönder" writes (tests); empty asks with a save dialog.
    void setKayitYolu(std::function<QString()> yol) { m_kayitYolu = std::move(yol); }

    // The online product-name lookup handed to the card.
    void setWebSorgu(WebSorgu* web) { m_web = web; }

    StokListeModeli* model() const { return m_model; }
    QTableView* grid() const { return Grid; }
    int currentRow() const;
    void setCurrentRow(int row);

    // The buttons' actions.
    void yeniUrun();
    void duzelt();
    void sil();
    void hareketler();
    void barkodBasimi();
    void rafEtiketi();
    // Prepares the label sheet of the template ("BARKOD", "Rafetiket") for
    // the products the list finds, as "Barkod Basımı" and "Raf Etiketi
    // Basımı" show and print it. False after a message when it cannot.
    bool etiketHazirla(const QString& sablon, Rapor& rapor);
    void excelGonder();
    void secKapat();
    void fiyatDuzenlemeAc();

    QLineEdit* AdEd = nullptr;
    QLineEdit* BarkodEd = nullptr;
    QTableView* Grid = nullptr;
    QLabel* AdetLbl = nullptr;
    QPushButton* ExcelBtn = nullptr;
    QPushButton* YeniBtn = nullptr;
    QPushButton* DuzeltBtn = nullptr;
    QPushButton* SilBtn = nullptr;
    QPushButton* HareketBtn = nullptr;
    QPushButton* BarkodBtn = nullptr;
    QPushButton* RafBtn = nullptr;
    QToolButton* BarkodTasarimBtn = nullptr;
    QToolButton* RafTasarimBtn = nullptr;
    QPushButton* SecBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ara(bool adAlani);
    void sayimGoster(qint64 sayim);
    void etiket(const QString& sablon, bool tasarim);
    bool etiketVerisi(RaporVerisi& v);
    int calistir(QDialog* d);
    void kartAc(bool yeni);
    // Reads the rows before the first one held (after a jump to a product
    // far down the list); gives how many came in front.
    int oncesiniGetir();

    TDM& m_dm;
    Yetki& m_yetki;
    int m_kurus;
    StokListeModeli* m_model = nullptr;
    QTimer* m_sayimZamani = nullptr;
    ModalRunner m_runner;
    std::function<QString()> m_kayitYolu;
    WebSorgu* m_web = nullptr;
};
