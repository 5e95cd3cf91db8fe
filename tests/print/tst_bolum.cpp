// Departments with their printers, the department chooser, receipts on
// named printers and the product reports, over a real embedded database.
// The printing tests need the private CUPS server of scripts/cups.sh.
#include "PrintTest.h"
#include "TestHome.h"

#include "checkout/BolumSecUnit.h"
#include "checkout/BolumTanUnit.h"
#include "data/DmUnit.h"
#include "print/BolumYazicilari.h"
#include "print/FisYazici.h"
#include "print/Rapor.h"
#include "print/UrunRaporu.h"
#include "ui/MesajKaydi.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

// Test class with one embedded database for the whole run. initTestCase creates and opens it and
// copies the templates, and init empties BOLUM and BOLUM_YAZICI before each test function, so
// every test adds only the departments it needs.
class TstBolum : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;

    // Reads the first column of the first row as a number, for COUNT(*) queries; with no row the
    // QList::value defaults make the result 0.
    qlonglong say(const QString& sql, const QVariantList& params = {})
    {
        return m_dm.connection().query(sql, params).rows.value(0).value(0).toLongLong();
    }
    qint64 bolumEkle(const QString& ad, const QStringList& yazicilar)
    {
        // The id is taken from the generator first so the same value goes into the department row
        // and into each of its printer rows.
        const qint64 id = m_dm.connection().nextValue(QStringLiteral("GEN_BOLUM_ID"));
        m_dm.connection().execute(QStringLiteral("INSERT INTO BOLUM (BOLUM_ID, BOLUM_ADI) VALUES (?, ?)"),
                                  {id, ad});
        // One BOLUM_YAZICI row per printer name; an empty list leaves the department without
        // printers, which yazicisizBolumBirSeyBasmaz relies on.
        for (const QString& y : yazicilar)
            m_dm.connection().execute(
                QStringLiteral(
                    "INSERT INTO BOLUM_YAZICI (BOLUM_YAZICI_ID, BOLUM_ID, YAZICI) VALUES (?, ?, ?)"),
                {m_dm.connection().nextValue(QStringLiteral("GEN_BOLUM_YAZICI_ID")), id, y});
        return id;
    }
    void bolumleriSil()
    {
        // Printer rows are deleted first, before the BOLUM rows they refer to by BOLUM_ID.
        m_dm.connection().execute(QStringLiteral("DELETE FROM BOLUM_YAZICI"));
        m_dm.connection().execute(QStringLiteral("DELETE FROM BOLUM"));
    }

    // The cups-pdf queues of scripts/cups.sh and the PDFs each has written.
    static QString ciktiKlasoru() { return qEnvironmentVariable("MELTANA_TEST_CUPS_OUT"); }
    static QStringList kuyruklar()
    {
        // Queue names are separated by spaces; SkipEmptyParts turns an unset variable into an
        // empty list, which the printing tests treat as no server and skip.
        return qEnvironmentVariable("MELTANA_TEST_CUPS_PRINTERS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    static int pdfSayisi(const QString& kuyruk)
    {
        // Counts the PDFs already in the queue's output folder, so the tests compare counts before
        // and after a print and files from earlier prints don't matter.
        return int(QDir(ciktiKlasoru() + QLatin1Char('/') + kuyruk)
                       .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                       .size());
    }
    static QList<int> pdfSayilari()
    {
        // Counts are kept in the order of kuyruklar(), so index i of the result belongs to queue
        // i.
        QList<int> out;
        for (const QString& k : kuyruklar())
            out << pdfSayisi(k);
        return out;
    }

private slots:
    void initTestCase()
    {
        // The database must exist before openDatabase, and the templates are copied once for the
        // run because the report tests load them by name.
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        PrintTest::sablonlariKopyala();
    }
    void init() { bolumleriSil(); }

    void seciciBolumBasinaBirButon()
    {
        // The buttons must come out in insertion order, not alphabetical order: MUTFAK before
        // KASA.
        bolumEkle(QStringLiteral("MUTFAK"), {});
        bolumEkle(QStringLiteral("KASA"), {});
        bolumEkle(QStringLiteral("ŞARKÜTERİ"), {});
        TBolumSecForm f(m_dm);
        QCOMPARE(f.windowTitle(), QStringLiteral("BÖLÜM SEÇ"));
        f.show();
        // Resize, then let events run once so the layout has sized the buttons before their
        // heights are read.
        f.resize(300, 400);
        QTest::qWait(0);
        QStringList yazilar;
        for (QPushButton* b : f.butonlar())
            yazilar << b->text();
        QCOMPARE(yazilar, (QStringList{QStringLiteral("MUTFAK"), QStringLiteral("KASA"),
                                       QStringLiteral("ŞARKÜTERİ")}));
        // Expected height: the panel height less 6 pixels, split evenly over the three buttons, so
        // a 306-pixel panel gives 100 each.
        const int h = (f.ListePnl->height() - 6) / 3;
        for (QPushButton* b : f.butonlar())
            QCOMPARE(b->height(), h);
        // Clicking the second button accepts the dialog and records that button's text as the
        // choice.
        QTest::mouseClick(f.butonlar().at(1), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.secilen(), QStringLiteral("KASA"));
        // Opening again clears the previous choice.
        f.show();
        QCOMPARE(f.secilen(), QString());
        f.reject();
        QCOMPARE(f.secilen(), QString());
    }

    // A long department name shows whole on its button at the default size:
    // its font gets smaller, a short name keeps the large one.
    void uzunBolumAdiSigar()
    {
        const QString uzun = QStringLiteral("ŞARKÜTERİ VE PEYNİRCİLİK ÜRÜNLERİ");
        bolumEkle(QStringLiteral("MUTFAK"), {});
        bolumEkle(uzun, {});
        TBolumSecForm f(m_dm);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // At its default size the form must fit a 1024x768 screen.
        QVERIFY(f.width() <= 1024 && f.height() <= 768);
        QPushButton* kisa = f.butonlar().at(0);
        QPushButton* b = f.butonlar().at(1);
        QCOMPARE(b->text(), uzun);
        // The long name must fit with 8 pixels to spare inside its button.
        QVERIFY(b->fontMetrics().horizontalAdvance(uzun) < b->width() - 8);
        // 16 points is the size expected for a name that fits; only the long name is shrunk below
        // it.
        QCOMPARE(kisa->font().pointSize(), 16);
        QVERIFY(b->font().pointSize() < 16);
    }

    void bolumsuzSecici()
    {
        TBolumSecForm f(m_dm);
        // With no departments there are no buttons, but sec() still opens the form modally, so the
        // timer closes it and the result is an empty string.
        QVERIFY(f.butonlar().isEmpty());
        PrintTest::modalGelince([](QWidget* w) { w->close(); });
        QCOMPARE(TBolumSecForm::sec(nullptr, m_dm), QString());
    }

    void tanimlamaEklerDuzeltirSilmez()
    {
        // The braces destroy the form before the final checks, which read the printers through
        // BolumYazicilari without it.
        MesajKaydi kayit;
        {
            TBolumTanForm f(m_dm);
            QCOMPARE(f.windowTitle(), QStringLiteral("Bölüm Tanımlama"));
            QAbstractItemModel* m = f.BolumGrid->model();
            QCOMPARE(m->rowCount(), 1); // the new-item row alone
            QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("BÖLÜM ADI"));
            QCOMPARE(m->index(0, 0).data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Yeni bölüm eklemek için tıklayınız."));
            QCOMPARE(f.YaziciGrid->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("YAZICI"));

            // Typed into the new-item row, a department is written at once.
            QVERIFY(m->setData(m->index(0, 0), QStringLiteral("  mutfak  ")));
            // The name is trimmed before it is stored: "  mutfak  " becomes "mutfak", and its case
            // is kept.
            QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM BOLUM WHERE BOLUM_ADI='mutfak'")), 1LL);
            // Each stored department adds a row, and the empty new-item row moves to the end.
            QCOMPARE(m->rowCount(), 2);
            QVERIFY(m->setData(m->index(1, 0), QStringLiteral("KASA")));
            QVERIFY(!m->setData(m->index(2, 0), QString())); // a blank new-item row is just left
            QCOMPARE(kayit.sayi(), 0);
            // The duplicate check ignores case: MUTFAK is refused although the stored name is
            // "mutfak".
            QVERIFY(!m->setData(m->index(2, 0), QStringLiteral("MUTFAK")));
            QCOMPARE(kayit.sonMetin(), QStringLiteral("\"MUTFAK\" adında bir bölüm zaten var.."));
            // 51 characters is one over the limit that the message names.
            QVERIFY(!m->setData(m->index(0, 0), QString(51, QLatin1Char('A'))));
            QCOMPARE(kayit.sonMetin(), QStringLiteral("Bölüm adı en fazla 50 karakter olabilir.."));
            // Row 0 holds "mutfak", so renaming it to MUTFAK is allowed because the check skips
            // the row's own name; the count staying at two shows it was renamed, not inserted.
            QVERIFY(m->setData(m->index(0, 0), QStringLiteral("MUTFAK")));
            QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM BOLUM")), 2LL);

            // EKLE with no printer chosen does nothing; with one, it joins the current department.
            f.BolumGrid->setCurrentIndex(m->index(1, 0));
            QCOMPARE(m_dm.BolumTB->fieldText(QStringLiteral("BOLUM_ADI")), QStringLiteral("KASA"));
            // Index -1 leaves no printer chosen, so EKLE must write nothing.
            f.YaziciCb->setCurrentIndex(-1);
            QTest::mouseClick(f.EkleBtn, Qt::LeftButton);
            QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM BOLUM_YAZICI")), 0LL);
            f.YaziciCb->addItem(QStringLiteral("Kasa Fiş Yazıcısı")); // as if installed here
            f.YaziciCb->setCurrentIndex(f.YaziciCb->count() - 1);
            QTest::mouseClick(f.EkleBtn, Qt::LeftButton);
            // The id is read from BolumTB's current record, which is still KASA after the
            // selection above.
            const qint64 kasa = m_dm.BolumTB->field(QStringLiteral("BOLUM_ID")).toLongLong();
            QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM BOLUM_YAZICI WHERE BOLUM_ID=? AND YAZICI=?"),
                         {kasa, QStringLiteral("Kasa Fiş Yazıcısı")}),
                     1LL);
            QCOMPARE(f.YaziciGrid->model()->rowCount(), 1);
            QCOMPARE(f.YaziciGrid->model()->index(0, 0).data().toString(),
                     QStringLiteral("Kasa Fiş Yazıcısı"));

            // The printer grid follows the department on the left.
            f.BolumGrid->setCurrentIndex(m->index(0, 0));
            // Row 0, MUTFAK, has no printers, so the printer grid is empty.
            QCOMPARE(f.YaziciGrid->model()->rowCount(), 0);
            f.BolumGrid->setCurrentIndex(m->index(1, 0));
            QCOMPARE(f.YaziciGrid->model()->rowCount(), 1);
            // Editing a printer cell writes the new name straight to BOLUM_YAZICI.
            QVERIFY(
                f.YaziciGrid->model()->setData(f.YaziciGrid->model()->index(0, 0), QStringLiteral("Kasa 2")));
            QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM BOLUM_YAZICI WHERE YAZICI='Kasa 2'")), 1LL);

            // The form has no delete button: departments and printers can be added and renamed
            // here, but not removed.
            QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("Sil")));
            // TAMAM closes both tables the form used.
            QTest::mouseClick(f.TamamBtn, Qt::LeftButton);
            QVERIFY(!m_dm.BolumTB->isActive());
            QVERIFY(!m_dm.BolumYaziciTB->isActive());
        }
        // The lookup returns the renamed printer, and a department without printers gives an empty
        // list.
        QCOMPARE(BolumYazicilari::yazicilar(m_dm, QStringLiteral("KASA")),
                 QStringList{QStringLiteral("Kasa 2")});
        QCOMPARE(BolumYazicilari::yazicilar(m_dm, QStringLiteral("MUTFAK")), QStringList());
    }

    void yazicisizBolumBirSeyBasmaz()
    {
        bolumEkle(QStringLiteral("BOŞ"), {});
        SalesSettings a;
        // Preview is off so no preview dialog opens and blocks the test; with bolum on, the
        // chooser function decides the department.
        a.onizleme = false;
        a.bolum = true;
        MesajKaydi kayit;
        // The print fails and the message names the department that has no printer.
        QVERIFY(!FisYazici::yazdir(nullptr, m_dm, a, PrintTest::ornekFis(),
                                   [](QWidget*) { return QStringLiteral("BOŞ"); }));
        QCOMPARE(kayit.metinler(),
                 QStringList{QStringLiteral("\"BOŞ\" bölümüne tanımlı yazıcı yok, fiş yazdırılmadı..")});
        // The chooser closed without a choice: nothing, and no message.
        kayit.temizle();
        // An empty string from the chooser means it was closed without a choice.
        QVERIFY(
            !FisYazici::yazdir(nullptr, m_dm, a, PrintTest::ornekFis(), [](QWidget*) { return QString(); }));
        QCOMPARE(kayit.sayi(), 0);
    }

    // One receipt on a department of three printers comes out three times.
    void bolumunUcYazicisi()
    {
        // Three queues are needed so one department can have all of them and the others can be
        // checked for stray output.
        if (ciktiKlasoru().isEmpty() || kuyruklar().size() < 3)
            QSKIP("no CUPS test server (scripts/cups.sh start, then source its env.sh)");
        const QStringList q = kuyruklar();
        bolumEkle(QStringLiteral("MUTFAK"), {q[0], q[1], q[2]});
        bolumEkle(QStringLiteral("KASA"), {q[0]});
        SalesSettings a;
        a.onizleme = false;
        a.otoYaz = true;
        a.bolum = true;
        MesajKaydi kayit;

        QList<int> once = pdfSayilari();
        QVERIFY(FisYazici::yazdir(nullptr, m_dm, a, PrintTest::ornekFis(),
                                  [](QWidget*) { return QStringLiteral("MUTFAK"); }));
        // cups-pdf writes its files asynchronously, so the counts are polled for up to 120 seconds
        // until each of the three queues has exactly one new PDF.
        QTRY_COMPARE_WITH_TIMEOUT(pdfSayilari(), (QList<int>{once[0] + 1, once[1] + 1, once[2] + 1}), 120000);

        // Through the real chooser: a click on KASA prints on its one printer only.
        once = pdfSayilari();
        // The timer clicks KASA in the chooser that secici opens while yazdir runs.
        PrintTest::modalGelince([](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("KASA")) b->click();
        });
        QVERIFY(FisYazici::yazdir(nullptr, m_dm, a, PrintTest::ornekFis(), TBolumSecForm::secici(m_dm)));
        QTRY_COMPARE_WITH_TIMEOUT(pdfSayisi(q[0]), once[0] + 1, 120000);
        // The other queues' counts must stay as they were before this print.
        QCOMPARE(pdfSayilari().mid(1), once.mid(1));
        QCOMPARE(kayit.sayi(), 0);
    }

    // ONIZLEME off, OTOYAZ on, BOLUM off: straight to the YAZICI printer.
    void yaziciAyarinaDogrudan()
    {
        if (ciktiKlasoru().isEmpty() || kuyruklar().size() < 3)
            QSKIP("no CUPS test server (scripts/cups.sh start, then source its env.sh)");
        SalesSettings a;
        a.onizleme = false;
        a.otoYaz = true;
        a.yazici = kuyruklar().at(1).toLower(); // Windows printer names ignore case
        const QList<int> once = pdfSayilari();
        MesajKaydi kayit;
        // No chooser is passed because bolum is off.
        QVERIFY(FisYazici::yazdir(nullptr, m_dm, a, PrintTest::ornekFis(), {}));
        QCOMPARE(kayit.sayi(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(pdfSayisi(kuyruklar().at(1)), once[1] + 1, 120000);
        // Queue 0 gets nothing; only the YAZICI printer prints.
        QCOMPARE(pdfSayisi(kuyruklar().at(0)), once[0]);
    }

    void urunRaporlari_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ürün listesi") << QStringLiteral("urunliste") << QStringLiteral("ÜRÜN LİSTESİ");
        QTest::newRow("envanter") << QStringLiteral("envanter") << QStringLiteral("ENVANTER RAPORU");
    }
    void urunRaporlari()
    {
        QFETCH(QString, sablon);
        QFETCH(QString, beklenen);
        // STOK is emptied so the reports list only the three products added below and their totals
        // are known.
        m_dm.connection().execute(QStringLiteral("DELETE FROM STOK"));
        // Barcodes are unique: 8690001, 8690002, ...
        int sira = 0;
        // sira is captured by reference, so each call gets the next barcode.
        const auto urun = [this, &sira](const QString& ad, double alis, double satis, double mevcut) {
            m_dm.connection().execute(
                QStringLiteral(
                    "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, "
                    "MEVCUT) VALUES (?, ?, ?, ?, ?, 10, 'ADET', ?)"),
                {m_dm.connection().nextValue(QStringLiteral("GEN_STOK_ID")),
                 QString::number(8690001 + sira++), ad, alis, satis, mevcut});
        };
        // The inserts are not in sorted order, so the order checks below show that the report
        // sorts.
        urun(QStringLiteral("ŞEKER 1 KG"), 30, 36.5, 100);
        urun(QStringLiteral("ÇAY 500 G"), 80.25, 95, 12.5);
        urun(QStringLiteral("ÇİKOLATA"), 10, 12, 0);

        // UrunRaporu::veri reads the rows from StokTB, so the table is opened on all of STOK first
        // and closed once the data is taken.
        m_dm.StokTB->reopen(QStringLiteral("SELECT * FROM STOK"));
        Rapor r;
        QVERIFY(r.yukle(nullptr, sablon));
        r.veri() = UrunRaporu::veri(*m_dm.StokTB, 2);
        m_dm.StokTB->close();
        QVERIFY(r.hazirla(nullptr));
        const QString t = r.belge()->toPlainText();
        QVERIFY2(t.contains(beklenen), qPrintable(t));
        // Sorted by name the Turkish way: Ç after C, Ş after S.
        QVERIFY(t.indexOf(QStringLiteral("ÇAY 500 G")) < t.indexOf(QStringLiteral("ÇİKOLATA")));
        QVERIFY(t.indexOf(QStringLiteral("ÇİKOLATA")) < t.indexOf(QStringLiteral("ŞEKER 1 KG")));
        if (sablon == QStringLiteral("envanter")) {
            // 100 x 30 + 12,5 x 80,25 = 4.003,13 at purchase prices.
            QVERIFY(t.contains(QStringLiteral("12,5\n80,25\n1.003,13")));
            // Sale-price total: 100 x 36,5 + 12,5 x 95 + 0 x 12 = 3.650 + 1.187,5 = 4.837,50.
            QVERIFY(t.contains(QStringLiteral("TOPLAM (3 ürün)\n\n\n4.003,13\n4.837,50")));
        } else {
            // On the product list the VAT shows as %10, the prices with two decimals and the stock
            // as entered, 100.
            QVERIFY(t.contains(QStringLiteral("ŞEKER 1 KG\nADET\n%10\n30,00\n36,50\n100")));
            QVERIFY(t.contains(QStringLiteral("Toplam 3 ürün.")));
        }

        // The menu action: the preview that lays the products out as it
        // reads them, and StokTB closed afterwards.
        QString acilan;
        PrintTest::modalGelince([&acilan](QWidget* w) {
            acilan = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        // goster opens the preview modally; the timer records its class and closes it, so goster
        // returns.
        UrunRaporu::goster(nullptr, m_dm, sablon);
        QCOMPARE(acilan, QStringLiteral("RaporOnizleme"));
        QVERIFY(!m_dm.StokTB->isActive());
    }

    void urunRaporuSablonuYoksa()
    {
        MesajKaydi kayit;
        // A missing template gives exactly one warning, and StokTB is left closed.
        UrunRaporu::goster(nullptr, m_dm, QStringLiteral("olmayanrapor"));
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
        QVERIFY(!m_dm.StokTB->isActive());
    }
};

QTEST_MAIN(TstBolum)
#include "tst_bolum.moc"
