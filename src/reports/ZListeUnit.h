#pragma once

#include "reports/GunSonu.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDM;

// "Z Raporları": the stored closes of every till, newest first (the last
// 500); the chosen one is shown and reprinted exactly as it was stored.
class TZListeForm : public QDialog
{
    Q_OBJECT
public:
    using Yazdirici = std::function<void(QWidget* parent, const GunSonu::Baski&)>;
    TZListeForm(TDM& dm, Yazdirici yazdirici, QWidget* parent = nullptr);

    // The stored report of the current row (empty when none).
    GunSonu::Baski secilen() const;

    QTableWidget* Liste = nullptr;
    QPlainTextEdit* RaporEd = nullptr;
    QPushButton* YazdirBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

private:
    void goster();

    TDM& m_dm;
    Yazdirici m_yazdirici;
    QList<GunSonu::ZOzeti> m_liste;
};
