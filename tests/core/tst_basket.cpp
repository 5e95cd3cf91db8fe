/*
 * Unit tests for SaleBasket and Discount::discountedPrice. Each test builds a basket through
 * addProduct, appendStored and the editing and moving calls, then checks the lines, the current
 * row, or the Totals that refreshTotals returns. The product helper supplies the stock fields that
 * a line copies, and quantities reads back each line's MIKTAR in row order. The default locale is
 * set to Turkish before any test runs, so the expected texts use a decimal comma and point
 * grouping, for example "1.449,00".
 */
#include "core/Discount.h"
#include "core/SaleBasket.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a stock record whose barcode and name both end in the id. By default the purchase price
// is 0 and the VAT rate is 18, so a test only passes the fields it checks.
SaleBasket::Product product(qint32 id, double sale, double purchase = 0, qint32 kdv = 18)
{
    SaleBasket::Product p;
    p.STOK_ID = id;
    p.BARKOD = u"869000000%1"_s.arg(id);
    p.STOK_ADI = u"ÜRÜN %1"_s.arg(id);
    p.SATIS_FIYATI = sale;
    p.ALIS_FIYATI = purchase;
    p.KDV = kdv;
    return p;
}

QList<double> quantities(const SaleBasket& basket)
{
    QList<double> out;
    for (const SaleBasket::Line& l : basket.lines())
        out.append(l.MIKTAR);
    return out;
}

} // namespace

class TestBasket : public QObject
{
    Q_OBJECT

private slots:
    // Every expected text below depends on this locale for its decimal comma and its thousands
    // points.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void mergeOrAppend_data();
    void mergeOrAppend();
    void mergeCountsOnceOnSeveralLines();
    void newLineTakesPriceOfMode();
    void editingKeepsAmount();
    void deleteAndMove();

    void totals_data();
    void totals();
    void ratesOfTheTableAndTheLines_data();
    void ratesOfTheTableAndTheLines();
    void emptyBasketTotals();
    void zeroTotalKeepsCurrentLine();
    void recalledAmountStands();

    void discountRounding_data();
    void discountRounding();
    void discountOnBasket();
};

void TestBasket::mergeOrAppend_data()
{
    QTest::addColumn<bool>("separate");
    QTest::addColumn<QList<qint32>>("scans");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("same product merges") << false << QList<qint32>{7, 7} << QList<double>{2};
    QTest::newRow("separate lines") << true << QList<qint32>{7, 7} << QList<double>{1, 1};
    // Scans 7, 8, 7 without separate lines give {2, 1}: the second 7 raises row 0 instead of
    // appending a third row.
    QTest::newRow("merge into an earlier line") << false << QList<qint32>{7, 8, 7} << QList<double>{2, 1};
}

void TestBasket::mergeOrAppend()
{
    QFETCH(bool, separate);
    QFETCH(QList<qint32>, scans);
    QFETCH(QList<double>, expected);

    SaleBasket basket;
    for (qint32 id : scans) {
        basket.addProduct(product(id, 4.0), 1, PriceMode::Satis, separate);
        // The current row is expected to be the last row after every scan, even when the scan
        // merged into an earlier row, as in the 7, 8, 7 case.
        QCOMPARE(basket.currentRow(), basket.count() - 1);
    }
    QCOMPARE(quantities(basket), expected);
    for (const SaleBasket::Line& l : basket.lines())
        QCOMPARE(l.TUTAR, l.MIKTAR * 4.0);
}

void TestBasket::mergeCountsOnceOnSeveralLines()
{
    // Two lines of one product (entered with separate lines on); with the
    // setting off again, one more scan adds one piece, not one per line.
    SaleBasket basket;
    basket.addProduct(product(7, 4.0), 1, PriceMode::Satis, true);
    basket.addProduct(product(7, 4.0), 1, PriceMode::Satis, true);
    basket.addProduct(product(7, 4.0), 1, PriceMode::Satis, false);
    // The third scan adds to row 0 only, so the quantities are {2, 1} and the total is 3 × 4,00 =
    // 12,00.
    QCOMPARE(quantities(basket), (QList<double>{2, 1}));
    QCOMPARE(basket.refreshTotals().grandTotalText(), u"12,00"_s);
}

void TestBasket::newLineTakesPriceOfMode()
{
    SaleBasket basket;
    basket.addProduct(product(1, 10.0, 6.0), 1, PriceMode::Satis, false);
    // A merged line keeps its price; a new line takes the mode's price.
    basket.addProduct(product(1, 10.0, 6.0), -1, PriceMode::Alis, false);
    basket.addProduct(product(2, 20.0, 15.0, 8), 3, PriceMode::Alis, false);

    QCOMPARE(basket.count(), 2);
    const SaleBasket::Line& first = basket.line(0);
    // The merged line's quantity of 1 + (−1) = 0 makes its amount 0, while its price stays at the
    // sale price of 10.
    QCOMPARE(first.MIKTAR, 0.0);
    QCOMPARE(first.FIYAT, 10.0);
    QCOMPARE(first.TUTAR, 0.0);
    const SaleBasket::Line& second = basket.line(1);
    QCOMPARE(second.STOK_ID, 2);
    QCOMPARE(second.BARKOD, u"8690000002"_s);
    QCOMPARE(second.URUN_ADI, u"ÜRÜN 2"_s);
    // In purchase mode the new line takes ALIS_FIYATI (15) as its price, so 3 pieces give an
    // amount of 45.
    QCOMPARE(second.FIYAT, 15.0);
    QCOMPARE(second.ALIS_FIYAT, 15.0);
    QCOMPARE(second.KDV, 8);
    QCOMPARE(second.TUTAR, 45.0);
}

void TestBasket::editingKeepsAmount()
{
    SaleBasket basket;
    basket.addProduct(product(1, 4.0), 1, PriceMode::Satis, false);
    basket.setQuantity(0, 2.5);
    // Each edit recomputes the amount: 2.5 × 4.0 = 10, then 2.5 × 3.2 = 8, then 0 × 3.2 = 0.
    QCOMPARE(basket.line(0).TUTAR, 10.0);
    basket.setPrice(0, 3.2);
    QCOMPARE(basket.line(0).TUTAR, 2.5 * 3.2);
    basket.setQuantity(0, 0);
    QCOMPARE(basket.line(0).TUTAR, 0.0);
    QCOMPARE(basket.refreshTotals().grandTotal, 0.0);
}

void TestBasket::deleteAndMove()
{
    SaleBasket basket;
    // On an empty basket, removing and moving both report false and the current row is −1.
    QVERIFY(!basket.removeCurrent());
    QVERIFY(!basket.moveNext());
    QCOMPARE(basket.currentRow(), -1);
    for (qint32 id : {1, 2, 3})
        basket.addProduct(product(id, id), 1, PriceMode::Satis, false);

    // After three additions the current row is 2, the last row, so moving forward fails. Moving
    // back twice reaches row 0, and a third step back fails.
    QVERIFY(!basket.moveNext());
    QVERIFY(basket.movePrevious());
    QVERIFY(basket.movePrevious());
    QVERIFY(!basket.movePrevious());
    QCOMPARE(basket.currentRow(), 0);
    QVERIFY(basket.moveNext());

    QVERIFY(basket.removeCurrent());
    QCOMPARE(basket.count(), 2);
    QCOMPARE(basket.line(1).STOK_ID, 3);
    // Removing row 1 (id 2) shifts id 3 up into row 1, and the current row stays at index 1.
    // Removing again at the last row moves the current row back to 0, and removing the only
    // remaining row leaves −1.
    QCOMPARE(basket.currentRow(), 1);
    QVERIFY(basket.removeCurrent());
    QCOMPARE(basket.currentRow(), 0);
    QVERIFY(basket.removeCurrent());
    QCOMPARE(basket.currentRow(), -1);
    QVERIFY(basket.isEmpty());
}

void TestBasket::totals_data()
{
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<QString>("grand");
    QTest::addColumn<QStringList>("bases"); // rates 0, 1, 8, 18
    QTest::addColumn<QStringList>("vats");  // rates 0, 1, 8, 18
    QTest::addColumn<QString>("salesTotal");
    QTest::addColumn<QString>("vatTotal");

    // Every label text ends in a space, while grandTotalText does not, as the expected strings
    // show.
    const QString zero = u"0,00 "_s;
    QTest::newRow("18 %") << QList<double>{118} << QList<int>{18} << u"118,00"_s
                          << QStringList{zero, zero, zero, u"118,00 "_s}
                          << QStringList{zero, zero, zero, u"18,00 "_s} << u"118,00 "_s << u"18,00 "_s;
    // A rate in force since 2023 that the rate table lacks is still listed
    // from its line, and counted in both totals.
    QTest::newRow("rate 10 listed from its line")
        << QList<double>{50} << QList<int>{10} << u"50,00"_s << QStringList{zero, zero, zero, zero}
        << QStringList{zero, zero, zero, zero} << u"50,00 "_s << u"4,55 "_s;
    // The VAT total is 0 + 1 + 8 + 180 + 50 − 50/1.10 ≈ 193.545, shown as 193,55. Rate 10 has no
    // column in the four-rate table, yet it is still counted in both totals.
    QTest::newRow("every rate") << QList<double>{10, 101, 108, 1180, 50} << QList<int>{0, 1, 8, 18, 10}
                                << u"1.449,00"_s
                                << QStringList{u"10,00 "_s, u"101,00 "_s, u"108,00 "_s, u"1.180,00 "_s}
                                << QStringList{zero, u"1,00 "_s, u"8,00 "_s, u"180,00 "_s} << u"1.449,00 "_s
                                << u"193,55 "_s;
    // Two separate lines of 10 at 18 % give a VAT of 20 − 20/1.18 ≈ 3.051. Only the display rounds
    // this to 3,05. The base column shows the gross 20,00, not the net amount.
    QTest::newRow("vat rounded for display")
        << QList<double>{10, 10} << QList<int>{18, 18} << u"20,00"_s
        << QStringList{zero, zero, zero, u"20,00 "_s} << QStringList{zero, zero, zero, u"3,05 "_s}
        << u"20,00 "_s << u"3,05 "_s;
    // The −59 line at 8 % carries a VAT of −59 + 59/1.08 ≈ −4.37, so the VAT total is 18 − 4.37 =
    // 13.63.
    QTest::newRow("negative line") << QList<double>{118, -59} << QList<int>{18, 8} << u"59,00"_s
                                   << QStringList{zero, zero, u"-59,00 "_s, u"118,00 "_s}
                                   << QStringList{zero, zero, u"-4,37 "_s, u"18,00 "_s} << u"59,00 "_s
                                   << u"13,63 "_s;
}

void TestBasket::totals()
{
    QFETCH(QList<double>, amounts);
    QFETCH(QList<int>, rates);
    QFETCH(QString, grand);
    QFETCH(QStringList, bases);
    QFETCH(QStringList, vats);
    QFETCH(QString, salesTotal);
    QFETCH(QString, vatTotal);

    SaleBasket basket;
    for (qsizetype i = 0; i < amounts.size(); ++i)
        basket.addProduct(product(qint32(i + 1), amounts.at(i), 0, rates.at(i)), 1, PriceMode::Satis, false);
    // The current row is moved to 0 here so that the check at the end shows refreshTotals moving
    // it back to the last row when the grand total is not zero.
    basket.setCurrentRow(0);

    const SaleBasket::Totals t = basket.refreshTotals();
    QCOMPARE(t.grandTotalText(), grand);
    QCOMPARE(basket.grandTotal(), t.grandTotal);
    QCOMPARE(basket.currentRow(), basket.count() - 1);
    // Every rate used by a line must appear in rates(), whether or not it is in vatRates.
    for (int rate : rates)
        QVERIFY(t.rates().contains(rate));
    // The bases and vats columns hold one entry for each entry of vatRates, in the same order (0,
    // 1, 8, 18 per the column comments).
    for (std::size_t i = 0; i < SaleBasket::vatRates.size(); ++i) {
        const int rate = SaleBasket::vatRates[i];
        QCOMPARE(t.baseText(rate), bases.at(qsizetype(i)));
        QCOMPARE(t.vatText(rate), vats.at(qsizetype(i)));
    }
    QCOMPARE(t.salesTotalText(), salesTotal);
    QCOMPARE(t.vatTotalText(), vatTotal);
}

void TestBasket::ratesOfTheTableAndTheLines_data()
{
    QTest::addColumn<QList<int>>("table");
    QTest::addColumn<QList<int>>("lineRates");
    QTest::addColumn<QList<int>>("listed");
    QTest::newRow("new database") << QList<int>{0, 1, 8, 10, 18, 20} << QList<int>{20, 10}
                                  << QList<int>{0, 1, 8, 10, 18, 20};
    QTest::newRow("old table, new goods")
        << QList<int>{0, 1, 8, 18} << QList<int>{20} << QList<int>{0, 1, 8, 18, 20};
    QTest::newRow("new table, stored sale at 18")
        << QList<int>{0, 1, 10, 20} << QList<int>{18} << QList<int>{0, 1, 10, 18, 20};
    // With an empty table, only the rates the lines use are listed.
    QTest::newRow("no table") << QList<int>{} << QList<int>{5} << QList<int>{5};
}

void TestBasket::ratesOfTheTableAndTheLines()
{
    QFETCH(QList<int>, table);
    QFETCH(QList<int>, lineRates);
    QFETCH(QList<int>, listed);
    SaleBasket basket;
    basket.setVatRates(table);
    for (qsizetype i = 0; i < lineRates.size(); ++i)
        basket.addProduct(product(qint32(i + 1), 110, 0, lineRates.at(i)), 1, PriceMode::Satis, false);
    const SaleBasket::Totals t = basket.refreshTotals();
    QCOMPARE(t.rates(), listed);
    // Every line counts: the sales total is the grand total.
    QCOMPARE(t.salesTotalText(), SaleBasket::Totals::labelText(t.grandTotal));
    // The receipt's breakdown is the same computation over the lines only.
    const QList<SaleBasket::VatFigure> lines = SaleBasket::vatBreakdown(basket.lines(), {});
    for (const SaleBasket::VatFigure& f : lines) {
        QVERIFY(lineRates.contains(f.rate));
        // figure(rate) is dereferenced without a check, because every line rate is expected to be
        // among the listed rates.
        QCOMPARE(f.vat, t.figure(f.rate)->vat);
    }
}

void TestBasket::emptyBasketTotals()
{
    SaleBasket basket;
    const SaleBasket::Totals t = basket.refreshTotals();
    QCOMPARE(t.grandTotalText(), u"0,00"_s);
    // Even with no lines, every rate in vatRates gets a zero base and a zero VAT text.
    for (int rate : SaleBasket::vatRates) {
        QCOMPARE(t.baseText(rate), u"0,00 "_s);
        QCOMPARE(t.vatText(rate), u"0,00 "_s);
    }
    QCOMPARE(t.salesTotalText(), u"0,00 "_s);
    QCOMPARE(t.vatTotalText(), u"0,00 "_s);
    QCOMPARE(basket.currentRow(), -1);
    QCOMPARE(SaleBasket::baseCaption(18), u" Kdv %18 Matrah"_s);
    QCOMPARE(SaleBasket::vatCaption(0), u" Kdv %0"_s);
}

void TestBasket::zeroTotalKeepsCurrentLine()
{
    SaleBasket basket;
    basket.addProduct(product(1, 0.0), 1, PriceMode::Satis, false);
    basket.addProduct(product(2, 0.0), 1, PriceMode::Satis, false);
    basket.setCurrentRow(0);
    const SaleBasket::Totals t = basket.refreshTotals();
    // Unlike the totals test, a zero grand total leaves the current row where setCurrentRow put
    // it.
    QCOMPARE(basket.currentRow(), 0);
    QCOMPARE(t.grandTotal, 0.0);
    QCOMPARE(t.baseText(18), u"0,00 "_s);
}

void TestBasket::recalledAmountStands()
{
    SaleBasket basket;
    SaleBasket::Line stored;
    stored.STOK_ID = 5;
    stored.MIKTAR = 3;
    stored.FIYAT = 3.33;
    stored.TUTAR = 10; // the stored amount, not 3 x 3,33
    stored.KDV = 8;
    basket.appendStored(stored);
    // appendStored keeps the stored TUTAR of 10 rather than recomputing 3 × 3.33 = 9.99, and the
    // grand total follows that stored amount.
    QCOMPARE(basket.line(0).TUTAR, 10.0);
    QCOMPARE(basket.refreshTotals().grandTotalText(), u"10,00"_s);
}

void TestBasket::discountRounding_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("kurus");
    QTest::addColumn<double>("expected");
    // The kurus column is the number of decimals. The expected values show ties rounded to even:
    // 0.25 × 50 % = 0.125 → 0.12 and 0.375 → 0.38. Other values round to nearest: 3.33 × 0.875 =
    // 2.91375 → 2.91.
    QTest::newRow("tie to even, down") << 0.25 << 50.0 << 2 << 0.12;
    QTest::newRow("tie to even, up") << 0.75 << 50.0 << 2 << 0.38;
    QTest::newRow("ten percent") << 10.0 << 10.0 << 2 << 9.0;
    QTest::newRow("three decimals") << 1.999 << 15.0 << 3 << 1.699;
    QTest::newRow("not a tie") << 3.33 << 12.5 << 2 << 2.91;
    // A rate above 100 % is not clamped: 10 × (1 − 1.5) = −5.
    QTest::newRow("above 100 %") << 10.0 << 150.0 << 2 << -5.0;
}

void TestBasket::discountRounding()
{
    QFETCH(double, price);
    QFETCH(double, rate);
    QFETCH(int, kurus);
    QFETCH(double, expected);
    QCOMPARE(Discount::discountedPrice(price, rate, kurus), expected);
}

void TestBasket::discountOnBasket()
{
    SaleBasket basket;
    basket.addProduct(product(1, 10.0), 2, PriceMode::Satis, false);
    basket.addProduct(product(2, 0.0), 1, PriceMode::Satis, false);
    basket.addProduct(product(3, -4.0), 1, PriceMode::Satis, false);
    // A rate of 0 leaves prices unchanged. At 10 %, the price 10 becomes 9 and the amount becomes
    // 2 × 9 = 18, while the zero-price line and the negative-price line keep their prices.
    basket.applyDiscount(0, 2);
    QCOMPARE(basket.line(0).FIYAT, 10.0);
    basket.applyDiscount(10, 2);
    QCOMPARE(basket.line(0).FIYAT, 9.0);
    QCOMPARE(basket.line(0).TUTAR, 18.0);
    QCOMPARE(basket.line(1).FIYAT, 0.0);
    QCOMPARE(basket.line(2).FIYAT, -4.0);
    // A second discount works on the discounted prices.
    basket.applyDiscount(10, 2);
    // The second 10 % works from the new price of 9, giving 8.1 rather than 8.
    QCOMPARE(basket.line(0).FIYAT, 8.1);
}

QTEST_GUILESS_MAIN(TestBasket)
#include "tst_basket.moc"
