#pragma once

#include "accounts/CariRaporlari.h"
#include "print/RaporVerisi.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SayfaliModel;
class TDM;
class Yetki;

// "Cari Hareket Listesi": one customer's account movements with the sale
// lines of the selected one, narrowed by a date range with "Süz"; movements
// entered by hand are corrected or deleted here; the statement "CREkstra" is
// previewed or opened in the report designer.
class TCRHarForm : public QDialog
{
    Q_OBJECT
public:
    TCRHarForm(TDM& dm, const Yetki& yetki, qint64 cariId, QWidget* parent = nullptr);
    ~TCRHarForm() override;

    // How the modal windows opened from here are run (the correction
    // dialogs, the statement's preview); tests answer them themselves.
    using ModalRunner = std::function<int(QDialog*)>;
    void setModalRunner(ModalRunner r) { m_calistir = std::move(r); }

    QLineEdit* KoduEd = nullptr;
    QLineEdit* AdiEd = nullptr;
    QTableView* HareketGrid = nullptr;
    QTableView* DetayGrid = nullptr;
    QLabel* HareketSayisiLbl = nullptr;
    QLabel* BorcToplamLbl = nullptr;
    QLabel* AlacakToplamLbl = nullptr;
    QLineEdit* Tarih1Ed = nullptr;
    QLineEdit* Tarih2Ed = nullptr;
    QPushButton* KapatBtn = nullptr;
    QPushButton* SilBtn = nullptr;
    QPushButton* DuzeltBtn = nullptr;
    QPushButton* SuzBtn = nullptr;
    QPushButton* OnizlemeBtn = nullptr;
    QPushButton* TasarimBtn = nullptr;

    SayfaliModel* hareketler() const { return m_hareketler; }
    SayfaliModel* detay() const { return m_detay; }
    int mevcutSatir() const;
    void setMevcutSatir(int satir);

    bool suz();
    void hareketSil();
    void hareketDuzelt();
    void onizle();
    void tasarla();
    // The statement's data sets and variables as they would print now, held
    // whole (the preview reads them row by row instead).
    RaporVerisi raporVerisi() const;
    // The customer, range and totals the statement is printed for.
    CariRaporlari::Ekstre ekstre() const;

private:
    void detayAc();
    void toplamYaz();
    QVariant alan(const QString& kolon) const;
    int calistir(QDialog* d);

    TDM& m_dm;
    const Yetki& m_yetki;
    qint64 m_cariId;
    double m_borc = 0, m_alacak = 0, m_bakiye = 0;
    QDate m_bas, m_bit;
    SayfaliModel* m_hareketler = nullptr;
    SayfaliModel* m_detay = nullptr;
    ModalRunner m_calistir;
};
