/*
 * Holds the sale's lines and a current-row index, and turns the lines into the totals the sales
 * window shows. Edits recompute the touched line's TUTAR at once, but the grand total and VAT
 * figures change only in refreshTotals(), which also stores what grandTotal() returns.
 * vatBreakdown() is static, so any line list can be broken down without a basket.
 */
#include "core/SaleBasket.h"

#include "core/Discount.h"
#include "core/TurkishNumber.h"

#include <QMap>

// Linear search; null when the rate is absent, which baseText() and vatText() show as 0.
const SaleBasket::VatFigure* SaleBasket::Totals::figure(int rate) const
{
    for (const VatFigure& f : figures) {
        if (f.rate == rate) return &f;
    }
    return nullptr;
}

QList<int> SaleBasket::Totals::rates() const
{
    QList<int> out;
    for (const VatFigure& f : figures)
        out << f.rate;
    return out;
}

QString SaleBasket::Totals::grandTotalText() const
{
    return TurkishNumber::amount(grandTotal);
}

QString SaleBasket::Totals::labelText(double value)
{
    return TurkishNumber::amount(value) + QLatin1Char(' ');
}

QString SaleBasket::Totals::baseText(int rate) const
{
    const VatFigure* f = figure(rate);
    return labelText(f ? f->base : 0.0);
}

QString SaleBasket::Totals::vatText(int rate) const
{
    const VatFigure* f = figure(rate);
    return labelText(f ? f->vat : 0.0);
}

QString SaleBasket::Totals::salesTotalText() const
{
    return labelText(salesTotal);
}

QString SaleBasket::Totals::vatTotalText() const
{
    return labelText(vatTotal);
}

QString SaleBasket::baseCaption(int rate)
{
    return QStringLiteral(" Kdv %") + QString::number(rate) + QStringLiteral(" Matrah");
}

QString SaleBasket::vatCaption(int rate)
{
    return QStringLiteral(" Kdv %") + QString::number(rate);
}

void SaleBasket::setCurrentRow(int row)
{
    // Out-of-range rows, including any row on an empty basket, are ignored and leave the current
    // line as it was.
    if (row >= 0 && row < count()) m_current = row;
}

bool SaleBasket::moveNext()
{
    if (m_current < 0 || m_current + 1 >= count()) return false;
    ++m_current;
    return true;
}

bool SaleBasket::movePrevious()
{
    if (m_current <= 0) return false;
    --m_current;
    return true;
}

void SaleBasket::addProduct(const Product& product, double quantity, PriceMode mode, bool separateLines)
{
    if (!separateLines) {
        // Only the first line of the product takes the quantity: a basket
        // that holds the product on several lines (entered while separate
        // lines were on) must not count one scan on each of them.
        for (int row = 0; row < count(); ++row) {
            if (m_lines.at(row).STOK_ID == product.STOK_ID) {
                setQuantity(row, m_lines.at(row).MIKTAR + quantity);
                // The matched row is not made current; the last line is, as for a new line.
                m_current = count() - 1;
                return;
            }
        }
    }
    Line line;
    line.STOK_ID = product.STOK_ID;
    line.BARKOD = product.BARKOD;
    line.URUN_ADI = product.STOK_ADI;
    line.MIKTAR = quantity;
    // Only a new line takes its price from the mode; ALIS_FIYAT always keeps the purchase price,
    // whatever FIYAT is.
    line.FIYAT = mode == PriceMode::Alis ? product.ALIS_FIYATI : product.SATIS_FIYATI;
    line.ALIS_FIYAT = product.ALIS_FIYATI;
    line.KDV = product.KDV;
    line.TUTAR = line.FIYAT * line.MIKTAR;
    m_lines.append(line);
    m_current = count() - 1;
}

void SaleBasket::appendStored(const Line& line)
{
    m_lines.append(line);
    m_current = count() - 1;
}

bool SaleBasket::removeCurrent()
{
    if (m_current < 0) return false;
    m_lines.removeAt(m_current);
    // The following line slides into the removed index; only past the end does the index step
    // back, reaching -1 once the basket is empty.
    if (m_current >= count()) m_current = count() - 1;
    return true;
}

void SaleBasket::setQuantity(int row, double quantity)
{
    Line& line = m_lines[row];
    line.MIKTAR = quantity;
    line.TUTAR = line.MIKTAR * line.FIYAT;
}

void SaleBasket::setPrice(int row, double price)
{
    Line& line = m_lines[row];
    line.FIYAT = price;
    line.TUTAR = line.MIKTAR * line.FIYAT;
}

void SaleBasket::applyDiscount(double rate, int kurus)
{
    // Written as !(rate > 0) so that a NaN rate is ignored too.
    if (!(rate > 0)) return;
    for (int row = 0; row < count(); ++row) {
        const double price = m_lines.at(row).FIYAT;
        if (price > 0) setPrice(row, Discount::discountedPrice(price, rate, kurus));
    }
}

void SaleBasket::clear()
{
    m_lines.clear();
    m_current = -1;
}

QList<SaleBasket::VatFigure> SaleBasket::vatBreakdown(const QList<Line>& lines, const QList<int>& listed)
{
    QMap<int, VatFigure> byRate;
    // Seeding the listed rates first makes them appear even with no line at that rate; QMap keeps
    // its keys sorted, which gives the lowest-first order of the result.
    for (int rate : listed)
        byRate.insert(rate, VatFigure{rate, 0, 0});
    for (const Line& line : lines) {
        // operator[] adds a rate that was not listed, e.g. a 20% line with listed {0,1,8,18}, as a
        // zero figure, so its rate has to be set here.
        VatFigure& f = byRate[line.KDV];
        f.rate = line.KDV;
        // The VAT contained in a VAT-inclusive amount, worked out in extended
        // precision and then added to the double total.
        const long double amount = line.TUTAR;
        f.base = static_cast<double>(f.base + amount);
        if (line.KDV != 0) {
            // Example: a 118 line at 18% gives divisor 1.18, 118 / 1.18 = 100, VAT 18; at rate 0
            // the VAT stays 0 and the whole amount is base.
            const long double divisor = (100.0L + line.KDV) / 100.0L;
            f.vat = static_cast<double>(f.vat + (amount - amount / divisor));
        }
    }
    return byRate.values();
}

void SaleBasket::setVatRates(const QList<int>& rates)
{
    m_rates = rates;
}

SaleBasket::Totals SaleBasket::refreshTotals()
{
    Totals t;
    double sum = 0;
    for (const Line& line : std::as_const(m_lines))
        sum += line.TUTAR;
    t.grandTotal = sum;
    m_grandTotal = sum;

    // Compared exactly: a basket whose amounts cancel to 0, as well as an empty one, takes the
    // zero branch and keeps the current row.
    if (t.grandTotal != 0) {
        t.figures = vatBreakdown(m_lines, m_rates);
        m_current = count() - 1;
    } else {
        // Nothing to break down; the rates still show, each at 0.
        for (const VatFigure& f : vatBreakdown(m_lines, m_rates))
            t.figures.append(VatFigure{f.rate, 0, 0});
    }

    long double salesTotal = 0;
    long double vatTotal = 0;
    for (const VatFigure& f : std::as_const(t.figures)) {
        salesTotal += f.base;
        vatTotal += f.vat;
    }
    t.salesTotal = static_cast<double>(salesTotal);
    t.vatTotal = static_cast<double>(vatTotal);
    return t;
}
