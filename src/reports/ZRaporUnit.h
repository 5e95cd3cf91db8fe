#pragma once

#include "reports/GunSonu.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class SayiKutusu;
class TDM;

// "Gün Sonu (Z)": the blind count. The cashier types the counted cash, as a
// total or by denomination (the total then follows the denominations), and
// the float left in the drawer; the expected cash is not shown before the Z
// is taken unless the cashier has the right Z_BEKLENEN. "Gün Sonunu Al"
// asks once, takes the Z (GunSonu::z) and shows the report with the
// expected, counted and difference; "Yazdır" prints it.
class TZRaporForm : public QDialog
{
    Q_OBJECT
public:
    using Yazdirici = std::function<void(QWidget* parent, const GunSonu::Baski&)>;
    TZRaporForm(TDM& dm, const QString& kasa, const QString& kasiyerId, bool beklenenGorunur,
                Yazdirici yazdirici, QWidget* parent = nullptr);

    // Takes the Z from what is typed; false (after a message) when nothing
    // was stored.
    bool zAl();
    bool alindi() const { return m_alindi; }
    const GunSonu::ZSonucu& sonuc() const { return m_sonuc; }

    QList<SayiKutusu*> KupurEd; // in the order of GunSonu::kupurDegerleri()
    SayiKutusu* SayilanEd = nullptr;
    SayiKutusu* BirakilanEd = nullptr;
    QLabel* BeklenenLbl = nullptr;
    QPushButton* ZAlBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;
    QPlainTextEdit* RaporEd = nullptr;
    QPushButton* YazdirBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QStackedWidget* Sayfalar = nullptr;

private:
    void kupurlerdenTopla();

    TDM& m_dm;
    GunSonu m_gunSonu;
    QString m_kasiyerId;
    Yazdirici m_yazdirici;
    int m_oncekiZNo = 0;
    bool m_alindi = false;
    GunSonu::ZSonucu m_sonuc;
};
