// The receipt as ESC/POS bytes: the PC857 table, the text template laid out
// in 32, 42 and 48 columns, the commands around it, golden byte streams of
// whole receipts and the raster fallback. Pure code, no printer.
#include "TermalTest.h"
#include "TestHome.h"
#include "core/TurkishNumber.h"
#include "print/EscPos.h"
#include "print/FisBilgisi.h"
#include "print/MetinFis.h"
#include "print/Pc857.h"
#include "print/Rapor.h"
#include "print/TermalFis.h"
#include "print/TermalYazici.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Builds a byte string from small integers, each truncated to one char, so command bytes and
// printable letters can sit in one list.
QByteArray b(std::initializer_list<int> v)
{
    QByteArray out;
    for (int x : v)
        out += char(x);
    return out;
}

// The bytes EscPos::kes() must return. Receipts end with them, and their length is used to cut the
// tail off when measuring the text body.
const QByteArray kKes = b({0x1D, 'V', 66, 0});
// The bytes EscPos::cekmeceAc() must return. golden() and rasterFallbackFromPageTemplate() look
// for them right after the reset.
const QByteArray kCekmece = b({0x1B, 'p', 0, 25, 250});

// Reads a template from the MELTANA_RAPORLAR folder as UTF-8. An unreadable file gives an empty
// string, which callers then lay out instead of failing here.
QString sablonOku(const QString& ad)
{
    QFile f(QStringLiteral(MELTANA_RAPORLAR) + QLatin1Char('/') + ad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Keeps only each laid-out line's text and drops its bold and height flags, so layouts can be
// compared as plain string lists.
QStringList metinler(const QList<MetinFis::Satir>& s)
{
    QStringList out;
    for (const MetinFis::Satir& x : s)
        out << x.metin;
    return out;
}

} // namespace

// Every slot but golden and printerSettingsFile only computes bytes or pictures. golden reads, or
// with MELTANA_GOLDEN_YAZ writes, files under MELTANA_GOLDEN, and printerSettingsFile saves
// printer settings.
class TstEscPos : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    // Runs before every slot; rasterFallbackFromPageTemplate loads "SatFis" by name and needs the
    // copied templates.
    void initTestCase() { TermalTest::sablonlariKopyala(); }

    void pc857Letters_data()
    {
        QTest::addColumn<QString>("harf");
        QTest::addColumn<int>("bayt");
        const QList<QPair<QString, int>> tablo = {
            {QStringLiteral("Ç"), 0x80}, {QStringLiteral("ü"), 0x81}, {QStringLiteral("ç"), 0x87},
            {QStringLiteral("ı"), 0x8D}, {QStringLiteral("ö"), 0x94}, {QStringLiteral("İ"), 0x98},
            {QStringLiteral("Ö"), 0x99}, {QStringLiteral("Ü"), 0x9A}, {QStringLiteral("Ş"), 0x9E},
            {QStringLiteral("ş"), 0x9F}, {QStringLiteral("Ğ"), 0xA6}, {QStringLiteral("ğ"), 0xA7},
            {QStringLiteral("â"), 0x83}, {QStringLiteral("î"), 0x8C}, {QStringLiteral("û"), 0x96},
            {QStringLiteral("é"), 0x82}, {QStringLiteral("£"), 0x9C}, {QStringLiteral("°"), 0xF8},
            {QStringLiteral("½"), 0xAB}, {QStringLiteral("─"), 0xC4}};
        // Each row pairs a letter with its one PC857 byte, and the row is named after the letter.
        for (const auto& [harf, bayt] : tablo)
            QTest::newRow(qPrintable(harf)) << harf << bayt;
    }
    void pc857Letters()
    {
        QFETCH(QString, harf);
        QFETCH(int, bayt);
        // Checked both ways: encoding gives exactly one byte, and decoding that byte gives the
        // letter back.
        QCOMPARE(Pc857::kodla(harf), QByteArray(1, char(bayt)));
        QCOMPARE(Pc857::karakter(uchar(bayt)), harf.at(0));
    }

    // Every defined byte of the upper half comes back as itself.
    void pc857RoundTrip()
    {
        // Every byte from 0x20 up except 0x7F is checked. Only three bytes may decode to U+FFFD,
        // and any other such byte fails with its hex in the message. Every remaining byte must
        // encode back to itself, so no two bytes decode to the same character.
        for (int i = 0x20; i < 0x100; ++i) {
            if (i == 0x7F) continue;
            const QChar c = Pc857::karakter(uchar(i));
            if (c == QChar(0xFFFD)) {
                QVERIFY2(i == 0xD5 || i == 0xE7 || i == 0xF2, qPrintable(QString::number(i, 16)));
                continue;
            }
            QCOMPARE(Pc857::kodla(QString(c)), QByteArray(1, char(i)));
        }
    }

    void pc857Substitutes_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("beklenen");
        // A base letter plus a combining mark must become the one precomposed byte rather than
        // two.
        QTest::newRow("combining dot above") << QStringLiteral("I\u0307") << QByteArray("\x98");
        QTest::newRow("combining cedilla") << QStringLiteral("s\u0327") << QByteArray("\x9f");
        // ESC and GS in data are dropped, so a product name cannot slip a printer command into the
        // stream.
        QTest::newRow("escape in a name") << QStringLiteral("A\x1B@B\x1DV") << QByteArray("A@BV");
        QTest::newRow("euro") << QStringLiteral("5€") << QByteArray("5EUR");
        QTest::newRow("lira sign") << QStringLiteral("5₺") << QByteArray("5TL");
        QTest::newRow("quotes and dash") << QStringLiteral("“A”–‘B’") << QByteArray("\"A\"-'B'");
        QTest::newRow("outside the table") << QStringLiteral("Ω") << QByteArray("?");
        // An emoji is a surrogate pair in QString but must give a single '?', not two.
        QTest::newRow("emoji") << QStringLiteral("a😀b") << QByteArray("a?b");
    }
    void pc857Substitutes()
    {
        QFETCH(QString, metin);
        QFETCH(QByteArray, beklenen);
        QCOMPARE(Pc857::kodla(metin), beklenen);
    }

    void commands()
    {
        QCOMPARE(EscPos::baslat(), b({0x1B, '@'}));
        QCOMPARE(EscPos::kodSayfasi(13), b({0x1B, 't', 13}));
        QCOMPARE(EscPos::kalin(true), b({0x1B, 'E', 1}));
        QCOMPARE(EscPos::ciftYukseklik(true), b({0x1D, '!', 1}));
        // The double-height off command that baytlar emits when a line returns to normal height.
        QCOMPARE(EscPos::ciftYukseklik(false), b({0x1D, '!', 0}));
        QCOMPARE(EscPos::kes(), kKes);
        QCOMPARE(EscPos::cekmeceAc(), kCekmece);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("kolon");
        QTest::addColumn<QStringList>("beklenen");
        // " ~ " splits a line into a left and a right part pushed to the edges. For example,
        // "TOPLAM" (6) and "*12,50" (6) at 20 columns leave 8 spaces between them.
        QTest::newRow("left and right")
            << QStringLiteral("TOPLAM ~ *12,50") << 20 << QStringList{QStringLiteral("TOPLAM        *12,50")};
        // Centring "ABC" in 9 columns gives (9−3)/2 = 3 leading spaces and no trailing padding.
        QTest::newRow("centre") << QStringLiteral("[ORTA]ABC") << 9 << QStringList{QStringLiteral("   ABC")};
        QTest::newRow("right") << QStringLiteral("[SAG]ABC") << 9 << QStringList{QStringLiteral("      ABC")};
        QTest::newRow("rule") << QStringLiteral("[CIZGI]") << 10 << QStringList{QStringLiteral("----------")};
        QTest::newRow("rule of =") << QStringLiteral("[CIZGI]=") << 8
                                   << QStringList{QStringLiteral("========")};
        // A long name wraps at spaces; the amount is never cut.
        QTest::newRow("long name") << QStringLiteral("ÇÖREKOTU ÖĞÜTÜLMÜŞ ŞİŞE %10 ~ *1.234,50") << 20
                                   << QStringList{QStringLiteral("ÇÖREKOTU ÖĞÜTÜLMÜŞ"),
                                                  QStringLiteral("ŞİŞE %10   *1.234,50")};
        // 16 letters, a blank and the 9-character amount make 26 columns, more than 20. The amount
        // therefore goes to its own line, right-aligned: 11 spaces plus 9 characters.
        QTest::newRow("amount on its own line")
            << QStringLiteral("ABCDEFGHIJKLMNOP ~ *1.234,50") << 20
            << QStringList{QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("           *1.234,50")};
        // A word with no space to break at is cut hard at the paper width.
        QTest::newRow("word longer than the paper")
            << QStringLiteral("ABCDEFGHIJKL") << 8
            << QStringList{QStringLiteral("ABCDEFGH"), QStringLiteral("IJKL")};
        // At 32 columns the figures end at columns 14, 23 and 32: three 9-wide columns after a
        // 5-wide rate column.
        QTest::newRow("four columns") << QStringLiteral("%20 ~ 100,00 ~ 20,00 ~ 120,00") << 32
                                      << QStringList{QStringLiteral("%20     100,00    20,00   120,00")};
        // Each figure that cannot stand at its column's edge goes to a line
        // of its own, at that edge.
        QTest::newRow("four columns too wide")
            << QStringLiteral("%20 ~ 100.000,00 ~ 20.000,00 ~ 120.000,00") << 16
            << QStringList{QStringLiteral("%20"), QStringLiteral("100.000,00"), QStringLiteral("   20.000,00"),
                           QStringLiteral("      120.000,00")};
        // An empty right part adds no padding; the line is just the left text.
        QTest::newRow("empty right part")
            << QStringLiteral("SATIŞ NO : 5 ~ ") << 20 << QStringList{QStringLiteral("SATIŞ NO : 5")};
    }
    void layout()
    {
        QFETCH(QString, metin);
        QFETCH(int, kolon);
        QFETCH(QStringList, beklenen);
        const QStringList s = metinler(MetinFis::satirlar(metin, kolon));
        QCOMPARE(s, beklenen);
        // Besides the exact text, every line must fit the paper width.
        for (const QString& l : s)
            QVERIFY(l.size() <= kolon);
    }

    // A character PC857 spells with several ("…" as "...", "€" as "EUR",
    // "₺" as "TL") takes all its columns: no line comes out wider than the
    // paper and an amount is never split by the printer's own wrapping.
    void layoutCountsPrintedColumns_data()
    {
        // Counted as characters, some rows seem to fit, but counted as printed columns they do
        // not. Take the lira row at 32: "₺" + 23 letters + "₺" is 25 characters, and with a blank
        // and "*80,91" that makes exactly 32. Printed, though, each ₺ is "TL", so 27 + 1 + 6 = 34,
        // and the line must wrap.
        QTest::addColumn<int>("kolon");
        QTest::addColumn<QString>("metin");
        for (const int k : {32, 42, 48}) {
            const QString dolgu = QString(k - 12, QLatin1Char('A'));
            QTest::addRow("ellipsis %d", k) << k << dolgu.left(k - 16) + QStringLiteral("……… ~ *80,91");
            QTest::addRow("euro %d", k) << k << dolgu.left(k - 14) + QStringLiteral("€€ ~ *80,91");
            QTest::addRow("lira %d", k)
                << k << QStringLiteral("₺") + dolgu.left(k - 9) + QStringLiteral("₺ ~ *80,91");
            QTest::addRow("centred %d", k)
                << k << QStringLiteral("[ORTA]") + dolgu.left(k - 4) + QStringLiteral("€€");
            QTest::addRow("right %d", k)
                << k << QStringLiteral("[SAG]") + QStringLiteral("…").repeated(k / 3 + 1);
        }
    }
    void layoutCountsPrintedColumns()
    {
        QFETCH(int, kolon);
        QFETCH(QString, metin);
        const QList<MetinFis::Satir> satirlar = MetinFis::satirlar(metin, kolon);
        const QByteArray bytes = MetinFis::baytlar(satirlar, 13, false);
        // Drops the 5-byte start (reset and code page) and the cut, leaving text lines only. Each
        // line's byte count equals its printed columns because PC857 spends one byte per column.
        const QByteArray govde = bytes.mid(5, bytes.size() - 5 - kKes.size());
        for (const QByteArray& l : govde.split('\n'))
            QVERIFY2(l.size() <= kolon, l.constData());
        // Rows with a right part must print the amount whole, ending the last laid-out line after
        // a blank.
        if (metin.contains(QLatin1Char('~'))) {
            QVERIFY(TermalTest::metin(bytes).contains(QStringLiteral("*80,91")));
            QVERIFY(satirlar.last().metin.endsWith(QStringLiteral(" *80,91")));
        }
        // What is laid out is what is printed.
        for (const MetinFis::Satir& l : satirlar)
            QCOMPARE(Pc857::coz(Pc857::kodla(l.metin)), l.metin);
    }

    // The VAT table at every paper width and for large amounts: every figure
    // comes out whole with a blank on either side, no line is wider than
    // the paper, and figures that fit stay at their column's right edge.
    void vatTableFiguresNeverTouch_data()
    {
        QTest::addColumn<int>("kolon");
        QTest::addColumn<QStringList>("parcalar");
        // The last table is the header row of words. Rows are named by width and the last part.
        const QList<QStringList> tablolar = {{QStringLiteral("%20"), QStringLiteral("833,33"),
                                              QStringLiteral("166,67"), QStringLiteral("1.000,00")},
                                             {QStringLiteral("%20"), QStringLiteral("1.000,00"),
                                              QStringLiteral("200,00"), QStringLiteral("1.200,00")},
                                             {QStringLiteral("%10"), QStringLiteral("90.909,09"),
                                              QStringLiteral("9.090,91"), QStringLiteral("100.000,00")},
                                             {QStringLiteral("%1"), QStringLiteral("9.812.871,91"),
                                              QStringLiteral("98.128,72"), QStringLiteral("9.911.000,63")},
                                             {QStringLiteral("%20"), QStringLiteral("123.456.789,01"),
                                              QStringLiteral("24.691.357,80"),
                                              QStringLiteral("148.148.146,81")},
                                             {QStringLiteral("ORAN"), QStringLiteral("MATRAH"),
                                              QStringLiteral("KDV"), QStringLiteral("TUTAR")}};
        for (const int k : {32, 42, 48})
            for (const QStringList& t : tablolar)
                QTest::addRow("%d %s", k, qPrintable(t.last())) << k << t;
    }
    void vatTableFiguresNeverTouch()
    {
        QFETCH(int, kolon);
        QFETCH(QStringList, parcalar);
        // Joined with " ~ " just as a template row would be.
        const QStringList s = metinler(MetinFis::satirlar(parcalar.join(QStringLiteral(" ~ ")), kolon));
        QStringList gorulen;
        for (const QString& l : s) {
            QVERIFY2(l.size() <= kolon, qPrintable(l));
            // Collecting every line's words must give back exactly the four parts in order. That
            // proves no figure was cut, glued to a neighbour or lost, whichever lines they landed
            // on.
            gorulen << l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        QCOMPARE(gorulen, parcalar);
        // Where every figure fits its column, the table is one line.
        const int genislik = (kolon - std::max(4, kolon / 8)) / 3;
        bool sigar = true;
        for (int i = 1; i < 4; ++i)
            sigar = sigar && parcalar[i].size() < genislik;
        if (sigar) QCOMPARE(s.size(), 1);
    }

    // Per rate the printed net and VAT add up to the printed amount, and the
    // totals follow the printed figures.
    void vatFiguresAddUpToTheKurus_data()
    {
        // Rows give the expected printed net and VAT. 9,37 + 1,88 = 11,25; at 0,05 and 10% the VAT
        // prints as 0,00 and the net keeps the whole 0,05; rate 0 is all net.
        QTest::addColumn<double>("tutar");
        QTest::addColumn<int>("oran");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("kdv");
        QTest::newRow("11,25 at 20") << 11.25 << 20 << QStringLiteral("9,37") << QStringLiteral("1,88");
        QTest::newRow("650,63 at 1") << 650.63 << 1 << QStringLiteral("644,19") << QStringLiteral("6,44");
        QTest::newRow("0,05 at 10") << 0.05 << 10 << QStringLiteral("0,05") << QStringLiteral("0,00");
        QTest::newRow("none at 0") << 12.34 << 0 << QStringLiteral("12,34") << QStringLiteral("0,00");
    }
    void vatFiguresAddUpToTheKurus()
    {
        QFETCH(double, tutar);
        QFETCH(int, oran);
        QFETCH(QString, net);
        QFETCH(QString, kdv);
        FisBilgisi f;
        f.satirlar << TermalTest::satir(QStringLiteral("A"), 1, tutar, oran);
        const QList<FisBilgisi::Kdv> d = f.kdvDokumu();
        // A single line at a single rate yields one VAT entry.
        QCOMPARE(d.size(), 1);
        QCOMPARE(TurkishNumber::amount(d[0].net()), net);
        QCOMPARE(TurkishNumber::amount(d[0].kdv), kdv);
        // Compared in whole kuruş, so a floating-point sum cannot hide a one-kuruş gap.
        QCOMPARE(FisBilgisi::kurusu(d[0].net()) + FisBilgisi::kurusu(d[0].kdv), FisBilgisi::kurusu(tutar));
        // On the receipt: the VAT table row and the totals.
        Rapor rapor;
        rapor.veri() = f.raporVerisi(2);
        // The name only selects an ESC/POS printer setup; hazirla returns the bytes for
        // inspection.
        TermalYazici y = TermalYazici::coz(QStringLiteral("escpos:127.0.0.1:9100"));
        const TermalFis::Baytlar b =
            TermalFis::hazirla(y, sablonOku(QStringLiteral("SatFis.txt")), rapor, false);
        const QString yazi = TermalTest::metin(b.veri);
        bool bulundu = false;
        // Some line must split into exactly the rate, net, VAT and amount. "%%1".arg(20) gives
        // "%20".
        for (const QString& l : yazi.split(QLatin1Char('\n')))
            bulundu = bulundu || l.split(QLatin1Char(' '), Qt::SkipEmptyParts) ==
                                     QStringList{QStringLiteral("%%1").arg(oran), net, kdv,
                                                 TurkishNumber::amount(tutar)};
        QVERIFY2(bulundu, qPrintable(yazi));
        // The totals print the VAT figure after a star.
        QVERIFY(yazi.contains(QStringLiteral("*") + kdv));
    }

    // The rules (<hr>) of the page template are black in the picture a
    // printer without a Turkish code page gets.
    void pageRulesInRaster()
    {
        // A rule between two paragraphs, drawn 576 dots wide.
        const QImage r = TermalFis::sayfaResmi(QStringLiteral("<p>A</p><hr><p>B</p>"), 576);
        const QImage g = r.convertToFormat(QImage::Format_Grayscale8);
        int enUzun = 0;
        // Counts dark pixels (grey below 128) in each row and keeps the largest count.
        for (int y = 0; y < g.height(); ++y) {
            int koyu = 0;
            for (int x = 0; x < g.width(); ++x)
                koyu += g.constScanLine(y)[x] < 128 ? 1 : 0;
            enUzun = std::max(enUzun, koyu);
        }
        // A rule runs across most of the paper.
        QVERIFY2(enUzun > 576 * 3 / 4, qPrintable(QString::number(enUzun)));
        // And it reaches the printer as a row of black dots.
        const QByteArray bantlar = EscPos::raster(r);
        // 60 bytes of 0xFF in a row are 480 consecutive black dots in one raster line.
        QVERIFY(bantlar.contains(QByteArray(60, char(0xFF))));
    }

    // A "~" or "[" in a product name is printed, not taken for markup; a
    // section tag alone on its line leaves no empty line.
    void markupInDataAndStandaloneTags()
    {
        RaporVerisi v;
        // The first value carries markup characters that must come out literally.
        v.setVeriSeti(QStringLiteral("L"), {{{QStringLiteral("AD"), QStringLiteral("[KALIN]A~B")}},
                                            {{QStringLiteral("AD"), QStringLiteral("C")}}});
        const MetinFis::Sonuc s =
            MetinFis::duzenle(QStringLiteral("BAŞ\n{{#L}}\n  {{AD}}\n{{/L}}\n{{! not }}\nSON\n"), v, 20);
        QVERIFY2(s.ok(), qPrintable(s.hata));
        // Four lines: the lines holding only {{#L}}, {{/L}} or the {{! }} comment leave no empty
        // lines behind.
        QCOMPARE(metinler(s.satirlar), (QStringList{QStringLiteral("BAŞ"), QStringLiteral("[KALIN]A~B"),
                                                    QStringLiteral("C"), QStringLiteral("SON")}));
        // The data's "[KALIN]" stays text and does not make the line bold.
        QVERIFY(!s.satirlar[1].kalin);
    }

    void templateErrorNamesItsLine()
    {
        // Section L is opened and never closed.
        const MetinFis::Sonuc s = MetinFis::duzenle(QStringLiteral("A\nB\n{{#L}}\nC\n"), RaporVerisi(), 32);
        QVERIFY(!s.ok());
        // The error names the section in quotes.
        QVERIFY(s.hata.contains(QStringLiteral("\"L\"")));
    }

    void boldAndDoubleHeightSwitchOnlyWhereTheyChange()
    {
        const QList<MetinFis::Satir> s =
            MetinFis::satirlar(QStringLiteral("A\n[KALIN][BUYUK]T ~ 1\n[KALIN]K\nZ\n"), 10);
        const QByteArray bytes = MetinFis::baytlar(s, 13, false);
        // Traced line by line: A is plain; T turns bold and double height on, padded to 10
        // columns; K stays bold, so only double height is switched off; Z switches bold off; the
        // cut comes last. A command appears only where a flag changes.
        const QByteArray beklenen = b({0x1B, '@', 0x1B, 't', 13}) + "A\n" + b({0x1B, 'E', 1, 0x1D, '!', 1}) +
                                    "T        1\n" + b({0x1D, '!', 0}) + "K\n" + b({0x1B, 'E', 0}) + "Z\n" +
                                    kKes;
        QCOMPARE(bytes, beklenen);
    }

    // Whole receipts from the shipped template against files checked by
    // eye once; MELTANA_GOLDEN_YAZ=1 writes them anew.
    void golden_data()
    {
        // Each row picks a golden file, a paper width, whether the drawer hangs on this printer,
        // whether the payment includes cash, and the amount tendered.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("kolon");
        QTest::addColumn<bool>("cekmeceYazicida");
        QTest::addColumn<bool>("nakitAlir");
        QTest::addColumn<double>("tahsilat");
        QTest::newRow("cash 42 columns, drawer")
            << QStringLiteral("nakit_42.bin") << 42 << true << true << 300.0;
        QTest::newRow("split 32 columns, drawer")
            << QStringLiteral("parca_32.bin") << 32 << true << true << 0.0;
        QTest::newRow("card 42 columns, no drawer pulse")
            << QStringLiteral("kart_42.bin") << 42 << true << false << 0.0;
        QTest::newRow("cash 48 columns, drawer elsewhere")
            << QStringLiteral("nakit_48.bin") << 48 << false << true << 300.0;
    }
    void golden()
    {
        QFETCH(QString, dosya);
        QFETCH(int, kolon);
        QFETCH(bool, cekmeceYazicida);
        QFETCH(bool, nakitAlir);
        QFETCH(double, tahsilat);

        FisBilgisi fis = TermalTest::turkceFis();
        // Split and card rows tender nothing, so the change is cleared as well.
        if (tahsilat == 0) fis.tahsilat = fis.paraUstu = 0;
        Rapor rapor;
        rapor.veri() = fis.raporVerisi(2);
        TermalYazici y = TermalYazici::coz(QStringLiteral("escpos:127.0.0.1:9100"));
        y.kolon = kolon;
        y.cekmece = cekmeceYazicida;
        const TermalFis::Baytlar bytes =
            TermalFis::hazirla(y, sablonOku(QStringLiteral("SatFis.txt")), rapor, nakitAlir);
        QVERIFY2(bytes.hata.isEmpty(), qPrintable(bytes.hata));

        const QString yol = QStringLiteral(MELTANA_GOLDEN) + QLatin1Char('/') + dosya;
        // In writing mode the file is rewritten first, so the comparison below then passes against
        // what was just produced.
        if (qEnvironmentVariableIsSet("MELTANA_GOLDEN_YAZ")) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes.veri);
        }
        QFile f(yol);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(yol));
        const QByteArray altin = f.readAll();
        QCOMPARE(bytes.veri, altin);

        // What the golden file holds, said plainly.
        QVERIFY(altin.startsWith(b({0x1B, '@', 0x1B, 't', 13})));
        // The drawer pulse appears only when the drawer is on this printer and cash is taken. It
        // then follows directly the 5-byte start.
        QCOMPARE(altin.contains(kCekmece), cekmeceYazicida && nakitAlir);
        if (altin.contains(kCekmece)) QCOMPARE(altin.indexOf(kCekmece), 5);
        QVERIFY(altin.endsWith(kKes));
        const QString yazi = TermalTest::metin(altin);
        // The decoded text must fit the width on every line, headers included.
        for (const QString& l : yazi.split(QLatin1Char('\n')))
            QVERIFY2(l.size() <= kolon, qPrintable(l));
        // "*277,65" is the receipt's line total: 25,00 + 89,90 + 125,25 + 37,50.
        for (const QString& parca :
             {QStringLiteral("ÇİĞDEM ŞARKÜTERİ ÖĞÜN"), QStringLiteral("İĞNE İPLİK ıŞıK şğÇ"),
              QStringLiteral("ŞEKER KÜP ğüş"), QStringLiteral("ılık SÜT ğ"), QStringLiteral("IŞIL GÜNDOĞDU"),
              QStringLiteral("Muhtelif Müşteri"), QStringLiteral("TEŞEKKÜR EDER, YİNE BEKLERİZ"),
              QStringLiteral("*277,65"), QStringLiteral("%20"), QStringLiteral("%10"), QStringLiteral("%1 ")})
            QVERIFY2(yazi.contains(parca), qPrintable(parca));
        // The total is bold and double height.
        const int toplam = int(altin.indexOf("TOPLAM "));
        QVERIFY(toplam > 0);
        // The last double-height switch before "TOPLAM " must be the one turning it on; the next
        // line checks bold the same way.
        QVERIFY(altin.lastIndexOf(b({0x1D, '!', 1}), toplam) > altin.lastIndexOf(b({0x1D, '!', 0}), toplam));
        QVERIFY(altin.lastIndexOf(b({0x1B, 'E', 1}), toplam) > altin.lastIndexOf(b({0x1B, 'E', 0}), toplam));
    }

    void rasterHeaderAndSize_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("yukseklik");
        // 576×10 fits in one band, 100×300 needs two with 13 bytes per row, and 384×255 exactly
        // fills one.
        QTest::newRow("one band") << 576 << 10;
        QTest::newRow("two bands, width not a multiple of 8") << 100 << 300;
        QTest::newRow("exactly one full band") << 384 << 255;
    }
    void rasterHeaderAndSize()
    {
        QFETCH(int, genislik);
        QFETCH(int, yukseklik);
        QImage img(genislik, yukseklik, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(0, 0, qRgb(0, 0, 0));
        img.setPixel(genislik - 1, yukseklik - 1, qRgb(0, 0, 0));
        const QByteArray r = EscPos::raster(img);
        const int satirBayti = (genislik + 7) / 8;
        // Bands are at most 255 rows, so 300 rows need (300+254)/255 = 2.
        const int bantlar = (yukseklik + 254) / 255;
        // Each band adds an 8-byte header to the packed rows. For 100×300 that is 2×8 + 13×300 =
        // 3916 bytes.
        QCOMPARE(r.size(), bantlar * 8 + satirBayti * yukseklik);
        // The first header gives bytes per row low and high and the band height, capped at 255.
        QCOMPARE(r.left(8),
                 b({0x1D, 'v', '0', 0, satirBayti & 0xFF, satirBayti >> 8, std::min(255, yukseklik), 0}));
        QCOMPARE(uchar(r[8]), uchar(0x80)); // the top-left dot
        // The bottom-right dot is the last row's last used bit.
        const int bit = (genislik - 1) % 8;
        // For width 100 the last dot is bit (100−1)%8 = 3 of the last byte, so 0x80>>3 = 0x10,
        // counting from the high bit.
        QCOMPARE(uchar(r.back()), uchar(0x80 >> bit));
    }

    // A printer without a Turkish code page gets a picture of the page
    // template at its dot width, after the reset and the drawer pulse.
    void rasterFallbackFromPageTemplate()
    {
        Rapor rapor;
        QVERIFY(rapor.yukle(nullptr, QStringLiteral("SatFis")));
        rapor.veri() = TermalTest::turkceFis().raporVerisi(2);
        QVERIFY(rapor.hazirlaSessiz());
        TermalYazici y = TermalYazici::coz(QStringLiteral("escpos:/dev/usb/lp0"));
        y.resim = true;
        y.nokta = 576;
        y.cekmece = true;
        // An empty text template; the bytes come from the page template's picture because y.resim
        // is set.
        const TermalFis::Baytlar bytes = TermalFis::hazirla(y, QString(), rapor, true);
        QVERIFY(bytes.hata.isEmpty());
        const QByteArray& v = bytes.veri;
        // Reset, then drawer pulse, then the first band header with 72 bytes per row (576/8).
        QVERIFY(v.startsWith(b({0x1B, '@', 0x1B, 'p', 0, 25, 250, 0x1D, 'v', '0', 0, 72, 0})));
        QVERIFY(v.endsWith(kKes));
        // Walk the bands: every one 72 bytes wide, together as tall as the picture.
        const QImage resim = TermalFis::sayfaResmi(rapor.html(), 576);
        QVERIFY(resim.height() > 400);
        // Starts at 7, just past the 2-byte reset and the 5-byte pulse.
        int i = 7, toplam = 0;
        while (i < v.size() - kKes.size()) {
            QCOMPARE(v.mid(i, 4), b({0x1D, 'v', '0', 0}));
            QCOMPARE(int(uchar(v[i + 4])) + 256 * uchar(v[i + 5]), 72);
            const int h = uchar(v[i + 6]) + 256 * uchar(v[i + 7]);
            QVERIFY(h > 0 && h <= 255);
            toplam += h;
            // Each step skips the 8-byte header and h rows of 72 bytes.
            i += 8 + 72 * h;
        }
        // The walk must land exactly on the cut, with no stray bytes between bands.
        QCOMPARE(i, int(v.size() - kKes.size()));
        QCOMPARE(toplam, resim.height());
        // Something is printed: black dots in the picture.
        QVERIFY(v.count(char(0)) < v.size() - 64);
    }

    void printerNames_data()
    {
        // Port defaults to 9100 when not given, and gecerli means an empty hata.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("baglanti");
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("device") << QStringLiteral("escpos:/dev/usb/lp0") << int(TermalYazici::Baglanti::Aygit)
                                << QStringLiteral("/dev/usb/lp0") << 9100 << true;
        QTest::newRow("host and port")
            << QStringLiteral("ESCPOS:192.168.1.50:9101") << int(TermalYazici::Baglanti::Tcp)
            << QStringLiteral("192.168.1.50") << 9101 << true;
        QTest::newRow("host alone") << QStringLiteral("escpos: kasa-yazici ")
                                    << int(TermalYazici::Baglanti::Tcp) << QStringLiteral("kasa-yazici")
                                    << 9100 << true;
        QTest::newRow("cups queue") << QStringLiteral("escpos:cups:Termal_1")
                                    << int(TermalYazici::Baglanti::Cups) << QStringLiteral("Termal_1") << 9100
                                    << true;
        QTest::newRow("cups without queue")
            << QStringLiteral("escpos:cups:") << int(TermalYazici::Baglanti::Cups) << QStringLiteral("")
            << 9100 << false;
        QTest::newRow("cups option-like queue")
            << QStringLiteral("escpos:cups:-o") << int(TermalYazici::Baglanti::Cups) << QStringLiteral("-o")
            << 9100 << false;
        QTest::newRow("port out of range")
            << QStringLiteral("escpos:10.0.0.1:70000") << int(TermalYazici::Baglanti::Tcp)
            << QStringLiteral("10.0.0.1") << 9100 << false;
        QTest::newRow("spaces in host") << QStringLiteral("escpos:a b") << int(TermalYazici::Baglanti::Tcp)
                                        << QStringLiteral("") << 9100 << false;
        QTest::newRow("empty") << QStringLiteral("escpos:") << int(TermalYazici::Baglanti::Tcp)
                               << QStringLiteral("") << 9100 << false;
    }
    void printerNames()
    {
        QFETCH(QString, ad);
        QFETCH(int, baglanti);
        QFETCH(QString, hedef);
        QFETCH(int, port);
        QFETCH(bool, gecerli);
        // Any name with the escpos: prefix counts as thermal, whatever the case, even when it
        // fails to parse.
        QVERIFY(TermalYazici::termalMi(ad));
        const TermalYazici y = TermalYazici::coz(ad);
        QCOMPARE(y.hata.isEmpty(), gecerli);
        QCOMPARE(int(y.baglanti), baglanti);
        if (gecerli) {
            QCOMPARE(y.hedef, hedef);
            QCOMPARE(int(y.port), port);
        }
        // A name without the prefix is not a thermal printer.
        QVERIFY(!TermalYazici::termalMi(QStringLiteral("MeltanaPDF1")));
    }

    // The settings of a printer survive the file; missing ones are defaults.
    void printerSettingsFile()
    {
        const QString ad = QStringLiteral("escpos:/dev/usb/lp0");
        // Before saving, reading gives the defaults: 42 columns, code page 13 and no drawer.
        QCOMPARE(TermalYazici::oku(ad).kolon, 42);
        QCOMPARE(TermalYazici::oku(ad).kodSayfasi, 13);
        QVERIFY(!TermalYazici::oku(ad).cekmece);
        TermalYazici y = TermalYazici::coz(ad);
        y.kolon = 32;
        y.nokta = 384;
        y.kodSayfasi = 61;
        y.cekmece = true;
        QVERIFY(y.kaydet());
        const TermalYazici z = TermalYazici::oku(ad);
        QCOMPARE(z.kolon, 32);
        QCOMPARE(z.nokta, 384);
        QCOMPARE(z.kodSayfasi, 61);
        QVERIFY(z.cekmece);
        // After the save, the one saved name is the only printer listed.
        QCOMPARE(TermalYazici::tanimlilar(), QStringList{ad});
    }
};

// QTEST_MAIN builds main(), and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TstEscPos)
#include "tst_escpos.moc"
