#pragma once

#include <QDialog>

class DataSet;
class QComboBox;
class QPushButton;
class QTableView;
class TDM;

// "Bölüm Tanımlama": the departments on the left (BolumTB, one column
// "BÖLÜM ADI", a new-item row at the foot), the printers of the department
// selected there on the right (BolumYaziciTB, column YAZICI). Above the
// printers a fixed list of the printers installed on this machine and
// "EKLE", which adds the chosen printer to the department. Rows are added
// and edited, never deleted; each is written and committed at once. "Tamam"
// closes the screen; both data sets are closed with it.
class TBolumTanForm : public QDialog
{
    Q_OBJECT
public:
    // Opens BolumTB with every department and BolumYaziciTB after it
    // (database errors come as db::DbError).
    explicit TBolumTanForm(TDM& dm, QWidget* parent = nullptr);
    ~TBolumTanForm() override;

    // Opens the screen modally (the settings screen's "Bölüm Tanımlama").
    static void ac(QWidget* parent, TDM& dm);

    QTableView* BolumGrid = nullptr;
    QTableView* YaziciGrid = nullptr;
    QComboBox* YaziciCb = nullptr;
    QPushButton* EkleBtn = nullptr;
    QPushButton* TamamBtn = nullptr;

    // "EKLE": adds the printer chosen in YaziciCb to the current department;
    // nothing when no printer is chosen. True when a row was written.
    bool ekle();
    // Writes a department's name: satir is a row of BolumTB, or its row count
    // for the new-item row. A blank, too long or repeated name is refused
    // with a warning (a blank new-item row is simply left). True when written.
    bool bolumYaz(int satir, const QString& ad);
    // Writes the printer name of a row of BolumYaziciTB.
    bool yaziciYaz(int satir, const QString& ad);

    static QString yeniBolumIpucu() { return QStringLiteral("Yeni bölüm eklemek için tıklayınız."); }

    void done(int r) override;

private:
    void kapat();
    void seciliSatirlariEsle();

    TDM& m_dm;
    DataSet* m_bolum;
    DataSet* m_yazici;
};
