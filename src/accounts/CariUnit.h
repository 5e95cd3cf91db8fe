#pragma once

#include "accounts/SecilenCari.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SayfaliModel;
class TDM;
class Yetki;

// The customer list "Cari İşlemleri": search by code or name, the customer
// card, collections and payments, a customer's movements, the quick balance
// maintenance, and "SEÇ - KAPAT", which hands the customer in the current
// row to the sale as the picked customer.
class TCariForm : public QDialog
{
    Q_OBJECT
public:
    TCariForm(TDM& dm, const Yetki& yetki, SecilenCari& secilen, QWidget* parent = nullptr);
    ~TCariForm() override;

    // How the dialogs opened from the list are run; tests replace it.
    using ModalRunner = std::function<int(QDialog*)>;
    void setModalRunner(ModalRunner r) { m_calistir = std::move(r); }

    QLineEdit* cxTextEdit1 = nullptr; // " Cari Kodu"
    QLineEdit* cxTextEdit2 = nullptr; // " Cari Adı"
    QTableView* Grid = nullptr;
    QLabel* AdetLbl = nullptr;
    QPushButton* HareketBtn = nullptr;
    QPushButton* SecKapatBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QPushButton* YeniBtn = nullptr;
    QPushButton* DuzeltBtn = nullptr;
    QPushButton* SilBtn = nullptr;
    QPushButton* TahsilatBtn = nullptr;
    QPushButton* OdemeBtn = nullptr;

    SayfaliModel* liste() const { return m_liste; }
    // The current row's columns; an invalid value when the list is empty.
    QVariant alan(const QString& kolon) const;
    int mevcutSatir() const;
    void setMevcutSatir(int satir);

    void yeni();
    void duzelt();
    void sil();
    void tahsilat();
    void odeme();
    void hareketListesi();
    void secKapat();
    void hizliBakim();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ara(QLineEdit* kutu);
    void adetYaz();
    // Reads the current row again; a customer deleted meanwhile on another
    // till leaves the list, with the message unless `bildir` is false (the
    // dialog that found it gone has said so, or this till deleted it).
    void satiriYenile(bool bildir = true);
    void cariyeGit(qint64 id);
    int calistir(QDialog* d);

    TDM& m_dm;
    const Yetki& m_yetki;
    SecilenCari& m_secilen;
    SayfaliModel* m_liste = nullptr;
    ModalRunner m_calistir;
};
