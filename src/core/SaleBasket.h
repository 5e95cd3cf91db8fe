#pragma once

#include "core/PriceMode.h"

#include <QList>
#include <QString>
#include <array>

// The basket of the sale being entered (Mdata): lines in the order they were
// added, each with its VAT-inclusive unit price and amount, and a current line
// that the line editing acts on. Nothing here reaches the database; checkout
// walks the lines and posts them.
class SaleBasket
{
public:
    // One basket line. TUTAR = MIKTAR x FIYAT, kept by the basket whenever it
    // assigns MIKTAR or FIYAT; a recalled sale's stored amount stands as loaded.
    // The figures stay double on purpose: a line amount is the unrounded
    // product (1,255 kg x 489,90 = 614,8245, a price with up to seven
    // decimals times a quantity with three gives more than four), the totals
    // add those unrounded products, and only the displays round. The amounts
    // become Money where the sale is stored (SatisKaydi) and the payment is
    // compared (Money::kurusOf).
    struct Line
    {
        QString BARKOD;   // the product's own barcode, not the scanned text
        QString URUN_ADI; // STOK.STOK_ADI
        double MIKTAR = 0;
        double FIYAT = 0; // VAT included
        double TUTAR = 0; // VAT included
        double ALIS_FIYAT = 0;
        qint32 STOK_ID = 0;
        qint32 KDV = 0; // whole percent
    };

    // The product row (from STOK) that a barcode or button adds.
    struct Product
    {
        qint32 STOK_ID = 0;
        QString BARKOD;
        QString STOK_ADI;
        double SATIS_FIYATI = 0;
        double ALIS_FIYATI = 0;
        qint32 KDV = 0;
    };

    // The figures of one VAT rate: its base ("Matrah") is the VAT-inclusive sum
    // of the line amounts at that rate, its VAT what that sum contains.
    struct VatFigure
    {
        int rate = 0;
        double base = 0;
        double vat = 0;
    };

    // The result of a totals refresh: the big total and the VAT panel.
    struct Totals
    {
        double grandTotal = 0;    // sum of TUTAR over every line
        QList<VatFigure> figures; // one per rate of the breakdown, lowest rate first
        double salesTotal = 0;    // "Satış Toplam": the bases added up
        double vatTotal = 0;      // "Kdv Tutarı": the VAT figures added up

        const VatFigure* figure(int rate) const;
        // The rates of the breakdown, lowest first.
        QList<int> rates() const;
        // The big total display: "1.234,50".
        QString grandTotalText() const;
        // The VAT panel's value labels: two decimals and a trailing blank
        // ("118,00 "); "0,00 " for a rate that is not in the breakdown.
        QString baseText(int rate) const;
        QString vatText(int rate) const;
        QString salesTotalText() const;
        QString vatTotalText() const;
        static QString labelText(double value);
    };

    // The rates a breakdown lists when no rate table was given (setVatRates):
    // those of older databases. Rates in force since July 2023 (10, 20) come
    // from the rate table, and any rate found on a line is listed as well.
    static constexpr std::array<int, 4> vatRates{0, 1, 8, 18};
    // Captions of the VAT panel for a rate: " Kdv %18 Matrah" and " Kdv %18".
    static QString baseCaption(int rate);
    static QString vatCaption(int rate);

    // The one VAT computation of the program, for the sales window's panel and
    // for the receipt: one figure for every rate in `listed` and every rate
    // that occurs on a line, lowest rate first. A rate's base is the sum of
    // its VAT-inclusive line amounts; its VAT is amount - amount / (1 + rate
    // / 100), worked out in extended precision per line and added up in
    // double precision.
    static QList<VatFigure> vatBreakdown(const QList<Line>& lines, const QList<int>& listed);

    // The rates the breakdown always lists (the VAT rate table, KDV_TANIM).
    void setVatRates(const QList<int>& rates);

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QList<Line>& lines() const { return m_lines; }
    const Line& line(int row) const { return m_lines.at(row); }

    // The line the editing acts on; -1 only when the basket is empty.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // Down and Up in the barcode line; no wrap-around. False at either end.
    bool moveNext();
    bool movePrevious();

    // Adds `quantity` of a product. Unless `separateLines` (the AYRI setting)
    // is on, a line already holding the product gets the quantity added and
    // keeps its price; otherwise a new line is appended, priced by `mode`.
    // Afterwards the last line is the current one.
    void addProduct(const Product& product, double quantity, PriceMode mode, bool separateLines);
    // Appends a line of a recalled sale as stored, its TUTAR included.
    void appendStored(const Line& line);

    // Removes the current line; the next one (or the previous one at the end)
    // becomes current. False on an empty basket.
    bool removeCurrent();
    // MIKTAR or FIYAT of a line; TUTAR follows at once. Any value is taken.
    void setQuantity(int row, double quantity);
    void setPrice(int row, double price);
    // Percentage discount on every line priced above 0, each new price rounded
    // to `kurus` decimals; nothing for a rate of 0 or less.
    void applyDiscount(double rate, int kurus);
    void clear();

    // The arithmetic of the totals refresh (ToplamGuncelle). When the grand
    // total is not exactly 0 the lines are walked for the VAT breakdown and
    // the last line becomes current; at 0 the breakdown is all 0 and the
    // current line stays where it was.
    Totals refreshTotals();
    // The grand total as of the last refresh: what checkout takes.
    double grandTotal() const { return m_grandTotal; }

private:
    QList<Line> m_lines;
    int m_current = -1;
    double m_grandTotal = 0;
    QList<int> m_rates{vatRates.begin(), vatRates.end()};
};
