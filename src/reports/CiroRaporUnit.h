#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class AltSerit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class SayfaliModel;
class TDM;

// "Ciro Raporları": every sold line of a date range with its cost, sales
// amount and profit, the three sums under their columns, and the export of
// the list to a spreadsheet file. Opens on today's lines. The list reads a
// page at a time as it is scrolled; the sums come from the database. Place
// and size are kept under "Ciro Raporları".
class TCiroRapor : public QDialog
{
    Q_OBJECT
public:
    // kurus: decimals of the cost and sales columns (the KURUS setting).
    TCiroRapor(TDM& dm, int kurus, QWidget* parent = nullptr);

    QLineEdit* BasTarihEd = nullptr;
    QLineEdit* BitTarihEd = nullptr;
    QPushButton* SuzBtn = nullptr;
    QPushButton* ExcelBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTableView* Grid = nullptr;
    AltSerit* Alt = nullptr;
    // Shown while the export runs: what it has read, and "DURDUR".
    QWidget* AktarimPnl = nullptr;
    QLabel* AktarimLbl = nullptr;
    QProgressBar* AktarimBar = nullptr;
    QPushButton* DurdurBtn = nullptr;

    SayfaliModel* model() const { return m_model; }
    // The footer figures as shown.
    QString maliyetMetni() const;
    QString satisMetni() const;
    QString karMetni() const;

    void suz();
    // "EXCELE GÖNDER": asks for a file name, writes the list, confirms.
    void excel();
    // Writes the whole list with its sums to the file; false after a
    // message when it could not be written or was stopped. The lines are
    // read and the file written on a thread of its own while the window
    // shows the progress and answers "DURDUR"; the call returns when it
    // has ended.
    bool excelYaz(const QString& yol);
    // Called once the export has started (tests press "DURDUR" from it).
    void setAktarimBasladi(std::function<void()> f) { m_aktarimBasladi = std::move(f); }

    // How the file name is asked for; tests answer it themselves.
    using DosyaSorucu = std::function<QString(QWidget*)>;
    void setDosyaSorucu(DosyaSorucu s) { m_dosyaSorucu = std::move(s); }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool yukle(const QDate& bas, const QDate& bit);
    void toplamlariYaz(double maliyet, double satis, double kar);

    TDM& m_dm;
    int m_kurus;
    SayfaliModel* m_model;
    DosyaSorucu m_dosyaSorucu;
    std::function<void()> m_aktarimBasladi;
    bool m_yuklendi = false;
    bool m_aktariyor = false;
    QDate m_bas, m_bit; // the range the list shows
};
