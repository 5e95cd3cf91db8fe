// The report screens through their widgets: opening, filtering, the bad
// input messages, reading more rows as the grid scrolls, and the menu
// opening them for an administrator and refusing a cashier without the right.
#include "RaporTest.h"
#include "TestHome.h"
#include "app/AnaUnit.h"
#include "data/DmUnit.h"
#include "reports/AltSerit.h"
#include "reports/CiroRaporUnit.h"
#include "reports/CokSatanUnit.h"
#include "reports/SatOzetUnit.h"
#include "reports/SatRaporUnit.h"
#include "data/SayfaliModel.h"
#include "sheet/SheetReader.h"
#include "ui/MesajKaydi.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace RaporTest;
using Tur = SatisKaydi::Tur;

class TstRaporEkranlari : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    // The product created once in initTestCase. Most tests post their sales on it, because temizle
    // removes movements and sales but not products.
    qint64 m_urun = 0;

    db::Connection& c() { return m_dm.connection(); }
    // Formats a date the way the screens' date fields show it, so 10 March 2025 becomes
    // "10.03.2025".
    static QString metin(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
    static QDate bugun() { return QDate::currentDate(); }
    // With MELTANA_EKRAN_RESMI set to a folder, each screen is saved there as
    // a picture for a person to look at.
    static void resim(QWidget& w, const char* ad)
    {
        // With the variable unset or empty, no picture is saved.
        const QString klasor = qEnvironmentVariable("MELTANA_EKRAN_RESMI");
        if (!klasor.isEmpty())
            w.grab().save(klasor + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_urun = urunEkle(c(), QStringLiteral("ÜRÜN"));
        // Cashier 5 is neither an administrator nor allowed reports ('H' in both columns); the
        // menu test uses this cashier to see the refusal.
        c().execute(QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE, YONETICI, "
                                   "RAPORLAR) VALUES (5, 'KASİYER', 'x', 'H', 'H')"));
    }

    // Clears sales, returns and account movements before each test. Products and customers remain,
    // which is why cariEkle reuses C1.
    void init() { temizle(c()); }

    void salesListScreen()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("C1"));
        // The list holds a cash sale of 10 and a credit sale of 1234.5. The 99 of goods received
        // is left out, so the total is 1244.5, shown as " 1.244,50".
        satTutar(c(), Tur::Nakit, QDate(2025, 3, 10), 10, m_urun);
        satTutar(c(), Tur::Veresiye, QDate(2025, 3, 12), 1234.5, m_urun, cari);
        satTutar(c(), Tur::Alis, QDate(2025, 3, 11), 99, m_urun, cari);
        MesajKaydi kayit;
        TSatRapor f(m_dm);
        f.show();
        // Opens on every sale, goods received left out; dates empty.
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.toplamMetni(), QStringLiteral(" 1.244,50"));
        QVERIFY(f.BasTarihEd->text().isEmpty());
        QCOMPARE(f.TuruCmb->currentText(), QStringLiteral("Hepsi"));
        QCOMPARE(f.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TARİH"));
        // Row 1 is the credit sale, the only listed sale with a customer; its name is the "MÜŞTERİ
        // <id>" that sat stored.
        QCOMPARE(f.model()->index(1, 2).data().toString(), QStringLiteral("MÜŞTERİ %1").arg(cari));

        // An empty date: the message, the list unchanged.
        f.BitTarihEd->setText(QStringLiteral("31.03.2025"));
        f.SuzBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Tarih Aralığını Giriniz.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(f.model()->rowCount(), 2);
        // Not a date: a message, not a database error.
        f.BasTarihEd->setText(QStringLiteral("32.03.2025"));
        f.SuzBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Geçersiz Tarih Aralığı.."));
        QCOMPARE(f.model()->rowCount(), 2);

        // The kind applies on "SÜZ" only.
        f.BasTarihEd->setText(QStringLiteral("10.03.2025"));
        f.TuruCmb->setCurrentText(QStringLiteral("Nakit Satışlar"));
        // Changing the kind alone leaves the list as it was; only the click on SÜZ filters it.
        QCOMPARE(f.model()->rowCount(), 2);
        f.SuzBtn->click();
        QCOMPARE(f.model()->rowCount(), 1);
        QCOMPARE(f.toplamMetni(), QStringLiteral(" 10,00"));
        resim(f, "satis-listesi");
        // A reversed range lists nothing.
        f.BasTarihEd->setText(QStringLiteral("31.03.2025"));
        f.BitTarihEd->setText(QStringLiteral("01.03.2025"));
        f.SuzBtn->click();
        QCOMPARE(f.model()->rowCount(), 0);
        QCOMPARE(f.toplamMetni(), QStringLiteral(" 0,00"));
        // Only the empty-date and invalid-date cases produced messages; the reversed range added
        // none.
        QCOMPARE(kayit.sayi(), 2);
    }

    // A long list is read a page at a time as the grid scrolls down.
    void salesListReadsAsItScrolls()
    {
        SatisKaydi k(c());
        c().write([&](db::Transaction& tx) {
            auto st = c().prepare(
                QStringLiteral("INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, TIPI) "
                               "VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, 'NAKİT SATIŞ', 1, 'N')"));
            for (int i = 0; i < 1000; ++i)
                st->execute(tx, {QDate(2025, 1, 1).addDays(i / 10)});
        });
        MesajKaydi kayit;
        TSatRapor f(m_dm);
        f.resize(900, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int ilk = f.model()->rowCount();
        // Opening reads exactly one page of rows.
        QCOMPARE(ilk, f.model()->sayfaBoyu());
        // The total is 1000 although only one page of rows is loaded.
        QCOMPARE(f.toplamMetni(), QStringLiteral(" 1.000,00")); // the sum covers every row
        // Scrolling to the bottom makes the view fetch more. The loop keeps scrolling, at most 20
        // times, while the model can fetch more, until all 1000 rows are loaded.
        f.Grid->scrollToBottom();
        QTRY_VERIFY(f.model()->rowCount() > ilk);
        for (int i = 0; i < 20 && f.model()->canFetchMore({}); ++i) {
            f.Grid->verticalScrollBar()->setValue(f.Grid->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(f.model()->rowCount(), 1000);
        QCOMPARE(kayit.sayi(), 0);
    }

    void turnoverScreen()
    {
        // Today's sale is 2.5 at 10 with cost 6: cost 15, sales 25, profit 10. Column 4 is the
        // cost, shown here as "15,000".
        sat(c(), Tur::Nakit, bugun(), {satir(m_urun, QStringLiteral("DOMATES"), 2.5, 10, 6)});
        // Yesterday's sale is 1 at 3 with cost 5, a profit of -2. It appears only once the range
        // includes yesterday, taking the profit to 10 - 2 = 8.
        sat(c(), Tur::Nakit, bugun().addDays(-1), {satir(m_urun, QStringLiteral("DÜNKÜ"), 1, 3, 5)});
        MesajKaydi kayit;
        TCiroRapor f(m_dm, 3);
        f.show();
        // Opens on today.
        QCOMPARE(f.BasTarihEd->text(), metin(bugun()));
        QCOMPARE(f.model()->rowCount(), 1);
        QCOMPARE(f.model()->index(0, 4).data().toString(), QStringLiteral("15,000"));
        QCOMPARE(f.maliyetMetni(), QStringLiteral(" 15,00"));
        QCOMPARE(f.satisMetni(), QStringLiteral(" 25,00"));
        QCOMPARE(f.karMetni(), QStringLiteral(" 10,00"));

        // A date field holding only spaces counts as empty.
        f.BasTarihEd->setText(QStringLiteral("  "));
        f.SuzBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen Tarih Aralığını Giriniz.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(f.model()->rowCount(), 1);

        f.BasTarihEd->setText(metin(bugun().addDays(-1)));
        f.SuzBtn->click();
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.karMetni(), QStringLiteral(" 8,00"));
        resim(f, "ciro");

        // A cancelled file dialog does nothing.
        f.setDosyaSorucu([](QWidget*) { return QString(); });
        kayit.temizle();
        f.ExcelBtn->click();
        QCOMPARE(kayit.sayi(), 0);
    }

    // "EXCELE GÖNDER": every line as shown and the sums, read back from the file.
    void turnoverExport_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("xls") << "ciro.xls";
        QTest::newRow("xlsx") << "ciro.xlsx";
    }
    void turnoverExport()
    {
        QFETCH(QString, dosya);
        // DOMATES gives cost 15, sales 25 and profit 10. ŞEKER (3 at 4, cost 5) gives cost 15,
        // sales 12 and profit -3. The footer sums are therefore 30, 37 and 7.
        sat(c(), Tur::Nakit, bugun(), {satir(m_urun, QStringLiteral("DOMATES"), 2.5, 10, 6)});
        sat(c(), Tur::KrediKarti, bugun(), {satir(m_urun, QStringLiteral("ŞEKER"), 3, 4, 5)});
        MesajKaydi kayit;
        TCiroRapor f(m_dm, 2);
        // With a page size of 1 only the first row is loaded. The export must read the rest itself
        // to write both lines.
        f.model()->setSayfaBoyu(1); // the export reads the pages not yet shown
        f.show();
        const QString yol = m_home.path() + QLatin1Char('/') + dosya;
        f.setDosyaSorucu([&](QWidget*) { return yol; });
        f.ExcelBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Kayıt İşlemi Tamamlandı..."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));

        SheetData sayfa;
        QString hata;
        QVERIFY2(SheetReader::read(yol, &sayfa, &hata), qPrintable(hata));
        const QList<QStringList> t = sayfa.texts();
        // Four rows: the header, the two sale lines and the footer.
        QCOMPARE(t.size(), 4);
        QCOMPARE(t[0], (QStringList{"TARİH", "BARKODU", "ÜRÜN ADI", "MİKTAR", "MALİYET", "SATIŞ", "KAR"}));
        QCOMPARE(t[1][0], metin(bugun()));
        QCOMPARE(t[1][2], QStringLiteral("DOMATES"));
        QCOMPARE(sayfa.cell(1, 3).number, 2.5);
        QCOMPARE(sayfa.cell(1, 4).number, 15.0);
        QCOMPARE(sayfa.cell(1, 5).number, 25.0);
        QCOMPARE(sayfa.cell(1, 6).number, 10.0);
        QCOMPARE(t[2][2], QStringLiteral("ŞEKER"));
        QCOMPARE(sayfa.cell(2, 6).number, -3.0);
        // The footer: the three sums under their columns.
        QVERIFY(t[3][2].isEmpty());
        QCOMPARE(sayfa.cell(3, 4).number, 30.0);
        QCOMPARE(sayfa.cell(3, 5).number, 37.0);
        QCOMPARE(sayfa.cell(3, 6).number, 7.0);

        // A file that cannot be written: a message, no confirmation.
        kayit.temizle();
        // The folder does not exist, so writing fails. Exactly one message, titled UYARI, must
        // follow, and it must not be the confirmation.
        f.setDosyaSorucu([&](QWidget*) { return m_home.path() + QStringLiteral("/yok/klasor/ciro.xls"); });
        f.ExcelBtn->click();
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QVERIFY(kayit.sonMetin() != QStringLiteral("Kayıt İşlemi Tamamlandı..."));
    }

    // The export runs off the window's thread: while it runs the window shows
    // its progress, keeps its buttons and its closing back, and "DURDUR"
    // ends it with no file under the chosen name.
    void turnoverExportDurdurulur()
    {
        sat(c(), Tur::Nakit, bugun(), {satir(m_urun, QStringLiteral("DOMATES"), 2.5, 10, 6)});
        MesajKaydi kayit;
        TCiroRapor f(m_dm, 2);
        f.show();
        const QString yol = m_home.path() + QStringLiteral("/durdur.xls");
        f.setDosyaSorucu([&](QWidget*) { return yol; });
        bool goruldu = false;
        // Called once the export has started. It checks that the progress panel shows and that
        // Close and Excel are disabled, tries to close the window, then presses DURDUR.
        f.setAktarimBasladi([&] {
            goruldu = f.AktarimPnl->isVisible() && !f.KapatBtn->isEnabled() && !f.ExcelBtn->isEnabled();
            resim(f, "ciro-aktarim");
            f.reject(); // refused while the export runs
            f.DurdurBtn->click();
        });
        f.ExcelBtn->click();
        QVERIFY(goruldu);
        // The window is still shown, so the reject during the export was refused.
        QVERIFY(f.isVisible());
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Excel'e gönderme durduruldu.."));
        QVERIFY(!QFile::exists(yol));
        QVERIFY(!f.AktarimPnl->isVisible());
        QVERIFY(f.KapatBtn->isEnabled() && f.ExcelBtn->isEnabled());

        // Not stopped, the next export writes the file.
        f.setAktarimBasladi({});
        f.ExcelBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Kayıt İşlemi Tamamlandı..."));
        QVERIFY(QFile::exists(yol));
    }

    // The exported figures are those the list shows, with its decimals as the
    // cells' number format, and the sums are the sums of those cells: read
    // back by Debian's xlrd / openpyxl, which give each cell's stored value
    // and its format.
    void turnoverExportRoundsAsShown_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("xls") << "yuvarla.xls";
        QTest::newRow("xlsx") << "yuvarla.xlsx";
    }
    void turnoverExportRoundsAsShown()
    {
        QFETCH(QString, dosya);
        // 2,5 x 19,6847 = 49,21175 and 2,5 x 15,9647 = 39,91175;
        // 1,5 x 3,333 = 4,9995 and 1,5 x 2,111 = 3,1665.
        sat(c(), Tur::Nakit, bugun(), {satir(m_urun, QStringLiteral("DOMATES"), 2.5, 19.6847, 15.9647)});
        sat(c(), Tur::Nakit, bugun(), {satir(m_urun, QStringLiteral("ŞEKER"), 1.5, 3.333, 2.111)});
        MesajKaydi kayit;
        TCiroRapor f(m_dm, 2);
        f.show();
        QCOMPARE(f.model()->index(0, 5).data().toString(), QStringLiteral("49,21"));
        const QString yol = m_home.path() + QLatin1Char('/') + dosya;
        f.setDosyaSorucu([&](QWidget*) { return yol; });
        f.ExcelBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Kayıt İşlemi Tamamlandı..."));

        // Each number cell as "value|format", one line per row.
        const bool xlsx = dosya.endsWith(QStringLiteral(".xlsx"));
        // Prints one line per row, tab-separated. Each number cell becomes repr(value)|number
        // format, and every other cell is empty.
        const QString betik =
            xlsx ? QStringLiteral("import sys, openpyxl\n"
                                  "s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                  "for row in s.iter_rows():\n"
                                  "    print('\\t'.join(repr(float(c.value)) + '|' + c.number_format\n"
                                  "        if isinstance(c.value, (int, float)) else '' for c in row))\n")
                 : QStringLiteral("import sys, xlrd\n"
                                  "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                  "s = b.sheet_by_index(0)\n"
                                  "for r in range(s.nrows):\n"
                                  "    print('\\t'.join(repr(c.value) + '|' + "
                                  "b.format_map[b.xf_list[c.xf_index].format_key].format_str\n"
                                  "        if c.ctype == xlrd.XL_CELL_NUMBER else '' for c in s.row(r)))\n");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), betik, yol});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QList<QStringList> t;
        for (const QString& satir : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!satir.isEmpty()) t << satir.split(QLatin1Char('\t'));
        // The file has four rows: the header, two lines and the sums.
        QCOMPARE(t.size(), 4);
        const QString miktar = QStringLiteral("|#,##0.000");
        const QString para = QStringLiteral("|#,##0.00");
        const QString kar = QStringLiteral("|#,##0.00;-#,##0.00");
        // The three text columns are skipped. The cost 39.91175 is stored as 39.91. The profit is
        // 49.21 - 39.91 = 9.30, printed by repr as 9.3, not 9.3 plus the dropped fractions.
        QCOMPARE(t[1].mid(3), (QStringList{"2.5" + miktar, "39.91" + para, "49.21" + para, "9.3" + kar}));
        // 3.1665 is stored as 3.17 and 4.9995 as 5.00, so the profit is 1.83 rather than 4.9995 -
        // 3.1665 = 1.833.
        QCOMPARE(t[2].mid(3), (QStringList{"1.5" + miktar, "3.17" + para, "5.0" + para, "1.83" + kar}));
        // The sums are those of the cells above them.
        QCOMPARE(t[3].mid(4), (QStringList{"43.08" + para, "54.21" + para, "11.13" + kar}));
    }

    void periodSummaryScreen()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("C1"));
        // Collections of 100 in cash ("N") and 50 by card ("K"), plus a purchase of 1500 from the
        // customer.
        tahsilat(c(), cari, bugun(), 100, QStringLiteral("N"));
        tahsilat(c(), cari, bugun(), 50, QStringLiteral("K"));
        satTutar(c(), Tur::Alis, bugun(), 1500, m_urun, cari);
        MesajKaydi kayit;
        TSatOzetForm f(m_dm);
        f.show();
        QCOMPARE(f.BasTarihEd->text(), metin(bugun()));
        // Nothing computed at opening.
        QCOMPARE(f.hucre(TSatOzetForm::Toplam, TSatOzetForm::Tahsilat), QStringLiteral("0,00 TL"));

        // 2025 is not a leap year, so 29 February fails and the cells keep their zeros.
        f.BitTarihEd->setText(QStringLiteral("29.02.2025"));
        f.OzetleBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Geçersiz Tarih Aralığı.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(f.hucre(TSatOzetForm::Toplam, TSatOzetForm::Tahsilat), QStringLiteral("0,00 TL"));

        f.BitTarihEd->setText(metin(bugun()));
        f.OzetleBtn->click();
        QCOMPARE(f.hucre(TSatOzetForm::Nakit, TSatOzetForm::Tahsilat), QStringLiteral("100,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::KrediKarti, TSatOzetForm::Tahsilat), QStringLiteral("50,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::Toplam, TSatOzetForm::Tahsilat), QStringLiteral("150,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::Toplam, TSatOzetForm::Alis), QStringLiteral("1.500,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::Toplam, TSatOzetForm::Satis), QStringLiteral("0,00 TL"));
        // sabitSifir marks cells that are fixed at zero, such as a cash purchase. The total
        // purchase cell is a computed one.
        QVERIFY(f.sabitSifir(TSatOzetForm::Nakit, TSatOzetForm::Alis));
        QVERIFY(f.sabitSifir(TSatOzetForm::Veresiye, TSatOzetForm::Tahsilat));
        QVERIFY(!f.sabitSifir(TSatOzetForm::Toplam, TSatOzetForm::Alis));
        QCOMPARE(f.hucre(TSatOzetForm::Veresiye, TSatOzetForm::Odeme), QStringLiteral("0,00 TL"));
        resim(f, "ozet");
        // The one message is the invalid date.
        QCOMPARE(kayit.sayi(), 1);
    }

    // "İadeler" on the screen: the return alone, its total and the sum below
    // negative; "Hepsi" sums sales less returns.
    void salesListScreenShowsReturns()
    {
        // A sale of 3 at 12.5 = 37.5. Two units of its first line are returned the next day,
        // giving -25. "Hepsi" sums 37.5 - 25 = 12.5.
        const qint64 s =
            sat(c(), Tur::Nakit, QDate(2025, 3, 10), {satir(m_urun, QStringLiteral("ÜRÜN"), 3, 12.5, 8)});
        iadeAl(c(), s, QDate(2025, 3, 11), {{0, 2}});
        TSatRapor f(m_dm);
        f.show();
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.toplamMetni(), QStringLiteral(" 12,50"));
        f.BasTarihEd->setText(QStringLiteral("01.03.2025"));
        f.BitTarihEd->setText(QStringLiteral("31.03.2025"));
        f.TuruCmb->setCurrentText(QStringLiteral("İadeler"));
        // Confirms that the combo box has an "İadeler" item; setCurrentText leaves the choice
        // unchanged when no item matches.
        QCOMPARE(f.TuruCmb->currentText(), QStringLiteral("İadeler"));
        f.SuzBtn->click();
        QCOMPARE(f.model()->rowCount(), 1);
        QCOMPARE(f.model()->index(0, 3).data().toString(), QStringLiteral("-25,00"));
        QCOMPARE(f.model()->index(0, 4).data().toString(), QStringLiteral("NAKİT İADE"));
        QCOMPARE(f.toplamMetni(), QStringLiteral(" -25,00"));
        resim(f, "satis-listesi-iade");
    }

    // The returns' rows below the sales: figures under "Satış", the other
    // cells fixed at 0; the window still fits the screen.
    void periodSummaryScreenShowsReturns()
    {
        // A cash sale of 2 at 20 = 40, with one unit returned in cash. The refund appears as a
        // cash payment of 20 and in the return rows, and net sales are 40 - 20 = 20.
        const qint64 s = sat(c(), Tur::Nakit, bugun(), {satir(m_urun, QStringLiteral("ÜRÜN"), 2, 20, 12)});
        iadeAl(c(), s, bugun(), {{0, 1}});
        TSatOzetForm f(m_dm);
        f.show();
        f.OzetleBtn->click();
        QCOMPARE(f.hucre(TSatOzetForm::Nakit, TSatOzetForm::Satis), QStringLiteral("40,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::Nakit, TSatOzetForm::Odeme), QStringLiteral("20,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::NakitIade, TSatOzetForm::Satis), QStringLiteral("20,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::IadeToplam, TSatOzetForm::Satis), QStringLiteral("20,00 TL"));
        QCOMPARE(f.hucre(TSatOzetForm::NetSatis, TSatOzetForm::Satis), QStringLiteral("20,00 TL"));
        QVERIFY(f.sabitSifir(TSatOzetForm::NakitIade, TSatOzetForm::Tahsilat));
        QVERIFY(!f.sabitSifir(TSatOzetForm::NakitIade, TSatOzetForm::Satis));
        QCOMPARE(f.OzetGrid->verticalHeaderItem(TSatOzetForm::NakitIade)->text(),
                 QStringLiteral(" Nakit İade"));
        // The extra return rows must still leave the window within 1024 x 768.
        QVERIFY(f.frameGeometry().height() <= 768);
        QVERIFY(f.frameGeometry().width() <= 1024);
        resim(f, "ozet-iade");
    }

    void bestSellersScreen()
    {
        const qint64 a = urunEkle(c(), QStringLiteral("ELMA"));
        // Quantities of 1.25 seven days ago, 100 eight days ago and 1000 today. The seven-day
        // range takes 1.25 + 1000 = 1001.25 and leaves out the 100.
        sat(c(), Tur::Nakit, bugun().addDays(-7), {satir(a, QStringLiteral("ELMA"), 1.25, 10, 5)});
        sat(c(), Tur::Nakit, bugun().addDays(-8), {satir(a, QStringLiteral("ELMA"), 100, 10, 5)});
        sat(c(), Tur::Nakit, bugun(), {satir(a, QStringLiteral("ELMA"), 1000, 10, 5)});
        MesajKaydi kayit;
        TCokSatanForm f(m_dm);
        f.show();
        QCOMPARE(f.SayiEd->value(), 10);
        QCOMPARE(f.SayiEd->minimum(), 10);
        // No query is open until a range is chosen.
        QVERIFY(!m_dm.StokHarQr->isActive()); // nothing listed at opening

        f.YediGunBtn->click();
        QCOMPARE(f.BasTarihEd->text(), metin(bugun().addDays(-7)));
        QCOMPARE(f.BitTarihEd->text(), metin(bugun()));
        QCOMPARE(m_dm.StokHarQr->recordCount(), 1);
        QCOMPARE(f.Grid->model()->index(0, m_dm.StokHarQr->columnIndex(QStringLiteral("SATILAN"))).data(),
                 QVariant(1001.25));
        QCOMPARE(f.adetMetni(), QStringLiteral("Ürün Adedi : 1"));
        QCOMPARE(f.Grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("STOK ADI"));
        resim(f, "cok-satan");

        // Text that is not a date: a message, and the rows listed before stay.
        f.BasTarihEd->setText(QStringLiteral("bugün"));
        f.HazirlaBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Tarih Aralığı Geçersiz.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(m_dm.StokHarQr->recordCount(), 1); // the list keeps its rows

        f.BugunBtn->click();
        QCOMPARE(f.BasTarihEd->text(), metin(bugun()));
        // Closing the window must also close the query.
        f.reject();
        QVERIFY(!m_dm.StokHarQr->isActive());
    }

    // The list is read off the window's thread: meanwhile the window shows
    // that it works and keeps its buttons and its closing back; "DURDUR"
    // ends the reading and the rows listed before stay.
    void bestSellersDurdurulur()
    {
        const qint64 a = urunEkle(c(), QStringLiteral("ELMA"));
        sat(c(), Tur::Nakit, bugun(), {satir(a, QStringLiteral("ELMA"), 2, 10, 5)});
        MesajKaydi kayit;
        TCokSatanForm f(m_dm);
        f.show();
        // Lists today's single row before the interrupted reading.
        f.BugunBtn->click();
        QCOMPARE(m_dm.StokHarQr->recordCount(), 1);
        bool goruldu = false;
        // Called once reading has started. It checks the busy panel and the disabled buttons,
        // tries to close, then presses DURDUR.
        f.setHazirlikBasladi([&] {
            goruldu = f.HazirlikPnl->isVisible() && !f.KapatBtn->isEnabled() && !f.HazirlaBtn->isEnabled();
            resim(f, "cok-satan-hazirlik");
            f.reject(); // refused while the list is being read
            f.DurdurBtn->click();
        });
        f.YediGunBtn->click();
        QVERIFY(goruldu);
        QVERIFY(f.isVisible());
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Rapor hazırlığı durduruldu.."));
        QCOMPARE(m_dm.StokHarQr->recordCount(), 1);
        QVERIFY(!f.HazirlikPnl->isVisible());
        QVERIFY(f.KapatBtn->isEnabled() && f.HazirlaBtn->isEnabled());
        // The hook is cleared so the closing reject below runs normally.
        f.setHazirlikBasladi({});
        f.reject();
        QVERIFY(!m_dm.StokHarQr->isActive());
    }

    // A count below the least is not put back silently: the user is told why.
    void bestSellersCountBelowLeast()
    {
        MesajKaydi kayit;
        TCokSatanForm f(m_dm);
        f.show();
        // The window must be active so that the focus and the typed keys reach the spin box.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.SayiEd->setFocus();
        f.SayiEd->selectAll();
        // Typing 5 over the selection leaves the text "5", below the minimum. Clicking HAZIRLA
        // must say why and set the value back to 10 without running the list.
        QTest::keyClick(f.SayiEd, Qt::Key_5);
        QCOMPARE(f.SayiEd->text(), QStringLiteral("5"));
        f.HazirlaBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Ürün Sayısı en az 10 olmalıdır.."));
        QCOMPARE(f.SayiEd->value(), 10);
        QVERIFY(!m_dm.StokHarQr->isActive());
        // Enter in the field says it as well.
        kayit.temizle();
        f.SayiEd->selectAll();
        QTest::keyClick(f.SayiEd, Qt::Key_7);
        QTest::keyClick(f.SayiEd, Qt::Key_Return);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Ürün Sayısı en az 10 olmalıdır.."));
        QCOMPARE(f.SayiEd->value(), 10);
        // A count of 10 or more is taken as typed.
        kayit.temizle();
        f.SayiEd->selectAll();
        // 25 is above the minimum, so it is kept with no message.
        QTest::keyClicks(f.SayiEd, QStringLiteral("25"));
        f.HazirlaBtn->click();
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(f.SayiEd->value(), 25);
        f.reject();
    }

    void menuOpensReportsForAdministratorOnly()
    {
        const QStringList items = {QStringLiteral("Satış Listesi Raporu"), QStringLiteral("Ciro Raporları"),
                                   QStringLiteral("Özet Rapor"), QStringLiteral("En Çok Satan Ürünler")};
        const QStringList classes = {QStringLiteral("TSatRapor"), QStringLiteral("TCiroRapor"),
                                     QStringLiteral("TSatOzetForm"), QStringLiteral("TCokSatanForm")};
        // "0" is the administrator and "5" is the cashier without rights added in initTestCase.
        for (const QString& id : {QStringLiteral("0"), QStringLiteral("5")}) {
            Session s;
            s.cashierId = id;
            s.cashierName = id == QLatin1String("0") ? QStringLiteral("YÖNETİCİ") : QStringLiteral("KASİYER");
            s.machineRole = QStringLiteral("Ana Makine");
            s.loggedIn = true;
            MesajKaydi kayit(false);
            QStringList acilan;
            TAnaForm w(m_dm, s);
            // Records the class of each dialog the menu opens and rejects it at once, so no dialog
            // waits for input.
            w.setModalRunner([&](QDialog* d) {
                acilan << QString::fromLatin1(d->metaObject()->className());
                return int(QDialog::Rejected);
            });
            w.show();
            for (const QString& item : items) {
                QVERIFY(w.menuVar(item));
                w.menuSecildi(QStringLiteral("RAPORLAR"), item);
            }
            if (id == QLatin1String("0")) {
                // The administrator opens all four screens in menu order, with no message.
                QCOMPARE(acilan, classes);
                QCOMPARE(kayit.sayi(), 0);
            } else {
                QVERIFY(acilan.isEmpty());
                // The cashier gets one refusal per item, four in all, and no screen opens.
                QCOMPARE(kayit.sayi(), 4);
                QCOMPARE(kayit.sonMetin(), QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır.."));
            }
            w.hide();
        }
    }
};

QTEST_MAIN(TstRaporEkranlari)
#include "tst_raporekranlari.moc"
