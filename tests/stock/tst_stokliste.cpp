// The product list on a real embedded database: search as typed by name and
// by barcode, reading a screenful at a time with the count from the
// database, the pick protocol, deletion and the rights.
#include "StokTestOrtami.h"

#include "sheet/SheetReader.h"
#include "stock/StokListeModeli.h"
#include "stock/StokUnit.h"
#include "stock/UrunUnit.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QtTest>

#include <memory>

// Every test starts from the 13 products seeded in init, which cover both letter cases, the
// Turkish dotted and dotless i, quotes, a backslash, an underscore and names with "KG" in
// different places.
class TstStokListe : public QObject
{
    Q_OBJECT

    std::unique_ptr<StokTestOrtami> m_ortam;

    // Types as a person does: each key to the widget that has the focus,
    // with the events between two keys handled.
    static void yaz(const QString& metin)
    {
        for (QChar c : metin) {
            // The focus widget is looked up again for each key, because typing can move the focus,
            // for example into an editor opened by the first key.
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            QTest::keyClick(w, c.toLatin1());
            QCoreApplication::processEvents();
        }
    }

    // The list of one product with price editing on and the sale price
    // cell current, the window active.
    static void fiyatHucresi(TStokForm& f, const QString& barkod)
    {
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The barcode search must leave exactly one row, so row 0 is the product under test.
        QTest::keyClicks(f.BarkodEd, barkod);
        QCOMPARE(f.model()->rowCount(), 1);
        // F9 turns price editing on, after which the sale price cell is editable.
        QTest::keyClick(f.Grid, Qt::Key_F9);
        f.Grid->setFocus();
        f.Grid->setCurrentIndex(f.model()->index(0, StokListeModeli::SatisFiyati));
        // Processing events lets the new current cell and focus settle before any key is typed.
        QCoreApplication::processEvents();
    }

    // Products "PAKET 0000" ... in one transaction.
    void paketler(int kac)
    {
        // Barcodes are "1" and the index padded to six digits, names "PAKET " and the index padded
        // to four: i = 42 gives "1000042" and "PAKET 0042". The padding makes name order the same
        // as index order.
        m_ortam->dm.write([kac](db::Transaction& tx) {
            auto st =
                tx.connection().prepare(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, MEVCUT) "
                                                       "VALUES (NEXT VALUE FOR GEN_STOK_ID, ?, ?, 0)"));
            for (int i = 0; i < kac; ++i)
                st->execute(tx, {QStringLiteral("1%1").arg(i, 6, 10, QLatin1Char('0')),
                                 QStringLiteral("PAKET %1").arg(i, 4, 10, QLatin1Char('0'))});
        });
    }

    QStringList adlar(const StokListeModeli& m)
    {
        // Only the rows the model has read so far are collected, and they are sorted so the
        // comparison does not depend on the list's own order.
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.deger(r, QStringLiteral("STOK_ADI")).toString();
        out.sort();
        return out;
    }

private slots:
    void init()
    {
        m_ortam = std::make_unique<StokTestOrtami>();
        auto& o = *m_ortam;
        o.urun(QStringLiteral("8690000000011"), QStringLiteral("ELMA AMASYA"));
        o.urun(QStringLiteral("8690000000028"), QStringLiteral("elma starking"));
        o.urun(QStringLiteral("8690000000035"), QStringLiteral("İNCİR"));
        o.urun(QStringLiteral("8690000000042"), QStringLiteral("incir kuru"));
        o.urun(QStringLiteral("8690000000059"), QStringLiteral("ISPANAK"));
        o.urun(QStringLiteral("8690000000066"), QStringLiteral("ıhlamur"));
        o.urun(QStringLiteral("2700001000000"), QStringLiteral("DOMATES KG"));
        o.urun(QStringLiteral("2700002000000"), QStringLiteral("SALATALIK KG"));
        o.urun(QStringLiteral("O'NEIL"), QStringLiteral("O'NEIL ÇAY"));
        o.urun(QStringLiteral("BACK\\1"), QStringLiteral("BACK\\SLASH"));
        o.urun(QStringLiteral("8690000000073"), QStringLiteral("A_B TEST"));
        o.urun(QStringLiteral("8690000000080"), QStringLiteral("AXB TEST"));
        o.urun(QStringLiteral("8690000000097"), QStringLiteral("KGLI OLMAYAN"));
    }
    void cleanup() { m_ortam.reset(); }

    void ada_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("elma finds both cases") << "elma" << QStringList{"ELMA AMASYA", "elma starking"};
        // The expected lists are in QStringList::sort order, by code point, so "incir kuru" comes
        // before "İNCİR", "elma starking" after "ELMA AMASYA", and "AXB TEST" before "A_B TEST"
        // because 'X' sorts below '_'.
        QTest::newRow("i is dotted capital") << "i" << QStringList{"incir kuru", "İNCİR"};
        // "İ" lower-cased by Unicode's own rule is "i" and a combining dot,
        // which the database's code page has no place for.
        QTest::newRow("i with a combining dot")
            << QString::fromUtf8("i\u0307ncir") << QStringList{"incir kuru", "İNCİR"};
        QTest::newRow("dotless i is I") << "ı" << QStringList{"ISPANAK", "ıhlamur"};
        // A leading percent sign matches anywhere in the name, so "KG" at the end and at the start
        // of a name both match.
        QTest::newRow("percent then kg anywhere")
            << "%kg" << QStringList{"DOMATES KG", "KGLI OLMAYAN", "SALATALIK KG"};
        QTest::newRow("quote") << "o'n" << QStringList{"O'NEIL ÇAY"};
        QTest::newRow("backslash") << "back\\" << QStringList{"BACK\\SLASH"};
        // The underscore matches any single character, so "a_b" finds "AXB TEST" as well as "A_B
        // TEST".
        QTest::newRow("underscore is one character") << "a_b" << QStringList{"AXB TEST", "A_B TEST"};
        // Without a leading percent sign the text must start the name, so "DOMATES KG" and
        // "SALATALIK KG" are left out.
        QTest::newRow("a name beginning, not inside") << "kg" << QStringList{"KGLI OLMAYAN"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("trailing blank is part of the text")
            << "elma " << QStringList{"ELMA AMASYA", "elma starking"};
    }
    void ada()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        StokListeModeli m(m_ortam->conn());
        m.ara(StokArama::ada(metin));
        QCOMPARE(adlar(m), beklenen);
        // The count from the database agrees with the rows listed.
        QCOMPARE(m.sayimYap(), qint64(beklenen.size()));
    }

    void barkoda_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("sayi");
        QTest::newRow("exact") << "2700001000000" << 1;
        // The barcode search is an exact match, so a leading part of a barcode finds nothing.
        QTest::newRow("a beginning is not enough") << "27000" << 0;
        QTest::newRow("quote") << "O'NEIL" << 1;
        QTest::newRow("backslash") << "BACK\\1" << 1;
        // The quotes are matched as part of the text, so this finds no product.
        QTest::newRow("quote trick") << "' OR '1'='1" << 0;
        // A barcode of blanks, like an empty one, is no filter at all and lists all 13 seeded
        // products.
        QTest::newRow("blanks list every product") << "   " << 13;
        QTest::newRow("empty lists every product") << "" << 13;
    }
    void barkoda()
    {
        QFETCH(QString, metin);
        QFETCH(int, sayi);
        StokListeModeli m(m_ortam->conn());
        m.ara(StokArama::barkoda(metin));
        QCOMPARE(m.rowCount(), sayi);
        QCOMPARE(m.sayimYap(), qint64(sayi));
    }

    // A list of many products reads a screenful at a time as the view asks.
    void sayfaSayfa()
    {
        m_ortam->dm.write([](db::Transaction& tx) {
            auto st =
                tx.connection().prepare(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, MEVCUT) "
                                                       "VALUES (NEXT VALUE FOR GEN_STOK_ID, ?, ?, 0)"));
            for (int i = 0; i < 437; ++i)
                st->execute(tx, {QStringLiteral("1%1").arg(i, 6, 10, QLatin1Char('0')),
                                 QStringLiteral("PAKET %1").arg(i, 4, 10, QLatin1Char('0'))});
        });
        StokListeModeli m(m_ortam->conn());
        m.ara(StokArama::ada(QStringLiteral("paket")));
        // The first search reads only one page of kSayfa rows.
        QCOMPARE(m.rowCount(), StokListeModeli::kSayfa);
        // Before sayimYap is called the count reads -1; sayimYap then fetches 437 from the
        // database.
        QCOMPARE(m.sayim(), qint64(-1));
        QCOMPARE(m.sayimYap(), qint64(437));
        // QAbstractItemModelTester checks the model's signals and row counts while the remaining
        // pages are fetched.
        auto tester = std::make_unique<QAbstractItemModelTester>(
            &m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTableView v;
        v.setModel(&m);
        v.resize(400, 300);
        // fetchMore is called until canFetchMore reports no more, which leaves all 437 rows read.
        while (m.canFetchMore({}))
            m.fetchMore({});
        QCOMPARE(m.rowCount(), 437);
        // In name order, each product once.
        QSet<qint64> ids;
        for (int r = 0; r < m.rowCount(); ++r) {
            ids.insert(m.stokId(r));
            // Row r holds "PAKET" and r padded to four digits, so the pages follow in name order
            // with nothing missing or repeated.
            QCOMPARE(m.deger(r, QStringLiteral("STOK_ADI")).toString(),
                     QStringLiteral("PAKET %1").arg(r, 4, 10, QLatin1Char('0')));
        }
        QCOMPARE(ids.size(), 437);
        QCOMPARE(m.tumSatirlar().size(), 437);
        tester.reset();
        m.ara(StokArama::tumu());
        // Searching for everything counts the 13 seeded products plus the 437 packets, 450.
        QCOMPARE(m.sayimYap(), qint64(450));
    }

    void hucreBicimleri()
    {
        // The purchase price 1234.5 and the sale price 12.125 show how three decimals and the
        // thousands separator are rendered.
        const qint64 id = m_ortam->urun(QStringLiteral("X1"), QStringLiteral("BİÇİM"), 1234.5, 12.125, 10);
        m_ortam->hareket(id, QStringLiteral("G"), 1234.5);
        // A "C" movement lowers the stock: 1234.5 − 2000 = −765.5, shown as "-765,500" with
        // setKurus(3).
        m_ortam->hareket(id, QStringLiteral("C"), 2000);
        StokListeModeli m(m_ortam->conn());
        m.setKurus(3);
        m.ara(StokArama::barkoda(QStringLiteral("X1")));
        QCOMPARE(m.hucreMetni(0, StokListeModeli::AlisFiyati), QStringLiteral("1.234,500"));
        QCOMPARE(m.hucreMetni(0, StokListeModeli::SatisFiyati), QStringLiteral("12,125"));
        QCOMPARE(m.hucreMetni(0, StokListeModeli::Mevcut), QStringLiteral("-765,500"));
        QCOMPARE(StokListeModeli::basliklar().value(StokListeModeli::Mevcut), QStringLiteral("STOK MİKTARI"));
    }

    // Price editing writes that one column: the stock another till changed
    // meanwhile stays.
    void fiyatDuzenleme()
    {
        const qint64 id = m_ortam->urun(QStringLiteral("F1"), QStringLiteral("FİYAT"), 5, 6);
        StokListeModeli m(m_ortam->conn());
        m.ara(StokArama::barkoda(QStringLiteral("F1")));
        // The sale price cell is read-only until price editing is turned on, and the stock cell
        // stays read-only even then.
        QVERIFY(!(m.flags(m.index(0, StokListeModeli::SatisFiyati)) & Qt::ItemIsEditable));
        m.setFiyatDuzenleme(true);
        QVERIFY(!(m.flags(m.index(0, StokListeModeli::Mevcut)) & Qt::ItemIsEditable));
        // The stock changes to 7 in the database after the list has read the row, the way another
        // till would change it.
        m_ortam->hareket(id, QStringLiteral("G"), 7);
        QVERIFY(m.setData(m.index(0, StokListeModeli::SatisFiyati), 9.5));
        QCOMPARE(m_ortam->stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), 9.5);
        // The stock is still 7 after the price is saved, so writing the price did not put back the
        // stock value the list had read.
        QCOMPARE(m_ortam->stok(id, QStringLiteral("MEVCUT")).toDouble(), 7.0);
        QCOMPARE(m_ortam->stok(id, QStringLiteral("ALIS_FIYATI")).toDouble(), 5.0);
    }

    // A price typed into its cell after F9 is the price stored: the cell
    // starts with the first key typed.
    void fiyatYazma_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("37,25") << "37,25" << 37.25;
        QTest::newRow("22,5") << "22,5" << 22.5;
        QTest::newRow("59") << "59" << 59.0;
        // A dot as thousands separator and a comma as decimal sign are both read, so "1.234,5" is
        // stored as 1234.5.
        QTest::newRow("1.234,5") << "1.234,5" << 1234.5;
    }
    void fiyatYazma()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, beklenen);
        const qint64 id = m_ortam->urun(QStringLiteral("F1"), QStringLiteral("FİYAT"), 5, 6);
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        fiyatHucresi(f, QStringLiteral("F1"));
        yaz(yazilan);
        // Tab ends the edit, which commits the typed price.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_ortam->stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), beklenen);
        QCOMPARE(m_ortam->stok(id, QStringLiteral("ALIS_FIYATI")).toDouble(), 5.0);
    }

    // A cell left without a change writes nothing: a price kept with more
    // decimals than the list shows is not rounded by passing through it.
    void fiyatHucresiDegismeden()
    {
        const qint64 id = m_ortam->urun(QStringLiteral("F2"), QStringLiteral("FİYAT"), 5, 6.125);
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        fiyatHucresi(f, QStringLiteral("F2"));
        QTest::keyClick(f.Grid, Qt::Key_F2); // opens the cell's editor
        auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(ed);
        // The editor shows all three decimals, 6,125, so an unchanged value keeps its precision.
        QCOMPARE(ed->text(), QStringLiteral("6,125"));
        QTest::keyClick(ed, Qt::Key_Tab);
        QCOMPARE(m_ortam->stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), 6.125);
    }

    // Enter that ends a price edit ends the edit only: the list opened as a
    // picker (F1 of the sales window) neither picks nor closes. Enter on the
    // grid afterwards picks as before.
    void enterDuzenlemeyiBitirir()
    {
        const qint64 id = m_ortam->urun(QStringLiteral("F3"), QStringLiteral("FİYAT"), 5, 6);
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        fiyatHucresi(f, QStringLiteral("F3"));
        yaz(QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(f.isVisible());
        // SecilenStokId still -1 means the Enter that ended the edit did not pick the product.
        QCOMPARE(TStokForm::SecilenStokId, qint64(-1));
        QCOMPARE(m_ortam->stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), 12.0);
        // After the commit the focus goes back to the grid, so the next Enter reaches the grid.
        QCOMPARE(QApplication::focusWidget(), f.Grid);
        QTest::keyClick(f.Grid, Qt::Key_Return);
        QVERIFY(!f.isVisible());
        // The second Enter picks: the window hides and SecilenStokId holds the product's id.
        QCOMPARE(TStokForm::SecilenStokId, id);
    }

    // A new product saved from the list is the current row, however far
    // down the list it lies, and the rows before it can still be reached.
    void yeniUrunGosterilir_data()
    {
        QTest::addColumn<int>("kac");
        QTest::newRow("a few pages on") << 250;
        QTest::newRow("far down") << 1600;
    }
    void yeniUrunGosterilir()
    {
        QFETCH(int, kac);
        paketler(kac);
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        f.show();
        // Scrolled past the first rows.
        f.model()->fetchMore({});
        f.setCurrentRow(StokListeModeli::kSayfa + 20);
        f.setModalRunner([](QDialog* d) {
            auto* kart = qobject_cast<TUrunForm*>(d);
            if (!kart) return 0;
            // The card is filled in and saved inside the runner, and the runner returns the
            // dialog's own result after kaydet.
            kart->WebCb->setChecked(false);
            kart->BarkodEd->setText(QStringLiteral("YENI1"));
            kart->AdEd->setText(QStringLiteral("YENİ ÜRÜN"));
            kart->kaydet();
            return d->result();
        });
        f.yeniUrun();
        QVERIFY(f.currentRow() >= 0);
        QCOMPARE(f.model()->deger(f.currentRow(), QStringLiteral("BARKOD")).toString(), QStringLiteral("YENI1"));
        // Up from the first row held reaches the rows before.
        const QString onceki = QStringLiteral("1%1").arg(kac - 1, 6, 10, QLatin1Char('0'));
        f.setCurrentRow(0);
        f.Grid->setFocus();
        // PageUp from row 0 loads the rows before the current window; the loop stops once
        // oncesiVar is false or after kac + 20 presses.
        for (int i = 0; i < kac + 20 && f.model()->oncesiVar(); ++i)
            QTest::keyClick(f.Grid, Qt::Key_PageUp);
        QVERIFY(!f.model()->oncesiVar());
        // With nothing before it, row 0 holds the first seeded product.
        QCOMPARE(f.model()->deger(0, QStringLiteral("BARKOD")).toString(), QStringLiteral("8690000000011"));
        int sira = -1;
        for (int r = 0; r < f.model()->rowCount(); ++r)
            if (f.model()->deger(r, QStringLiteral("BARKOD")).toString() == onceki) sira = r;
        QVERIFY(sira >= 0);
        // By name the new product sits right after the last packet.
        QCOMPARE(f.model()->deger(sira + 1, QStringLiteral("BARKOD")).toString(), QStringLiteral("YENI1"));
    }

    void secimProtokolu()
    {
        MesajKaydi kayit;
        // A pick left over from before is set on purpose; constructing the list clears it to -1.
        TStokForm::SecilenStokId = 99;
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        QCOMPARE(TStokForm::SecilenStokId, qint64(-1));
        // An empty list picks nothing and keeps the window open.
        f.show();
        QTest::keyClicks(f.AdEd, QStringLiteral("yok boyle"));
        QCOMPARE(f.model()->rowCount(), 0);
        // SEC on an empty list does nothing: the window stays open and the pick stays -1.
        f.SecBtn->click();
        QVERIFY(f.isVisible());
        QCOMPARE(TStokForm::SecilenStokId, qint64(-1));
        // Browsing and closing leaves nothing picked.
        f.AdEd->clear();
        f.setCurrentRow(2);
        // Closing with the close button, even with a row current, leaves nothing picked.
        f.KapatBtn->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(TStokForm::SecilenStokId, qint64(-1));
    }

    void secKapat()
    {
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        f.show();
        QTest::keyClicks(f.AdEd, QStringLiteral("i"));
        // "i" finds the two names that start with i or İ, and the first row becomes current.
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.currentRow(), 0);
        // Down moves the list, the focus stays in the field.
        QTest::keyClick(f.AdEd, Qt::Key_Down);
        QCOMPARE(f.currentRow(), 1);
        QTest::keyClick(f.AdEd, Qt::Key_Up);
        QCOMPARE(f.currentRow(), 0);
        const QString ad = f.model()->deger(1, QStringLiteral("STOK_ADI")).toString();
        f.setCurrentRow(1);
        QTest::keyClick(f.Grid, Qt::Key_Return);
        QVERIFY(!f.isVisible());
        // Enter on the grid accepts the dialog and fills the picked id, name and barcode.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(TStokForm::SecilenStokAdi, ad);
        QVERIFY(TStokForm::SecilenStokId > 0);
        QVERIFY(TStokForm::SecilenBarkod.startsWith(QStringLiteral("869")));
    }

    // The field changed last decides the list.
    void sonAlanKarar()
    {
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        QTest::keyClicks(f.AdEd, QStringLiteral("elma"));
        QCOMPARE(f.model()->rowCount(), 2);
        QTest::keyClicks(f.BarkodEd, QStringLiteral("2700002000000"));
        QCOMPARE(f.model()->rowCount(), 1);
        QCOMPARE(f.model()->deger(0, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("SALATALIK KG"));
        // The key makes the name "elmaa"; the name field is now the one changed last, so its
        // search replaces the barcode search and finds nothing.
        QTest::keyClick(f.AdEd, Qt::Key_A);
        QCOMPARE(f.model()->rowCount(), 0); // "elmaa"
        f.BarkodEd->clear();
        // Clearing the barcode makes it the field changed last, and an empty barcode lists all 13
        // products.
        QCOMPARE(f.model()->rowCount(), 13);
        // The count follows once the typing pauses.
        QTRY_COMPARE(f.AdetLbl->text(), QStringLiteral("Ürün Adedi : 13"));
    }

    void silme()
    {
        MesajKaydi kayit;
        auto& o = *m_ortam;
        const qint64 id = o.urun(QStringLiteral("S1"), QStringLiteral("SİLİNECEK"));
        // A "C" movement tied to a sale makes the product one that has movements, so the first
        // deletion is refused.
        const qint64 har = o.hareket(id, QStringLiteral("C"), 1, 5);
        TStokForm f(o.dm, o.yetki, 2);
        QTest::keyClicks(f.BarkodEd, QStringLiteral("S1"));
        f.sil();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Hareketi olan ürün silinemez.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QVERIFY(o.stok(id, QStringLiteral("STOK_ID")).isValid());
        // The movement is removed directly in the database, after which the list asks for
        // confirmation.
        o.conn().execute(QStringLiteral("DELETE FROM STOK_HAREKET WHERE HAREKET_ID = ?"), {har});
        // The recorder answers the next question with no, so the product stays.
        kayit.cevapla(false);
        f.sil();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Stok Kartını silmek istediğinizden emin misiniz ?"));
        QVERIFY(o.stok(id, QStringLiteral("STOK_ID")).isValid());
        kayit.cevapla(true);
        f.sil();
        QVERIFY(!o.stok(id, QStringLiteral("STOK_ID")).isValid());
        // After a yes the product is gone from the database and from the filtered list.
        QCOMPARE(f.model()->rowCount(), 0);
    }

    void haklar_data()
    {
        QTest::addColumn<QString>("yonetici");
        QTest::addColumn<QString>("hak");
        QTest::addColumn<bool>("izin");
        QTest::newRow("both H") << "H"
                                << "H" << false;
        QTest::newRow("manager") << "E"
                                 << "H" << true;
        QTest::newRow("right") << "H"
                               << "E" << true;
        QTest::newRow("empty flags") << ""
                                     << "" << true;
    }
    void haklar()
    {
        QFETCH(QString, yonetici);
        QFETCH(QString, hak);
        QFETCH(bool, izin);
        MesajKaydi kayit(false);
        auto& o = *m_ortam;
        // The same flag is given for both the edit and the delete right; empty flags allow both,
        // as does a manager flag or a right flag of "E".
        o.yetki.yukle(o.kasiyer(yonetici, hak, hak));
        TStokForm f(o.dm, o.yetki, 2);
        int kartlar = 0;
        // Each product card the list opens is counted and cancelled at once.
        f.setModalRunner([&](QDialog* d) {
            ++kartlar;
            static_cast<TUrunForm*>(d)->vazgec();
            return 0;
        });
        f.duzelt();
        // The recorder answers no, so when the right is held the delete question is asked but
        // nothing is removed; without the right the warning comes instead.
        f.sil();
        QCOMPARE(kartlar, izin ? 1 : 0);
        if (!izin) {
            // Without the right each action shows its own warning, edit first, then delete, under
            // the same caption.
            QCOMPARE(kayit.metinler(),
                     (QStringList{QStringLiteral("Stok Kartı Düzeltmeye Yetkiniz Bulunmamaktadır.."),
                                  QStringLiteral("Stok Kartı Silmeye Yetkiniz Bulunmamaktadır..")}));
            QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        }
        // The new product needs no right.
        f.yeniUrun();
        // The new-product card opens whatever the rights, so the count rises by one in both cases.
        QCOMPARE(kartlar, izin ? 2 : 1);
    }

    // "Excele Gönder" writes every row the search finds, the grid's columns
    // with their captions; the file reads back as a workbook.
    void excel()
    {
        MesajKaydi kayit;
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        const QString yol = m_ortam->home.path() + QStringLiteral("/liste.xls");
        // The save path comes from the lambda, so no file dialog opens and the workbook goes into
        // the test home directory.
        f.setKayitYolu([&] { return yol; });
        QTest::keyClicks(f.AdEd, QStringLiteral("elma"));
        f.ExcelBtn->click();
        // No message is shown, so the export did not fail.
        QCOMPARE(kayit.sayi(), 0);
        SheetData d;
        QString hata;
        QVERIFY2(SheetReader::read(yol, &d, &hata), qPrintable(hata));
        // A caption row and one row for each of the two products found.
        QCOMPARE(d.rowCount(), 3);
        QCOMPARE(d.text(0, 1), QStringLiteral("ÜRÜN ADI"));
        QCOMPARE(d.text(0, 5), QStringLiteral("STOK MİKTARI"));
        QStringList adlar = {d.text(1, 1), d.text(2, 1)};
        adlar.sort();
        QCOMPARE(adlar, (QStringList{QStringLiteral("ELMA AMASYA"), QStringLiteral("elma starking")}));
        // The value in column 4 is written as a number cell, not as text, and reads back as 2.0.
        QVERIFY(d.cell(1, 4).isNumber);
        QCOMPARE(d.cell(1, 4).number, 2.0);
    }

    void hareketYok()
    {
        MesajKaydi kayit;
        TStokForm f(m_ortam->dm, m_ortam->yetki, 2);
        int acilan = 0;
        // The runner only counts openings; it must never be called here.
        f.setModalRunner([&](QDialog*) { return ++acilan; });
        f.hareketler();
        QCOMPARE(acilan, 0);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu ürüne ait hareket bulunamadı.."));
        // The movements table is not left open after the empty result.
        QVERIFY(!m_ortam->dm.StokHarTb->isActive());
    }
};

QTEST_MAIN(TstStokListe)
#include "tst_stokliste.moc"
