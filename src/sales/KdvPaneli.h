#pragma once

#include "core/SaleBasket.h"

#include <QGroupBox>
#include <QList>

class QGridLayout;
class QLabel;

// The VAT panel of the sales window: one row per rate of the breakdown
// (" Kdv %20" with its base "Matrah", value label Kdv20MatrahLbl, and its
// VAT, Kdv20Lbl), then " Satış Toplam" (SatisToplamLbl) and " Kdv Tutarı"
// (KdvToplamLbl). The rows follow the rates of the totals shown: every rate
// of the rate table and every rate on a basket line.
class KdvPaneli : public QGroupBox
{
    Q_OBJECT
public:
    explicit KdvPaneli(QWidget* parent = nullptr);

    // Shows the figures of a totals refresh; rows are added or removed when
    // its rates differ from those shown.
    void goster(const SaleBasket::Totals& t);
    const QList<int>& oranlar() const { return m_oranlar; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void satirlariKur(const QList<int>& oranlar);
    // A figure wider than its label (a large basket) is shown in a smaller
    // face, so that it is shown whole and never widens the window.
    static void sigdir(QLabel* l);
    void yaz(QLabel* l, const QString& metin);

    QGridLayout* m_izgara;
    QList<int> m_oranlar;
    QList<QWidget*> m_oranSatirlari; // captions and value labels of the rate rows
    QList<QLabel*> m_matrah;         // per rate of m_oranlar
    QList<QLabel*> m_kdv;
    QLabel* m_satisToplam;
    QLabel* m_kdvToplam;
    // The figures the labels show now: a scan changes one rate's figures,
    // and only labels whose figure changed are formatted and set again.
    QList<SaleBasket::VatFigure> m_gosterilen;
    double m_gosterilenSatis = -1;
    double m_gosterilenKdv = -1;
    QLabel* m_satisBaslik;
    QLabel* m_kdvBaslik;
};
