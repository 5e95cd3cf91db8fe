#pragma once

#include "data/BackupPolicy.h"
#include "data/BackupSettings.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SayiKutusu;
class TDM;

// "Yedekler" (administrators only; the caller checks): the backups in Yedek
// beside the program with their size and the result of their check, a
// backup made now, a backup put back in place of the database, and the
// settings of the daily backup (when, how many days and weeks are kept, the
// second folder).
//
// A restore is refused while another till is connected (their names are
// shown) and when the backup does not restore whole; otherwise the current
// database is renamed aside in Dovrak and the restored file takes its place,
// and the program must then be started again (geriYuklendi()).
class TYedeklerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TYedeklerForm(TDM& dm, QWidget* parent = nullptr);

    void yenile();
    // The settings box into BackupSettings; false (and a warning shown) when
    // a figure is not acceptable.
    bool ayarlariKaydet();
    void simdiYedekle();
    // Restores the selected backup; true when the database was replaced.
    bool geriYukle();
    bool geriYuklendi() const { return m_geriYuklendi; }
    // Where the database was kept aside by the last restore.
    const QString& kenaraAlinan() const { return m_kenar; }

    // The backup of the selected row, empty when none.
    QString seciliDosya() const;

    QLabel* BaslikLbl = nullptr;
    QLabel* KlasorLbl = nullptr;
    QTableWidget* YedekGrid = nullptr;
    QPushButton* YedekleBtn = nullptr;
    QPushButton* GeriYukleBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QComboBox* OtomatikCmb = nullptr;
    SayiKutusu* GunlukEd = nullptr;
    SayiKutusu* HaftalikEd = nullptr;
    QLineEdit* KopyaEd = nullptr;
    QPushButton* KopyaSecBtn = nullptr;
    QPushButton* KaydetBtn = nullptr;

private:
    TDM& m_dm;
    QList<db::BackupPolicy::Entry> m_liste;
    bool m_geriYuklendi = false;
    QString m_kenar;
};
