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
// While other tills are connected, a restore first offers to ask them to
// close (the MELTANA_KAPAT event every running till listens for) and waits
// a bounded time, the wait shown, for them to go; it is refused, with the
// names of those still there, when they do not. It is refused when the backup does not restore whole;
// otherwise the current database is renamed aside in Dovrak and the restored file takes its place, and the
// program must then be started again (geriYuklendi()).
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

    // Seconds the restore waits for the other tills to close once asked.
    void setBeklemeSuresi(int saniye) { m_beklemeSn = saniye; }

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
    // Asks the other tills to close and waits for them; the tills still
    // connected at the end (empty when all have gone).
    QStringList kapanmalariniBekle(const QStringList& kasalar);

    TDM& m_dm;
    int m_beklemeSn = 20;
    QList<db::BackupPolicy::Entry> m_liste;
    bool m_geriYuklendi = false;
    QString m_kenar;
};
