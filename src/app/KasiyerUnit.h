#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDM;

// "Kasiyer Tanımları": cashiers with their passwords and rights, edited on the
// shared data set KasiyerTB (every saved row is committed at once). Only
// administrators are let in (Yetki::yoneticiKontrol); the caller re-reads the
// current cashier's rights (Yetki::yenile) after the window closes, so a
// change to one's own rights applies at once.
//
// Every character typed in the window becomes its Turkish capital, and Enter
// moves to the next control, so names and passwords are stored in capitals.
// A password typed here is stored as its salted hash; an empty password box
// keeps the stored password. The built-in administrator (KASIYER_ID 0) can be
// neither deleted nor stripped of its administrator flag. The window does
// not close while a row is being edited or added.
class TKasiyerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKasiyerForm(TDM& dm, QWidget* parent = nullptr);
    ~TKasiyerForm() override;

    // The rights columns in screen order, with their captions.
    static const QStringList& hakKolonlari();
    static const QStringList& hakBasliklari();
    QCheckBox* hakKutusu(const QString& kolon) const;

    // Navigator buttons.
    void yeni();
    void sil();
    void duzelt();
    // False when the row was not stored (a message has been shown).
    bool kaydet();
    void iptal();
    // Set every right (not YONETICI) to "E" / "H"; the row is not stored.
    void tumunuIsaretle();
    void tumunuKaldir();

    // The shown row is being edited or added.
    bool duzenleniyor() const;

    // Controls, named by their role, for the tests.
    QLabel* BaslikLbl = nullptr;
    QPushButton* YeniBtn = nullptr;
    QPushButton* SilBtn = nullptr;
    QPushButton* DuzeltBtn = nullptr;
    QPushButton* KaydetBtn = nullptr;
    QPushButton* IptalBtn = nullptr;
    QTableView* KasiyerGrid = nullptr;
    QLineEdit* KasiyerAdiEd = nullptr;
    QLineEdit* SifreEd = nullptr;
    QCheckBox* YoneticiCb = nullptr;
    QPushButton* TumunuIsaretleBtn = nullptr;
    QPushButton* TumunuKaldirBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

    // Closing (by "Kapat", Escape or the window's own button) is refused
    // while the row is being edited; otherwise KasiyerTB is closed.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool satirVar() const;
    void satiriGoster();
    void kutulariGoster();
    void durumuGuncelle();
    void kolonlariGizle();
    void gridSatiriniSec();
    void duzenlemeyeBasla();
    void yaziBuyut(QLineEdit* ed);
    void haklariAyarla(const QString& deger);

    TDM& m_dm;
    QList<QCheckBox*> m_hakKutulari;
    bool m_senkron = false;
};
