/*
 * Checks the pure helpers used at the till against tables of input and expected output, with no
 * database: EAN-13 check digits, in-store codes that carry a weight or a count, the lines a scale
 * sends over its serial link, and the text typed into the entry line. Each _data slot fills rows,
 * and QTest runs the slot of the same name once per row, reading each row with QFETCH. Enum
 * results are stored as int in the rows, because Kind and Action are not registered as meta-types.
 * No test depends on another or on shared state.
 */
#include "core/BarcodeLine.h"
#include "core/Ean13.h"
#include "core/InStoreBarcode.h"
#include "core/ScaleLine.h"
#include "core/SettingsSales.h"

#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using Kind = BarcodeLine::Entry::Kind;
using Action = InStoreBarcode::Resolution::Action;

class TestBarcodes : public QObject
{
    Q_OBJECT

private slots:
    void ean13CheckDigit_data();
    void ean13CheckDigit();
    void ean13Validation_data();
    void ean13Validation();

    void inStoreCode_data();
    void inStoreCode();
    void inStoreKeyAndPrefix();
    void countedPrefix();

    void scaleBuffer_data();
    void scaleBuffer();
    void scaleWeight_data();
    void scaleWeight();
    void scaleWeightSaleable_data();
    void scaleWeightSaleable();

    void entryLine_data();
    void entryLine();
};

// The expected digits follow the EAN-13 rule. For 869123456780, the digits in odd places sum to 37
// and those in even places to 22, giving 37 + 3×22 = 103, so the check digit is 10 − 3 = 7.
void TestBarcodes::ean13CheckDigit_data()
{
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<int>("check");
    QTest::newRow("own code") << u"869123456780"_s << 7;
    QTest::newRow("known product") << u"400638133393"_s << 1;
    QTest::newRow("sum a multiple of ten") << u"000000000000"_s << 0;
    // Wrong lengths and non-digits give −1, and withCheckDigit then returns an empty string.
    QTest::newRow("eleven digits") << u"86912345678"_s << -1;
    QTest::newRow("thirteen digits") << u"8691234567807"_s << -1;
    QTest::newRow("letter") << u"86912345678A"_s << -1;
}

void TestBarcodes::ean13CheckDigit()
{
    QFETCH(QString, twelve);
    QFETCH(int, check);
    QCOMPARE(Ean13::checkDigit(twelve), check);
    QCOMPARE(Ean13::withCheckDigit(twelve), check < 0 ? QString() : twelve + QString::number(check));
}

void TestBarcodes::ean13Validation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid own code") << u"8691234567807"_s << true;
    QTest::newRow("valid known product") << u"4006381333931"_s << true;
    QTest::newRow("wrong check digit") << u"8691234567808"_s << false;
    // The stored base code of an in-store product ends in 0, but its check digit would be 9 (8 +
    // 3×11 = 41), so it does not count as valid EAN-13.
    QTest::newRow("in-store code without check digit") << u"2701234000000"_s << false;
    QTest::newRow("too short") << u"869123456780"_s << false;
    QTest::newRow("blank inside") << u"869123 567807"_s << false;
}

void TestBarcodes::ean13Validation()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(Ean13::isValid(code), valid);
}

// The rows show the layout of an in-store code: a seven-character key, then characters 8 to 12 as
// the amount. For 2701234012508, 01250 grams is 1.25 kg. With ADET "29", 2900077000125 counts 12
// pieces; with no ADET, the same digits are read as 0.012 kg.
void TestBarcodes::inStoreCode_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("adet");
    QTest::addColumn<bool>("readsScale");
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("quantity");

    const int add = int(Action::Add);
    const int scale = int(Action::ReadScale);
    const int invalid = int(Action::Invalid);
    QTest::newRow("weighed 1,25 kg") << u"2701234012508"_s << QString() << false << add << 1.25;
    QTest::newRow("weighed with other counted prefix")
        << u"2701234012508"_s << u"29"_s << false << add << 1.25;
    QTest::newRow("counted 12 pieces") << u"2900077000125"_s << u"29"_s << false << add << 12.0;
    QTest::newRow("same code weighed without ADET")
        << u"2900077000125"_s << QString() << false << add << 0.012;
    QTest::newRow("28 weighed 12,345 kg") << u"2800001123459"_s << u"29"_s << false << add << 12.345;
    QTest::newRow("check digit not needed") << u"270123401250"_s << QString() << false << add << 1.25;
    // A base code of a product read from the scale asks for a scale reading instead of adding a
    // line. A label with a weight in it is added directly, even for a scale product.
    QTest::newRow("base code of a scale product") << u"2701234000000"_s << QString() << true << scale << 0.0;
    QTest::newRow("label of a scale product") << u"2701234012508"_s << QString() << true << add << 1.25;
    QTest::newRow("base code without scale") << u"2701234000000"_s << QString() << false << add << 0.0;
    QTest::newRow("letters in the weight") << u"27012340A2508"_s << QString() << false << invalid << 0.0;
    QTest::newRow("letters in the count") << u"29000770001X5"_s << u"29"_s << false << invalid << 0.0;
    // At least twelve characters are needed; the check digit is optional, as the twelve-character
    // row shows.
    QTest::newRow("too short for grams") << u"2701234012"_s << QString() << false << invalid << 0.0;
    QTest::newRow("key only") << u"2701234"_s << QString() << false << invalid << 0.0;
    QTest::newRow("short code of a scale product") << u"2701234"_s << QString() << true << invalid << 0.0;
}

void TestBarcodes::inStoreCode()
{
    QFETCH(QString, entry);
    QFETCH(QString, adet);
    QFETCH(bool, readsScale);
    QFETCH(int, action);
    QFETCH(double, quantity);

    const InStoreBarcode::Resolution r = InStoreBarcode::resolve(entry, adet, readsScale);
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.quantity, quantity);
    // Every row, invalid ones included, expects the key padded with six zeros as the code to look
    // up.
    QCOMPARE(r.lookupBarcode, entry.left(7) + u"000000"_s);
    QCOMPARE(r.error.isEmpty(), r.action != Action::Invalid);
    // An invalid result must name the entry that caused it.
    if (r.action == Action::Invalid) QVERIFY(r.error.contains(entry));
}

// The rows accept 27 and 29 as in-store prefixes and reject 26 and an ordinary 869 code. The
// product key is at most seven characters, with a trailing blank dropped.
void TestBarcodes::inStoreKeyAndPrefix()
{
    QVERIFY(InStoreBarcode::hasPrefix(u"2701234012508"_s));
    QVERIFY(InStoreBarcode::hasPrefix(u"29"_s));
    QVERIFY(!InStoreBarcode::hasPrefix(u"2601234012508"_s));
    QVERIFY(!InStoreBarcode::hasPrefix(u"8691234567807"_s));
    QCOMPARE(InStoreBarcode::productKey(u"2701234012508"_s), u"2701234"_s);
    QCOMPARE(InStoreBarcode::productKey(u"2701 "_s), u"2701"_s);
    // A code counts as pieces only when it starts with the ADET prefix; an empty ADET makes no
    // code counted.
    QVERIFY(!InStoreBarcode::isCounted(u"2900077000125"_s, QString()));
    QVERIFY(InStoreBarcode::isCounted(u"2900077000125"_s, u"29"_s));
}

// The counted-article prefix as the till applies it, with the ADET value the
// sales settings hold.
void TestBarcodes::countedPrefix()
{
    SalesSettings s; // no ADET: no prefix counts
    QVERIFY(!InStoreBarcode::isCounted(u"2900077000125"_s, s.adet));
    // An empty code is not counted either.
    QVERIFY(!InStoreBarcode::isCounted(QString(), s.adet));
    s.adet = u"28"_s;
    QVERIFY(InStoreBarcode::isCounted(u"2800077000125"_s, s.adet));
    QVERIFY(!InStoreBarcode::isCounted(u"2900077000125"_s, s.adet));
}

// The rows expect the second-to-last non-empty line as the last complete reading, since the last
// one may still be arriving. A reading is stable only when that line starts with a capital S.
void TestBarcodes::scaleBuffer_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<std::optional<QString>>("secondToLast");
    QTest::addColumn<std::optional<QString>>("stable");
    const std::optional<QString> none;

    QTest::newRow("stable then another line")
        << u"S 0.875kg\r\nS 0.875kg\r\n"_s << std::optional(u"S 0.875kg"_s) << std::optional(u"S 0.875kg"_s);
    QTest::newRow("stable line, last still arriving")
        << u"S   1.234kg\r\nS   1."_s << std::optional(u"S   1.234kg"_s) << std::optional(u"S   1.234kg"_s);
    QTest::newRow("unstable lines only")
        << u"U   1.230kg\r\nU   1.234kg\r\nU   1.2"_s << std::optional(u"U   1.234kg"_s) << none;
    QTest::newRow("unstable before the last")
        << u"S 1.000kg\nD 1.234kg\nS 1.234kg\n"_s << std::optional(u"D 1.234kg"_s) << none;
    QTest::newRow("single line") << u"S   1.234kg\r\n"_s << none << none;
    QTest::newRow("single line without break") << u"S   1.234kg"_s << none << none;
    QTest::newRow("nothing") << QString() << none << none;
    // A lone CR is not a line break yet, so a read that ends between CR and LF yields no complete
    // reading.
    QTest::newRow("line breaks split between reads") << u"S 2.500kg\r"_s << none << none;
    QTest::newRow("LF only") << u"S 2.500kg\nS 2.5"_s << std::optional(u"S 2.500kg"_s)
                             << std::optional(u"S 2.500kg"_s);
    QTest::newRow("lower-case s is not stable")
        << u"s 2.500kg\r\nx\r\n"_s << std::optional(u"s 2.500kg"_s) << none;
}

void TestBarcodes::scaleBuffer()
{
    QFETCH(QString, received);
    QFETCH(std::optional<QString>, secondToLast);
    QFETCH(std::optional<QString>, stable);
    QCOMPARE(ScaleLine::secondToLast(received), secondToLast);
    QCOMPARE(ScaleLine::stableLine(received), stable);
}

// The weight is the number after the leading status letter. Blanks, a kg unit in any case and a
// decimal comma are allowed. Text that is not a number, or that has two decimal points, gives no
// value.
void TestBarcodes::scaleWeight_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<double>>("weight");
    QTest::newRow("three blanks") << u"S   1.234kg"_s << std::optional(1.234);
    QTest::newRow("one blank") << u"S 0.875kg"_s << std::optional(0.875);
    QTest::newRow("no unit") << u"S 0.875"_s << std::optional(0.875);
    QTest::newRow("unit in capitals and blank") << u"  S  2.5 KG  "_s << std::optional(2.5);
    QTest::newRow("comma") << u"S 0,875kg"_s << std::optional(0.875);
    QTest::newRow("whole kilograms") << u"S 3kg"_s << std::optional(3.0);
    QTest::newRow("garbage") << u"S ab.cdkg"_s << std::optional<double>();
    QTest::newRow("two points") << u"S 1.2.3kg"_s << std::optional<double>();
    QTest::newRow("no number") << u"Skg"_s << std::optional<double>();
    QTest::newRow("letter only") << u"S"_s << std::optional<double>();
}

void TestBarcodes::scaleWeight()
{
    QFETCH(QString, line);
    QFETCH(std::optional<double>, weight);
    QCOMPARE(ScaleLine::weight(line), weight);
}

// Weights that are zero or negative are not saleable, while one gram is. Some upper bound lies
// between 999.999 kg and 99999999.999 kg.
void TestBarcodes::scaleWeightSaleable_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("saleable");
    QTest::newRow("usual") << u"S   1.500kg"_s << true;
    QTest::newRow("one gram") << u"S 0.001kg"_s << true;
    QTest::newRow("negative") << u"S  -1.500kg"_s << false;
    QTest::newRow("zero") << u"S   0.000kg"_s << false;
    QTest::newRow("beyond a shop scale") << u"S 99999999.999kg"_s << false;
    QTest::newRow("just below the bound") << u"S 999.999kg"_s << true;
}

void TestBarcodes::scaleWeightSaleable()
{
    QFETCH(QString, line);
    QFETCH(bool, saleable);
    const std::optional<double> kg = ScaleLine::weight(line);
    // Every row must parse, so only the saleable test itself can fail here.
    QVERIFY(kg);
    QCOMPARE(ScaleLine::saleable(*kg), saleable);
}

// Kinds of entry: a star followed by a code, or 16 digits, looks up a customer by code. M followed
// by digits looks up a customer by the end of the code. "n*barcode" sets a quantity. An in-store
// code typed without a star keeps its own kind.
void TestBarcodes::entryLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<double>("quantity");

    const int none = int(Kind::None);
    const int byCode = int(Kind::CustomerByCode);
    const int byEnd = int(Kind::CustomerByCodeEnd);
    const int inStore = int(Kind::InStoreCode);
    const int product = int(Kind::Product);
    const int invalid = int(Kind::InvalidQuantity);

    QTest::newRow("star alone") << u"*"_s << none << QString() << QString() << 1.0;
    QTest::newRow("customer code") << u"*C001"_s << byCode << u"C001"_s << QString() << 1.0;
    QTest::newRow("customer code with quote") << u" *O'NEIL "_s << byCode << u"O'NEIL"_s << QString() << 1.0;
    QTest::newRow("16 digits are a customer")
        << u"1234567890123456"_s << byCode << u"1234567890123456"_s << QString() << 1.0;
    // A star inside a 16-character text makes it a quantity and a barcode, not a customer code.
    QTest::newRow("16 characters with star")
        << u"2*34567890123456"_s << product << QString() << u"34567890123456"_s << 2.0;
    QTest::newRow("M alone") << u"M"_s << none << QString() << QString() << 1.0;
    QTest::newRow("code end") << u"M123"_s << byEnd << u"123"_s << QString() << 1.0;
    QTest::newRow("code end lower case") << u"m123"_s << byEnd << u"123"_s << QString() << 1.0;
    QTest::newRow("empty") << u"   "_s << none << QString() << QString() << 1.0;
    QTest::newRow("plain barcode trimmed")
        << u"  8691234567807 "_s << product << QString() << u"8691234567807"_s << 1.0;
    QTest::newRow("quantity") << u"5*8691234567807"_s << product << QString() << u"8691234567807"_s << 5.0;
    QTest::newRow("zero quantity") << u"0*8691234567807"_s << product << QString() << u"8691234567807"_s
                                   << 0.0;
    QTest::newRow("negative quantity")
        << u"-1*8691234567807"_s << product << QString() << u"8691234567807"_s << -1.0;
    // Only the first star splits the text, so the barcode keeps any later star.
    QTest::newRow("only first star splits") << u"3*12*34"_s << product << QString() << u"12*34"_s << 3.0;
    // The quantity must be a whole number that fits. Letters, a decimal comma or eleven digits
    // give InvalidQuantity, and the quantity stays 1.
    QTest::newRow("quantity not a number") << u"abc*123"_s << invalid << QString() << QString() << 1.0;
    QTest::newRow("decimal quantity") << u"1,5*123"_s << invalid << QString() << QString() << 1.0;
    QTest::newRow("quantity too large") << u"99999999999*123"_s << invalid << QString() << QString() << 1.0;
    QTest::newRow("weighed code") << u"2701234012508"_s << inStore << QString() << u"2701234012508"_s << 1.0;
    QTest::newRow("counted code") << u"29000770001"_s << inStore << QString() << u"29000770001"_s << 1.0;
    // With a quantity typed before it, an in-store code is treated as a plain product barcode.
    QTest::newRow("quantity before in-store code")
        << u"2*2701234012508"_s << product << QString() << u"2701234012508"_s << 2.0;
}

void TestBarcodes::entryLine()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, barcode);
    QFETCH(double, quantity);

    const BarcodeLine::Entry e = BarcodeLine::parse(text);
    QCOMPARE(int(e.kind), kind);
    QCOMPARE(e.code, code);
    QCOMPARE(e.barcode, barcode);
    QCOMPARE(e.quantity, quantity);
    // Only InvalidQuantity carries an error text.
    QCOMPARE(e.error.isEmpty(), e.kind != Kind::InvalidQuantity);
    if (e.kind == Kind::InStoreCode) QCOMPARE(e.key, e.barcode.left(7));
    // The pattern for a code-end lookup is "%" followed by the typed digits, a LIKE pattern that
    // matches codes ending in those digits.
    if (e.kind == Kind::CustomerByCodeEnd) QCOMPARE(e.likePattern(), u"%"_s + code);
}

QTEST_GUILESS_MAIN(TestBarcodes)
#include "tst_barcodes.moc"
