/*
 * Unit tests for the Turkish text, date and number helpers and for AppVersion. These cover
 * upper-casing with Turkish dotted and dotless i, day-first date parsing and printing, and fixed,
 * price and quantity number formats. They also cover lenient number parsing that accepts either a
 * comma or a point as the decimal mark, the Windows-1254 code page check and its message, and
 * version normalisation. The default locale is set to Turkish before any test runs.
 */
#include "core/AppVersion.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "core/TurkishText.h"

#include <QLocale>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

class TestCoreText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void upperCase_data();
    void upperCase();
    void upperCaseOfCharacter();

    void dateCheck_data();
    void dateCheck();
    void dateText();

    void fixedFormats_data();
    void fixedFormats();
    void turkishCodePage_data();
    void turkishCodePage();
    void quantityFormat_data();
    void quantityFormat();
    void parseNumber_data();
    void parseNumber();
    void numberRefusalSaysWhy_data();
    void numberRefusalSaysWhy();

    void versionText_data();
    void versionText();
    void buildVersion();
};

void TestCoreText::upperCase_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("turkish i") << u"istanbul ığdır"_s << u"İSTANBUL IĞDIR"_s;
    QTest::newRow("turkish letters") << u"çöüğş"_s << u"ÇÖÜĞŞ"_s;
    QTest::newRow("upper and digits unchanged") << u"ABC İI ÇŞ 0123-+*"_s << u"ABC İI ÇŞ 0123-+*"_s;
    QTest::newRow("other accents unchanged") << u"kâr ß é"_s << u"KâR ß é"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestCoreText::upperCase()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(TurkishText::upper(input), expected);
    // Upper-casing twice must give the same text, so characters that are already upper case must
    // pass through unchanged.
    QCOMPARE(TurkishText::upper(TurkishText::upper(input)), expected);
}

void TestCoreText::upperCaseOfCharacter()
{
    // Lower-case i maps to the dotted capital İ (U+0130), and the dotless ı (U+0131) maps to plain
    // I. Characters such as â stay unchanged.
    QCOMPARE(TurkishText::upper(QChar(u'i')), QChar(u'\u0130'));
    QCOMPARE(TurkishText::upper(QChar(u'\u0131')), QChar(u'I'));
    QCOMPARE(TurkishText::upper(QChar(u'z')), QChar(u'Z'));
    QCOMPARE(TurkishText::upper(QChar(u'\u00E2')), QChar(u'\u00E2'));
}

void TestCoreText::dateCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDateTime>("value");
    // Only day.month.year is accepted, with one- or two-digit day and month. An optional time with
    // or without seconds may follow, and surrounding blanks are ignored. A rejected text parses to
    // a null QDateTime.
    QTest::newRow("end of year") << u"31.12.2024"_s << true << QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    QTest::newRow("one-digit day and month")
        << u"1.2.2024"_s << true << QDateTime(QDate(2024, 2, 1), QTime(0, 0));
    QTest::newRow("with time") << u"05.03.2024 14:30"_s << true
                               << QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    QTest::newRow("with seconds") << u" 29.02.2024 23:59:58 "_s << true
                                  << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    // Impossible calendar days are refused: 31 February, and 29 February in a non-leap year.
    QTest::newRow("no 31 February") << u"31.02.2024"_s << false << QDateTime();
    QTest::newRow("no 29 February 2023") << u"29.02.2023"_s << false << QDateTime();
    QTest::newRow("empty") << QString() << false << QDateTime();
    QTest::newRow("month first") << u"12/31/2024"_s << false << QDateTime();
    QTest::newRow("iso") << u"2024-12-31"_s << false << QDateTime();
    QTest::newRow("bad time") << u"31.12.2024 25:00"_s << false << QDateTime();
    QTest::newRow("text") << u"bugün"_s << false << QDateTime();
}

void TestCoreText::dateCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QDateTime, value);
    QCOMPARE(TurkishDate::isValid(text), valid);
    QCOMPARE(TurkishDate::parse(text), value);
}

void TestCoreText::dateText()
{
    // The day and the month are zero-padded to two digits.
    QCOMPARE(TurkishDate::toText(QDate(2024, 2, 1)), u"01.02.2024"_s);
}

void TestCoreText::fixedFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount grouped") << 1234.5 << 2 << u"1.234,50"_s;
    QTest::newRow("millions") << 1234567.891 << 2 << u"1.234.567,89"_s;
    QTest::newRow("negative amount") << -1234.5 << 2 << u"-1.234,50"_s;
    QTest::newRow("zero") << 0.0 << 2 << u"0,00"_s;
    // The expected text has no minus sign when the value rounds to zero.
    QTest::newRow("negative that rounds to zero") << -0.001 << 2 << u"0,00"_s;
    // The double nearest to 1.005 lies just below the midpoint, yet 1,01 is expected, which
    // matches the row's name of rounding half away from zero at 15 significant digits.
    QTest::newRow("half away from zero at 15 digits") << 1.005 << 2 << u"1,01"_s;
    QTest::newRow("carry into thousands") << 999.999 << 2 << u"1.000,00"_s;
    QTest::newRow("small fraction") << 0.045 << 2 << u"0,05"_s;
    QTest::newRow("price with 3 decimals") << 12.5 << 3 << u"12,500"_s;
    QTest::newRow("price with 4 decimals") << 1234.5 << 4 << u"1.234,5000"_s;
    // The expected 0,30 shows that the binary error in 0.1 + 0.2 does not reach the printed
    // digits.
    QTest::newRow("double noise") << 0.1 + 0.2 << 2 << u"0,30"_s;
}

void TestCoreText::fixedFormats()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(TurkishNumber::fixed(value, decimals), expected);
    if (decimals == 2) QCOMPARE(TurkishNumber::amount(value), expected);
    QCOMPARE(TurkishNumber::price(value, decimals), expected);
    // The value kept is the figure shown.
    QCOMPARE(TurkishNumber::rounded(value, decimals), TurkishNumber::parse(expected).value());
    if (decimals == 2) QCOMPARE(TurkishNumber::kurusa(value), TurkishNumber::parse(expected).value());
}

void TestCoreText::turkishCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outside");
    QTest::newRow("Turkish letters") << u"ÇĞİÖŞÜçğıöşü âîû"_s << QString();
    QTest::newRow("signs of 0x80-0x9F") << u"€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ ‘ ’ “ ” • – — ˜ ™ š › œ Ÿ"_s << QString();
    QTest::newRow("Latin-1 rest") << u"© ® ° ± ½ × ÷ ß é ñ ÿ"_s << QString();
    QTest::newRow("omega") << u"ÇAY Ω 1KG"_s << u"Ω"_s;
    // These Latin-1 letters are reported as missing because Windows-1254 puts Ğ, İ, Ş, ğ, ı and ş
    // at their code positions.
    QTest::newRow("Latin-1 places of Ğ İ Ş ğ ı ş") << u"ÐÝÞðýþ"_s << u"ÐÝÞðýþ"_s;
    // Each missing character is reported once, in the order it first appears: Ω before я, even
    // though Ω occurs twice.
    QTest::newRow("each once, in order") << u"aΩbяcΩ"_s << u"Ωя"_s;
    // A character outside the BMP is expected as one whole code point, not as two surrogate
    // halves.
    QTest::newRow("outside the BMP") << u"süt 🥛"_s << u"🥛"_s;
    QTest::newRow("C1 control") << u"a\u0081"_s << u"\u0081"_s;
}

void TestCoreText::turkishCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, outside);
    QCOMPARE(TurkishText::win1254Disi(text), outside);
    const QString m = TurkishText::win1254Mesaji(outside);
    QVERIFY(m.startsWith(u"Yazılan metinde Türkçe kod sayfasında (WIN1254) bulunmayan"_s));
    // Iterating over UCS-4 code points keeps a surrogate pair together when the test checks that
    // the message quotes each missing character.
    for (const char32_t c : outside.toUcs4())
        QVERIFY(m.contains(u"\""_s + QString::fromUcs4(&c, 1) + u"\""_s));
}

void TestCoreText::quantityFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Quantities drop trailing zeros and are never grouped, so 1234.5 prints as 1234,5 and 2.0
    // prints as 2.
    QTest::newRow("whole") << 2.0 << u"2"_s;
    QTest::newRow("kilograms") << 1.25 << u"1,25"_s;
    QTest::newRow("grams") << 0.012 << u"0,012"_s;
    QTest::newRow("negative") << -1.0 << u"-1"_s;
    QTest::newRow("no grouping") << 1234.5 << u"1234,5"_s;
    QTest::newRow("double noise") << 0.1 + 0.2 << u"0,3"_s;
}

void TestCoreText::quantityFormat()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(TurkishNumber::quantity(value), expected);
}

void TestCoreText::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("whole") << u"12"_s << std::optional<double>(12);
    QTest::newRow("decimal comma") << u"1,25"_s << std::optional<double>(1.25);
    // A single point with any number of digits after it is read as the decimal mark, so 1.234 is
    // 1.234. When both marks appear, the later one is the decimal mark and the earlier ones must
    // group exactly three digits.
    QTest::newRow("decimal point") << u"1.5"_s << std::optional<double>(1.5);
    QTest::newRow("weighed with point") << u"0.750"_s << std::optional<double>(0.75);
    QTest::newRow("price with point") << u"24.90"_s << std::optional<double>(24.9);
    QTest::newRow("single point, three digits") << u"1.234"_s << std::optional<double>(1.234);
    QTest::newRow("tendered with point") << u"3100.5"_s << std::optional<double>(3100.5);
    QTest::newRow("turkish grouped") << u"1.234,56"_s << std::optional<double>(1234.56);
    QTest::newRow("english grouped") << u"1,234.56"_s << std::optional<double>(1234.56);
    QTest::newRow("turkish millions") << u"1.234.567,5"_s << std::optional<double>(1234567.5);
    QTest::newRow("english millions") << u"1,234,567.5"_s << std::optional<double>(1234567.5);
    // A mark that appears more than once and is the only kind of mark is read as grouping, so
    // every group after the first must have three digits.
    QTest::newRow("points group only") << u"1.234.567"_s << std::optional<double>(1234567);
    QTest::newRow("commas group only") << u"1,234,567"_s << std::optional<double>(1234567);
    QTest::newRow("ungrouped") << u"1234,5"_s << std::optional<double>(1234.5);
    QTest::newRow("leading mark") << u",5"_s << std::optional<double>(0.5);
    QTest::newRow("trailing mark") << u"5,"_s << std::optional<double>(5);
    QTest::newRow("negative with blanks") << u" -3 "_s << std::optional<double>(-3);
    QTest::newRow("negative decimal point") << u"-0.5"_s << std::optional<double>(-0.5);
    QTest::newRow("plus") << u"+2,5"_s << std::optional<double>(2.5);
    // Minus zero reads as zero.
    QTest::newRow("minus zero") << u"-0"_s << std::optional<double>(0);
    // Refused texts include ambiguous groupings, a first group longer than three digits,
    // exponents, inner blanks, a sign anywhere but the front, non-ASCII digits, and empty input.
    QTest::newRow("unclear points") << u"1.234.5"_s << std::optional<double>();
    QTest::newRow("unclear commas") << u"1,2,3"_s << std::optional<double>();
    QTest::newRow("bad group before comma") << u"12.34,5"_s << std::optional<double>();
    QTest::newRow("two decimal commas") << u"1.234,5,6"_s << std::optional<double>();
    QTest::newRow("decimal before group") << u"1,234.567,8"_s << std::optional<double>();
    QTest::newRow("long first group") << u"1234.567,8"_s << std::optional<double>();
    QTest::newRow("mark alone") << u","_s << std::optional<double>();
    QTest::newRow("sign alone") << u"-"_s << std::optional<double>();
    QTest::newRow("inner blank") << u"1 234"_s << std::optional<double>();
    QTest::newRow("sign inside") << u"1-2"_s << std::optional<double>();
    QTest::newRow("letters") << u"abc"_s << std::optional<double>();
    QTest::newRow("exponent") << u"1e3"_s << std::optional<double>();
    QTest::newRow("arabic digits") << u"\u0661\u0662"_s << std::optional<double>();
    QTest::newRow("empty") << QString() << std::optional<double>();
}

void TestCoreText::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(TurkishNumber::parse(text), expected);
}

void TestCoreText::numberRefusalSaysWhy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part"); // a piece of the Turkish reason
    QTest::newRow("unclear") << u"1.234.5"_s << u"anlaşılamadı"_s;
    QTest::newRow("letters") << u"12a"_s << u"bir sayı değil"_s;
    // Text made only of blanks is reported as empty input, not as a text that is not a number.
    QTest::newRow("empty") << u"  "_s << u"Bir sayı yazınız"_s;
}

void TestCoreText::numberRefusalSaysWhy()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    // read() returns an empty value together with a Turkish reason when it refuses a text, and an
    // empty reason when it succeeds.
    const TurkishNumber::Reading r = TurkishNumber::read(text);
    QVERIFY(!r.value);
    QVERIFY2(r.error.contains(part), qPrintable(r.error));
    QVERIFY(TurkishNumber::read(u"1,5"_s).error.isEmpty());
}

void TestCoreText::versionText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four numbers") << u"3.0.0.0"_s << u"3.0.0.0"_s;
    // A version with three numbers is padded to four with a trailing .0. More than four numbers,
    // or any part that is not a number, gives an empty string.
    QTest::newRow("three numbers") << u"1.2.3"_s << u"1.2.3.0"_s;
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("five numbers") << u"1.2.3.4.5"_s << QString();
    QTest::newRow("not a number") << u"1.x"_s << QString();
}

void TestCoreText::versionText()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);
    QCOMPARE(AppVersion::normalized(raw), expected);
}

void TestCoreText::buildVersion()
{
    // The version the application reports must be the normalised form of the build-time
    // MELTANA_VERSION macro. It must not be empty, and the label adds the "Sürüm : " prefix to it.
    QCOMPARE(AppVersion::text(), AppVersion::normalized(QStringLiteral(MELTANA_VERSION)));
    QVERIFY(!AppVersion::text().isEmpty());
    QCOMPARE(AppVersion::labelText(), u"Sürüm : "_s + AppVersion::text());
}

QTEST_GUILESS_MAIN(TestCoreText)
#include "tst_coretext.moc"
