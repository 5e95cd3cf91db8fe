#pragma once

#include "stock/TeraziAktarim.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QTabWidget;
class QToolButton;
class TDM;
class TeraziListeModeli;

// "Teraziye Gönderme": the products that carry a scale barcode (27, 28, 29),
// their PLU list printed through the "plulist" template, and the export in
// the import layout of a CAS scale ("Cas LP1" or "Cas CL-3000/CL-5000").
// The fetched list stays in TeraziTB after the window closes, so a later
// export works on it until the next fetch.
class TTeraziForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTeraziForm(TDM& dm, QWidget* parent = nullptr);
    ~TTeraziForm() override;

    // Replaces the save dialog (for tests): returns the chosen path, empty when cancelled.
    void setKayitYeri(std::function<QString()> secici) { m_kayitYeri = std::move(secici); }
    // The table the last export filled.
    const TeraziAktarim::Tablo& sonTablo() const { return m_sonTablo; }

    QComboBox* TeraziCb = nullptr;
    QRadioButton* PluSiraRb = nullptr;
    QRadioButton* AdSiraRb = nullptr;
    QPushButton* GetirBtn = nullptr;
    QPushButton* GonderBtn = nullptr;
    QPushButton* ListeBtn = nullptr;
    QToolButton* TasarimBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTabWidget* Sayfalar = nullptr;
    QTableView* Izgara = nullptr;
    QLabel* AdetLbl = nullptr;

public slots:
    void getir();
    void gonder();
    void yazdir();
    void tasarla();

private:
    QList<TeraziAktarim::Urun> urunler() const;
    QString kayitYeri();
    void adetYaz();

    TDM& m_dm;
    TeraziListeModeli* m_model = nullptr;
    TeraziAktarim::Tablo m_sonTablo;
    std::function<QString()> m_kayitYeri;
};
