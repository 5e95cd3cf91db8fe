#pragma once

#include "reports/GunSonu.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class TDM;

// "Silinen Satışlar": the trace of deleted sales, newest first (the last
// 500), with the lines of the chosen one as they were. It only shows: the
// program has no way to change or remove a trace.
class TSilinenSatisForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSilinenSatisForm(TDM& dm, QWidget* parent = nullptr);

    QTableWidget* Liste = nullptr;
    QTableWidget* Satirlar = nullptr;
    QPushButton* KapatBtn = nullptr;

private:
    void satirlariGoster();

    TDM& m_dm;
    QList<GunSonu::SilinenKayit> m_liste;
};
