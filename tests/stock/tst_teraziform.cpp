// The scale PLU export: the CAS LP1 and CL-3000/CL-5000 layouts, the window's
// fetch, export and print over a real database, offscreen.
#include "StockTest.h"
#include "TestHome.h"

#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/RaporVerisi.h"
#include "sheet/SheetReader.h"
#include "stock/TeraziAktarim.h"
#include "stock/TeraziUnit.h"
#include "ui/MesajKaydi.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

using namespace StockTest;
using TeraziAktarim::Urun;

// Every slot shares one database, opened and seeded in initTestCase. Qt runs the slots in the
// order they are declared, so a slot that adds a row must remove it again. The later slots expect
// the fetch to find the same four products.
class TstTeraziForm : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;

    // Builds an Urun from its fields in the order barcode, name, price, PLU. Price and PLU are
    // QVariants, so a test can pass a null QVariant to stand for a product with no PLU number.
    static Urun urun(const QString& barkod, const QString& ad, const QVariant& fiyat, const QVariant& plu)
    {
        return {barkod, ad, fiyat, plu};
    }

private slots:
    void initTestCase()
    {
        // The expected texts below depend on the Turkish locale: the report's "1.234,50" and the
        // Turkish name order in the fetch.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Copies the plulist template into the test home so that Rapor::yukle can find it by name.
        // If the source file cannot be opened, an empty file is written instead, and
        // pluListRenders then fails rather than this setup.
        m_home.writeFile(QStringLiteral("Raporlar/plulist.html"), [] {
            QFile f(QStringLiteral(MELTANA_RAPORLAR "/plulist.html"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        m_home.writeFile(QStringLiteral("Raporlar/plulist.ini"), [] {
            QFile f(QStringLiteral(MELTANA_RAPORLAR "/plulist.ini"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        db::Connection& c = m_dm.connection();
        // Inserts one product sold by KG, taking its id from the generator. The PLU is passed as a
        // QVariant so that a null value reaches TERAZI_PLU as NULL.
        auto ekle = [&](const QString& b, const QString& ad, double fiyat, const QVariant& plu) {
            c.execute(QStringLiteral(
                          "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI, BIRIM, TERAZI_PLU) "
                          "VALUES (NEXT VALUE FOR GEN_STOK_ID, ?, ?, ?, 'KG', ?)"),
                      {b, ad, fiyat, plu});
        };
        ekle(QStringLiteral("2700042000000"), QStringLiteral("ŞEKER"), 12.5, 3);
        ekle(QStringLiteral("2800007000000"), QStringLiteral("ÇİKOLATA"), 0, 5);
        // A typed null int stores NULL in TERAZI_PLU. This is the product with no PLU number,
        // which both fetch orders put first.
        ekle(QStringLiteral("2900100000000"), QStringLiteral("ANTEP FISTIĞI"), 1234.5,
             QVariant(QMetaType(QMetaType::Int)));
        // The only seeded barcode that does not start with 27, 28 or 29. The fetch expects four
        // rows, so this product is left out.
        ekle(QStringLiteral("8690000000011"), QStringLiteral("PAKETLİ"), 5, 9);
        ekle(QStringLiteral("2712345000000"), QStringLiteral("ZEYTİN"), 99.99, 12345);
    }

    // The rows show how kalemKodu works. It reads up to five characters from the third one on and
    // drops leading zeros. For example, 2700042000000 gives "00042", which becomes "42", and "270"
    // gives "0". Nothing after the prefix, or letters, give an empty code.
    void itemCode_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("kod");
        QTest::newRow("weighed") << "2700042000000"
                                 << "42";
        QTest::newRow("leading zeros") << "2800007000000"
                                       << "7";
        QTest::newRow("five digits") << "2912345000000"
                                     << "12345";
        QTest::newRow("all zero") << "2700000000000"
                                  << "0";
        QTest::newRow("two characters") << "27"
                                        << "";
        QTest::newRow("three characters") << "270"
                                          << "0";
        QTest::newRow("letters") << "27AB123000000"
                                 << "";
    }

    void itemCode()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, kod);
        QCOMPARE(TeraziAktarim::kalemKodu(barkod), kod);
    }

    // Each row is named after the Turkish-formatted price. fiyatMetni drops the decimal comma but
    // keeps the group dot. For example, 1234.5 becomes "1.234,50" and then "1.23450". The value
    // 2.005 rounds to "2,01" and gives "201", and both zero and null give "000".
    void priceText_data()
    {
        QTest::addColumn<QVariant>("fiyat");
        QTest::addColumn<QString>("metin");
        QTest::newRow("12,50") << QVariant(12.5) << "1250";
        QTest::newRow("0") << QVariant(0.0) << "000";
        QTest::newRow("empty") << QVariant() << "000";
        QTest::newRow("1.234,50") << QVariant(1234.5) << "1.23450";
        QTest::newRow("0,99") << QVariant(0.99) << "099";
        QTest::newRow("rounded") << QVariant(2.005) << "201";
    }

    void priceText()
    {
        QFETCH(QVariant, fiyat);
        QFETCH(QString, metin);
        QCOMPARE(TeraziAktarim::fiyatMetni(fiyat), metin);
    }

    // Builds 25 products with barcodes 27, then i padded to five digits, then 000000, and price
    // i*1.5. Product 2 has no PLU and product 3 has PLU 12345.
    void lp1Layout()
    {
        QList<Urun> urunler;
        for (int i = 1; i <= 25; ++i)
            urunler << urun(QStringLiteral("27%1000000").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("ÜRÜN %1").arg(i), i * 1.5,
                            i == 2 ? QVariant() : QVariant(i == 3 ? 12345 : i));
        // A 150-character name, to show that Name1 is cut to 100 characters.
        urunler[3].stokAdi = QString(150, QChar(u'Ş'));
        TeraziAktarim::Tablo t;
        QString hata;
        QVERIFY(TeraziAktarim::lp1(urunler, &t, &hata));
        QCOMPARE(t.basliklar, (QStringList{"PLUNo", "ItemCode", "Name1", "Name2", "UPrice", "ValidDate",
                                           "Tare", "GCode", "MessageNo"}));
        QCOMPARE(t.satirlar.size(), 25);
        // Row one: the barcode 2700001000000 gives item code "1", the price 1.5 gives "150", and
        // ValidDate and GCode both come from the row position.
        QCOMPARE(t.satirlar[0], (QVariantList{"1", "1", "ÜRÜN 1", "", "150", "1", "0", "1", "0"}));
        QCOMPARE(t.satirlar[1][0], QVariant(QString())); // no PLU number
        QCOMPARE(t.satirlar[1][1], QVariant("2"));       // the item code still comes from the barcode
        QCOMPARE(t.satirlar[2][0], QVariant("12345"));   // whole in LP1
        QCOMPARE(t.satirlar[3][2].toString().size(), 100);
        // ValidDate holds one character: 1 to 9, then the first digit.
        QCOMPARE(t.satirlar[8][5], QVariant("9"));
        QCOMPARE(t.satirlar[9][5], QVariant("1"));
        QCOMPARE(t.satirlar[19][5], QVariant("2"));
        QCOMPARE(t.satirlar[24][5], QVariant("2"));
        // GCode keeps the whole row number, 25, where ValidDate keeps only its first digit.
        QCOMPARE(t.satirlar[24][7], QVariant("25"));
    }

    // A single barcode with no item code makes lp1 refuse the whole list. The good first product
    // is not written either, and the table stays empty.
    void lp1RefusesBarcodeWithoutItemCode()
    {
        TeraziAktarim::Tablo t;
        QString hata;
        QVERIFY(
            !TeraziAktarim::lp1({urun("2700042000000", "İYİ", 1, 1), urun("27", "KISA", 1, 2)}, &t, &hata));
        QVERIFY2(hata.contains(QStringLiteral("\"KISA\"")) &&
                     hata.contains(QStringLiteral("Dosya yazılmadı")),
                 qPrintable(hata));
        QVERIFY(t.satirlar.isEmpty());
    }

    // CL headers must match exactly, including the trailing space in "SabitAğırlık ". Columns 1
    // and 3 both carry the PLU. A null PLU leaves them empty, and a zero price gives "000".
    void clLayout()
    {
        const TeraziAktarim::Tablo t = TeraziAktarim::cl(
            {urun("2712345000000", "ZEYTİN", 99.99, 12345), urun("2700042000000", "ŞEKER", 0, QVariant())});
        QCOMPARE(t.basliklar.size(), 47);
        QCOMPARE(t.basliklar.first(), QStringLiteral("Kısım No"));
        QCOMPARE(t.basliklar[12], QStringLiteral("SabitAğırlık "));
        QCOMPARE(t.basliklar.last(), QStringLiteral("Direkt"));
        const QVariantList& a = t.satirlar[0];
        QCOMPARE(a.size(), 47);
        QCOMPARE(a[0], QVariant("1"));
        QCOMPARE(a[1], QVariant("1234")); // PLU 12345 cut to four characters
        QCOMPARE(a[2], QVariant("1"));
        QCOMPARE(a[3], QVariant("1234"));
        QCOMPARE(a[4], QVariant("ZEYTİN"));
        QCOMPARE(a[7], QVariant("0"));
        QCOMPARE(a[12], QVariant(QString())); // "0" assigned, width 0
        QCOMPARE(a[17], QVariant("9999"));
        QCOMPARE(a[27], QVariant("0"));
        QCOMPARE(a[46], QVariant(QString()));
        QCOMPARE(t.satirlar[1][1], QVariant(QString()));
        QCOMPARE(t.satirlar[1][3], QVariant(QString()));
        QCOMPARE(t.satirlar[1][17], QVariant("000"));
    }

    // Pressing export before any fetch only shows the message. The save-location callback is never
    // reached, so the user is not asked for a file.
    void exportBeforeFetchSaysSo()
    {
        MesajKaydi kayit;
        TTeraziForm f(m_dm);
        bool soruldu = false;
        f.setKayitYeri([&] {
            soruldu = true;
            return QString();
        });
        f.GonderBtn->click();
        QVERIFY(!soruldu);
        QVERIFY(kayit.sonMetin().contains(QStringLiteral("ürünleri getiriniz")));
    }

    void fetchOrders_data()
    {
        QTest::addColumn<bool>("adaGore");
        QTest::addColumn<QStringList>("barkodlar");
        // No PLU number first, then 3, 5, 12345.
        QTest::newRow("PLU") << false
                             << QStringList{"2900100000000", "2700042000000", "2800007000000",
                                            "2712345000000"};
        // Turkish order puts Ç before Ş and both before Z. A plain code-point sort would instead
        // put ZEYTİN second.
        QTest::newRow("name") << true
                              << QStringList{"2900100000000", "2800007000000", "2700042000000",
                                             "2712345000000"};
    }

    // Column 0 of the grid holds the barcode. The chosen radio button decides the order of the
    // fetch that follows.
    void fetchOrders()
    {
        QFETCH(bool, adaGore);
        QFETCH(QStringList, barkodlar);
        TTeraziForm f(m_dm);
        (adaGore ? f.AdSiraRb : f.PluSiraRb)->setChecked(true);
        f.GetirBtn->click();
        QStringList got;
        for (int r = 0; r < f.Izgara->model()->rowCount(); ++r)
            got << f.Izgara->model()->index(r, 0).data().toString();
        QCOMPARE(got, barkodlar);
        QCOMPARE(f.AdetLbl->text(), QStringLiteral("Ürün Adedi : 4"));
        QCOMPARE(f.Izgara->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("SATIŞ FİYATI"));
    }

    // The file written reads back with the layout's header and values; a
    // later window works on the list the last one fetched.
    void exportWritesFile_data()
    {
        QTest::addColumn<int>("terazi");
        QTest::addColumn<QString>("ad");
        // The combo index chooses the layout: 0 is LP1 and 1 is CL.
        QTest::newRow("LP1 xls") << 0 << "ExportStok.xls";
        QTest::newRow("CL xls") << 1 << "ExportStok.xls";
        QTest::newRow("LP1 xlsx") << 0 << "ExportStok.xlsx";
    }

    void exportWritesFile()
    {
        QFETCH(int, terazi);
        QFETCH(QString, ad);
        {
            // This first window only fetches and is then destroyed. The window built next must
            // already show the four products without a fetch of its own.
            TTeraziForm f(m_dm);
            f.AdSiraRb->setChecked(true);
            f.GetirBtn->click();
        }
        QTemporaryDir dir;
        const QString yol = dir.filePath(ad);
        MesajKaydi kayit;
        TTeraziForm f(m_dm);
        QCOMPARE(f.AdetLbl->text(), QStringLiteral("Ürün Adedi : 4"));
        f.TeraziCb->setCurrentIndex(terazi);
        f.setKayitYeri([&] { return yol; });
        f.GonderBtn->click();
        // No message recorded means the export finished without an error or warning box.
        QCOMPARE(kayit.sayi(), 0);
        SheetData s;
        QString hata;
        QVERIFY2(SheetReader::read(yol, &s, &hata), qPrintable(hata));
        // Five rows: the header plus four products.
        QCOMPARE(s.rowCount(), 5);
        if (terazi == 0) {
            QCOMPARE(s.texts()[0].mid(0, 9), (QStringList{"PLUNo", "ItemCode", "Name1", "Name2", "UPrice",
                                                          "ValidDate", "Tare", "GCode", "MessageNo"}));
            // By name: ANTEP FISTIĞI, ÇİKOLATA, ŞEKER, ZEYTİN (Turkish order).
            QCOMPARE(s.texts()[1].mid(0, 9),
                     (QStringList{"", "100", "ANTEP FISTIĞI", "", "1.23450", "1", "0", "1", "0"}));
            // ValidDate and GCode follow the row position in name order, so ÇİKOLATA, the second
            // product, gets "2".
            QCOMPARE(s.texts()[2].mid(0, 9),
                     (QStringList{"5", "7", "ÇİKOLATA", "", "000", "2", "0", "2", "0"}));
            QCOMPARE(s.texts()[4].mid(0, 9),
                     (QStringList{"12345", "12345", "ZEYTİN", "", "9999", "4", "0", "4", "0"}));
            // Even a numeric-looking item code such as "100" is stored as text and not as a
            // number.
            QVERIFY(!s.cell(1, 1).isNumber); // every cell is text
        } else {
            QCOMPARE(s.columnCount(), 47);
            QCOMPARE(s.text(0, 12), QStringLiteral("SabitAğırlık "));
            // Row 4 is ZEYTİN, last in name order. Its PLU 12345 is cut to "1234".
            QCOMPARE(s.text(4, 1), QStringLiteral("1234"));
            QCOMPARE(s.text(4, 4), QStringLiteral("ZEYTİN"));
            QCOMPARE(s.text(4, 17), QStringLiteral("9999"));
        }
    }

    void cancelledSaveWritesNothing()
    {
        TTeraziForm f(m_dm);
        f.GetirBtn->click();
        // An empty path from the save-location callback counts as a cancelled save. No message
        // appears and no file is written.
        f.setKayitYeri([] { return QString(); });
        MesajKaydi kayit;
        f.GonderBtn->click();
        QCOMPARE(kayit.sayi(), 0);
        // The export still builds the table and keeps it in the window.
        QCOMPARE(f.sonTablo().satirlar.size(), 4); // the table is filled and left in the window
    }

    void lp1WithBadBarcodeWritesNoFile()
    {
        // The barcode '28' has no characters after its prefix, so it has no item code. Because it
        // starts with 28, the fetch still picks it up.
        m_dm.connection().execute(
            QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI) VALUES (NEXT VALUE FOR "
                           "GEN_STOK_ID, '28', 'KISA BARKOD')"));
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("ExportStok.xls"));
        TTeraziForm f(m_dm);
        f.GetirBtn->click();
        f.setKayitYeri([&] { return yol; });
        MesajKaydi kayit;
        f.GonderBtn->click();
        QVERIFY(kayit.sonMetin().contains(QStringLiteral("KISA BARKOD")));
        QVERIFY(!QFileInfo::exists(yol));
        // Removing the row brings later slots back to four products. pluListRenders expects
        // "Toplam 4 ürün".
        m_dm.connection().execute(QStringLiteral("DELETE FROM STOK WHERE BARKOD='28'"));
    }

    // The shipped "plulist" template renders the fetched list.
    void pluListRenders()
    {
        TTeraziForm f(m_dm);
        // The fetch fills m_dm.TeraziTB, which is then handed to the report under the dataset name
        // TeraziLis.
        f.GetirBtn->click();
        Rapor r;
        QVERIFY(r.yukle(nullptr, QStringLiteral("plulist")));
        RaporVerisi v;
        v.setVeriSeti(QStringLiteral("TeraziLis"), RaporVerisi::satirlar(*m_dm.TeraziTB));
        r.veri() = v;
        // hazirlaSessiz renders without showing anything. The plain text is then checked for the
        // locale-formatted price and the total.
        QVERIFY(r.hazirlaSessiz());
        const QString metin = r.belge()->toPlainText();
        QVERIFY2(metin.contains(QStringLiteral("ANTEP FISTIĞI")) &&
                     metin.contains(QStringLiteral("1.234,50")) &&
                     metin.contains(QStringLiteral("Toplam 4 ürün")),
                 qPrintable(metin));
    }

    // For a look at the window as a user sees it (not compared).
    void screenshot()
    {
        const QByteArray dir = qgetenv("MELTANA_SHOTS");
        // The slot runs only when MELTANA_SHOTS names a directory. The picture is saved there as
        // teraziform.png.
        if (dir.isEmpty()) QSKIP("MELTANA_SHOTS not set");
        TTeraziForm f(m_dm);
        f.GetirBtn->click();
        f.resize(1024, 740);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/teraziform.png"));
    }
};

QTEST_MAIN(TstTeraziForm)
#include "tst_teraziform.moc"
