#pragma once

#include "data/Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDM;

// "Satış Özeti" (heading "Özet Rapor"): for a date range, the money
// collected and paid out through the accounts, the sales by kind and the
// goods received, as one table of figures; below it the returns of each
// kind, their total and the sales net of them. Nothing is computed until
// "ÖZETLE". A fixed-size window centred on its parent.
class TSatOzetForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSatOzetForm(TDM& dm, QWidget* parent = nullptr);

    // The returns' rows follow the sales' own, their figures under "Satış".
    enum Satir {
        Nakit,
        KrediKarti,
        Veresiye,
        ParcaTah,
        Toplam,
        NakitIade,
        KartIade,
        VeresiyeIade,
        ParcaIade,
        IadeToplam,
        NetSatis,
        SatirSayisi
    };
    enum Sutun { Tahsilat, Odeme, Satis, Alis };

    QLineEdit* BasTarihEd = nullptr;
    QLineEdit* BitTarihEd = nullptr;
    QPushButton* OzetleBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTableWidget* OzetGrid = nullptr;

    // The text of a cell as shown.
    QString hucre(int satir, int sutun) const;
    // Whether a cell is one that is always 0 (shown in grey).
    bool sabitSifir(int satir, int sutun) const;

    void ozetle();

private:
    void yaz(int satir, int sutun, double deger);

    TDM& m_dm;
    Query OzetQR;
};
