#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
namespace db {
class Connection;
}

// "Bakım İşlemi": recomputes every customer's totals from the movements,
// rounded to the kurus, showing each customer's name and the progress. The
// window closes when the run ends; it cannot be closed during a run.
class TBakimForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBakimForm(db::Connection& conn, QWidget* parent = nullptr);

    QLabel* DurumLbl = nullptr;
    QProgressBar* Ilerleme = nullptr;
    QPushButton* BakimBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

    void calistir();
    bool calisiyor() const { return m_calisiyor; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    db::Connection& m_conn;
    bool m_calisiyor = false;
};
