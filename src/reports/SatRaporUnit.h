#pragma once

#include "SatisListesi.h"

#include <QDialog>

class AltSerit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class SayfaliModel;
class TDM;

// "Satış Listesi Raporu": stored sales of a date range and kind, in date
// order, with the sum of their totals under "TOPLAM". Opens on every sale
// stored (goods received left out); "SÜZ" applies the range and kind. The
// list reads a page at a time as it is scrolled. Place and size are kept
// under "SATIŞ RAPORU".
class TSatRapor : public QDialog
{
    Q_OBJECT
public:
    explicit TSatRapor(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* BasTarihEd = nullptr;
    QLineEdit* BitTarihEd = nullptr;
    QComboBox* TuruCmb = nullptr;
    QPushButton* SuzBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTableView* Grid = nullptr;
    AltSerit* Alt = nullptr;

    SayfaliModel* model() const { return m_model; }
    // The footer sum as shown (" 1.234,50").
    QString toplamMetni() const;

    void suz();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool yukle(const SatisListesi::Filtre& f);

    TDM& m_dm;
    SayfaliModel* m_model;
    bool m_yuklendi = false;
};
