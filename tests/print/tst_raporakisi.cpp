// Reports read and laid out row by row (RaporAkisi) and their preview, over
// a real embedded database with the shipped product templates.
#include "PrintTest.h"
#include "TestHome.h"

#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/RaporAkisi.h"
#include "print/RaporOnizleme.h"
#include "print/UrunRaporu.h"
#include "ui/MesajKaydi.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// Peak resident memory of this process so far, in MB (Linux).
double tepeBellekMb()
{
    // Reads the kernel's status file for this process; where it cannot be opened, or has no VmHWM
    // line, the function returns 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmHWM:")) return satir.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Lays page i's HTML out in a throwaway text document and returns its plain text. Tests can then
// search for names, sums and cells without tags or entities in the way. Table cells come out
// separated by newlines, which is why expected strings such as "ŞEKER 1 KG\nADET\n%10" contain
// '\n'.
QString sayfaMetni(const RaporAkisi& a, int i)
{
    QTextDocument d;
    d.setHtml(a.sayfaHtml(i));
    return d.toPlainText();
}

} // namespace

class TstRaporAkisi : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Opened on the test home's database in initTestCase and shared by every test. Its STOK table
    // is emptied before each test, so each test sees only the products it inserts.
    TDM m_dm;

    // Inserts n products in one write transaction through a single prepared statement. Barcodes
    // run from 8690000000000 up. Each name is onEk followed by i padded to seven digits, so i=42
    // gives "ÜRÜN 0000042". The names therefore sort in insertion order, and the tests read the
    // number back out of the page text.
    void urunler(int n, const QString& onEk = QStringLiteral("ÜRÜN"))
    {
        m_dm.connection().write([&](db::Transaction& tx) {
            auto st = m_dm.connection().prepare(
                QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                               "BIRIM, MEVCUT) VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, 2.5, 3, 8, 'ADET', 2)"));
            for (int i = 0; i < n; ++i)
                st->execute(tx, {QString::number(8690000000000LL + i),
                                 QStringLiteral("%1 %2").arg(onEk).arg(i, 7, 10, QLatin1Char('0'))});
        });
    }

    // Loads the template, fills in the report variables and builds the flow over the product
    // source named by the home's parameters. It returns null if either yukle or hazirla fails, so
    // every caller checks the pointer with QVERIFY before starting the flow.
    std::unique_ptr<RaporAkisi> akis(const QString& sablon, Rapor& rapor)
    {
        if (!rapor.yukle(nullptr, sablon)) return {};
        rapor.veri() = UrunRaporu::degiskenler(2);
        auto a = std::make_unique<RaporAkisi>(rapor, UrunRaporu::kaynak(m_home.params()));
        if (!a->hazirla()) return {};
        return a;
    }

private slots:
    // Runs once: it creates the database, opens it and copies the shipped templates to where the
    // reports load them.
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        PrintTest::sablonlariKopyala();
    }
    // Runs before each test, so row and page counts start from the products that test adds.
    void init() { m_dm.connection().execute(QStringLiteral("DELETE FROM STOK")); }

    // A few products: one page with head and foot, sorted the Turkish way,
    // the inventory's sums in its foot.
    void birSayfa_data()
    {
        // Each row pairs a template with strings that must all appear in the text of its single
        // page.
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("ürün listesi")
            << QStringLiteral("urunliste")
            << QStringList{QStringLiteral("ÜRÜN LİSTESİ"),
                           QStringLiteral("ŞEKER 1 KG\nADET\n%10\n30,00\n36,50\n100"),
                           QStringLiteral("Toplam 3 ürün.")};
        QTest::newRow("envanter") << QStringLiteral("envanter")
                                  << QStringList{QStringLiteral("ENVANTER RAPORU"),
                                                 QStringLiteral("12,5\n80,25\n1.003,13"),
                                                 QStringLiteral("TOPLAM (3 ürün)\n\n\n4.003,13\n4.837,50")};
    }
    void birSayfa()
    {
        QFETCH(QString, sablon);
        QFETCH(QStringList, beklenen);
        // Barcodes are unique: 8690001, 8690002, ...
        int sira = 0;
        // Inserts one product with KDV 10 and the next barcode (8690001, 8690002, ...). The lambda
        // takes sira by reference so consecutive calls never reuse a barcode.
        const auto urun = [this, &sira](const QString& ad, double alis, double satis, double mevcut) {
            m_dm.connection().execute(
                QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                               "BIRIM, MEVCUT) VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, ?, ?, 10, 'ADET', ?)"),
                {QString::number(8690001 + sira++), ad, alis, satis, mevcut});
        };
        urun(QStringLiteral("ŞEKER 1 KG"), 30, 36.5, 100);
        urun(QStringLiteral("ÇAY 500 G"), 80.25, 95, 12.5);
        urun(QStringLiteral("ÇİKOLATA"), 10, 12, 0);
        // CEVİZ is inserted and then deleted. The report must count 3 rows, not the four inserts.
        urun(QStringLiteral("CEVİZ"), 0, 0, 0);
        m_dm.connection().execute(QStringLiteral("DELETE FROM STOK WHERE STOK_ADI='CEVİZ'"));

        Rapor r;
        auto a = akis(sablon, r);
        QVERIFY(a);
        a->baslat();
        a->bekle();
        QVERIFY2(a->hata().isEmpty(), qPrintable(a->hata()));
        // satirSayisi counts data rows only: three products, whatever the head and foot add.
        QCOMPARE(a->satirSayisi(), 3);
        QCOMPARE(a->sayfaSayisi(), 1);
        const QString t = sayfaMetni(*a, 0);
        for (const QString& b : beklenen)
            QVERIFY2(t.contains(b), qPrintable(b + QStringLiteral("\n---\n") + t));
        // The products were inserted ŞEKER, ÇAY, ÇİKOLATA. The page must list them ÇAY, ÇİKOLATA,
        // ŞEKER, so rows are ordered by name rather than insertion order.
        QVERIFY(t.indexOf(QStringLiteral("ÇAY 500 G")) < t.indexOf(QStringLiteral("ÇİKOLATA")));
        QVERIFY(t.indexOf(QStringLiteral("ÇİKOLATA")) < t.indexOf(QStringLiteral("ŞEKER 1 KG")));
    }

    // STOK is empty here. The report still yields one page, carrying the empty-list message and a
    // zero count in its foot.
    void urunYoksa()
    {
        Rapor r;
        auto a = akis(QStringLiteral("urunliste"), r);
        QVERIFY(a);
        a->baslat();
        a->bekle();
        QCOMPARE(a->sayfaSayisi(), 1);
        const QString t = sayfaMetni(*a, 0);
        QVERIFY2(t.contains(QStringLiteral("Kayıtlı ürün yok.")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Toplam 0 ürün.")));
    }

    // Many pages: every product once, in order, numbered on; each page
    // starts with the table's heading and fits its paper; the foot is on
    // the last page only.
    void sayfalar_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<QString>("alt");
        QTest::newRow("ürün listesi") << QStringLiteral("urunliste") << QStringLiteral("Toplam 1234 ürün.");
        QTest::newRow("envanter") << QStringLiteral("envanter") << QStringLiteral("TOPLAM (1234 ürün)");
    }
    void sayfalar()
    {
        QFETCH(QString, sablon);
        QFETCH(QString, alt);
        // 1234 products are enough to spread over more than ten pages, which the check below
        // requires.
        const int n = 1234;
        urunler(n);
        Rapor r;
        auto a = akis(sablon, r);
        QVERIFY(a);
        a->baslat();
        a->bekle();
        QVERIFY2(a->hata().isEmpty(), qPrintable(a->hata()));
        QCOMPARE(a->satirSayisi(), n);
        QVERIFY2(a->sayfaSayisi() > 10, qPrintable(QString::number(a->sayfaSayisi())));

        // The page layout's measurements are in millimetres; each is divided by 25.4 and
        // multiplied by 300 to get pixels at 300 dpi.
        const SayfaDuzeni& s = a->sayfa();
        int sonraki = 0;
        for (int p = 0; p < a->sayfaSayisi(); ++p) {
            const QString t = sayfaMetni(*a, p);
            QVERIFY2(t.contains(QStringLiteral("ÜRÜN ADI")), qPrintable(QString::number(p)));
            // The foot with the total must be on the last page and on no other.
            QCOMPARE(t.contains(alt), p == a->sayfaSayisi() - 1);
            // "Tarih :" belongs to the report head, which only the first page carries.
            QCOMPARE(t.contains(QStringLiteral("Tarih :")), p == 0);
            // Scans every "ÜRÜN 0" on the page. The seven digits start 5 characters after the
            // match, so "ÜRÜN 0000042" yields 42. Each number must equal the running counter, so
            // products appear once each, in order, with none skipped across page breaks. Adding 12
            // jumps past the whole name.
            qsizetype yer = 0;
            while ((yer = t.indexOf(QStringLiteral("ÜRÜN 0"), yer)) >= 0) {
                QCOMPARE(t.mid(yer + 5, 7).toInt(), sonraki++);
                yer += 12;
            }
            // Laid out on this page's paper, it fits (printed at the size of
            // an A4 page, 300 dpi).
            QImage img(int(s.genislik / 25.4 * 300), int(s.yukseklik / 25.4 * 300), QImage::Format_RGB32);
            QTextDocument d;
            // Making the image the layout's paint device measures fonts at 300 dpi rather than at
            // screen resolution.
            d.documentLayout()->setPaintDevice(&img);
            // With no document margin, only the page's own content is measured against the
            // printable height.
            d.setDocumentMargin(0);
            d.setHtml(a->sayfaHtml(p));
            d.setTextWidth(s.yaziGenisligi() / 25.4 * 300);
            // The laid-out height may exceed the paper height less its top and bottom margins by
            // at most 2%.
            QVERIFY2(d.size().height() <= (s.yukseklik - s.ust - s.alt) / 25.4 * 300 * 1.02,
                     qPrintable(QString::number(p)));
        }
        // Reaching n means every one of the 1234 numbers was seen exactly once.
        QCOMPARE(sonraki, n);
        // The numbering goes on across pages.
        QVERIFY(sayfaMetni(*a, a->sayfaSayisi() - 1).contains(QString::number(n) + QLatin1Char('\n')));
    }

    // Stopped after its first page, the report keeps what it has laid out.
    void durdurmak()
    {
        // Twenty thousand products make reading last well past the first page, leaving time to
        // stop it.
        urunler(20000);
        Rapor r;
        auto a = akis(QStringLiteral("urunliste"), r);
        QVERIFY(a);
        QSignalSpy hazir(a.get(), &RaporAkisi::sayfaHazir);
        a->baslat();
        // Waits up to a minute for the first sayfaHazir signal before stopping.
        QTRY_VERIFY_WITH_TIMEOUT(hazir.count() > 0, 60000);
        // durdur only asks the flow to stop; bekle then waits for reading to end before the counts
        // are checked.
        a->durdur();
        a->bekle();
        QVERIFY(a->durduruldu());
        QVERIFY(a->sayfaSayisi() >= 1);
        // Fewer rows than were inserted shows that reading ended early. Page 0 must still hold the
        // first product.
        QVERIFY(a->satirSayisi() < 20000);
        QVERIFY(sayfaMetni(*a, 0).contains(QStringLiteral("ÜRÜN 0000000")));
    }

    // The menu's preview: the first page is drawn while the rest is read,
    // the window answers, DURDUR stops, KAPAT closes; StokTB stays closed.
    void onizleme()
    {
        urunler(20000);
        bool goruldu = false;
        QString durum;
        // Called for each modal widget that opens. Anything that is not a RaporOnizleme is closed
        // without checks.
        PrintTest::modalGelince([&](QWidget* w) {
            auto* o = qobject_cast<RaporOnizleme*>(w);
            if (!o) {
                w->close();
                return;
            }
            // Waits until the first page has been drawn into the label. The 20000 rows are still
            // being read at that point.
            QTRY_VERIFY_WITH_TIMEOUT(o->Sayfa->pixmap().width() > 0, 60000);
            goruldu = o->sayfa() == 0;
            QVERIFY(o->DurdurBtn->isEnabled());
            // Stop must be available while reading runs. The status label then has to begin with
            // "Durduruldu".
            o->DurdurBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(o->DurumLbl->text().startsWith(QStringLiteral("Durduruldu")), 60000);
            durum = o->DurumLbl->text();
            // If more than one page was laid out before stopping, Next must move the preview to
            // page 1.
            if (o->SonrakiBtn->isEnabled()) {
                o->SonrakiBtn->click();
                QCOMPARE(o->sayfa(), 1);
            }
            // Closing the preview ends the modal run, so goster returns and the checks below run.
            o->KapatBtn->click();
        });
        UrunRaporu::goster(nullptr, m_dm, QStringLiteral("urunliste"));
        QVERIFY(goruldu);
        QVERIFY2(durum.contains(QStringLiteral("sayfa")), qPrintable(durum));
        // After the preview closes, the stock table must not be left open.
        QVERIFY(!m_dm.StokTB->isActive());
    }

    // A template whose rows are not table rows is rendered whole.
    void tabloOlmayanSablon()
    {
        urunler(3);
        // The loop here repeats paragraphs rather than table rows. The modal that opens must be
        // Qt's own print preview, not RaporOnizleme.
        m_home.writeFile(QStringLiteral("Raporlar/duzliste.html"),
                         "<html><body>{{#StokLis}}<p>{{STOK_ADI}}</p>{{/StokLis}}</body></html>");
        QString acilan;
        PrintTest::modalGelince([&acilan](QWidget* w) {
            // Records the class of whatever modal opens, then closes it so that goster returns.
            acilan = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        UrunRaporu::goster(nullptr, m_dm, QStringLiteral("duzliste"));
        QCOMPARE(acilan, QStringLiteral("QPrintPreviewDialog"));
        QVERIFY(!m_dm.StokTB->isActive());
    }

    void pdf()
    {
        // Three hundred products give the inventory report more than one page, which the PDF check
        // requires.
        urunler(300);
        Rapor r;
        auto a = akis(QStringLiteral("envanter"), r);
        QVERIFY(a);
        RaporOnizleme o(*a);
        a->bekle();
        // The PDF button is enabled asynchronously, so QTRY_VERIFY polls the event loop until it
        // is.
        QTRY_VERIFY(o.PdfBtn->isEnabled());
        const QString yol = m_home.path() + QStringLiteral("/envanter.pdf");
        QVERIFY(o.pdfYaz(yol));
        const PrintTest::PdfBilgi pdf = PrintTest::pdfOku(yol);
        QCOMPARE(pdf.sayfa, a->sayfaSayisi());
        QVERIFY(pdf.sayfa > 1);
        // A4 is 210 mm wide, and 210 / 25.4 * 72 = 595.3 points.
        QVERIFY(qAbs(pdf.boyut.width() - 595) < 2); // A4 in points
    }

    // Rows laid out directly give the PDF the text documents give: the same
    // pages, the same text on each, in the same order. Names that wrap over
    // two and three lines, marks that HTML escapes, empty fields, Turkish
    // letters, a foot that fits under the last rows and one that does not.
    void dogrudanDuzenBelgeIleAyni_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<int>("adet");
        QTest::newRow("ürün listesi") << QStringLiteral("urunliste") << 260;
        QTest::newRow("envanter") << QStringLiteral("envanter") << 260;
        // Seven products fit on one page along with the foot.
        QTest::newRow("envanter, bir sayfa") << QStringLiteral("envanter") << 7;
        // Per its tag, 64 products fill the last page so that the foot moves to a page of its own.
        QTest::newRow("ürün listesi, alt ayrı sayfada") << QStringLiteral("urunliste") << 64;
    }
    void dogrudanDuzenBelgeIleAyni()
    {
        QFETCH(QString, sablon);
        QFETCH(int, adet);
        const QStringList adlar{
            QStringLiteral("ÇİKOLATA & <FINDIK> \"ÖZEL\" 'PAKET'"),
            QStringLiteral("ŞEKER   İNCE TOZ"),
            QStringLiteral("ÜZÜM ") + QString(QStringLiteral("KURU ÇEKİRDEKSİZ SULTANİYE ")).repeated(3),
            QStringLiteral("IĞDIR KAYISISI ") + QString(QStringLiteral("GÜN KURUSU DOĞAL ")).repeated(5),
            QStringLiteral("ğüşıöç"),
            QString(),
        };
        m_dm.connection().write([&](db::Transaction& tx) {
            auto st = m_dm.connection().prepare(
                QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                               "BIRIM, MEVCUT) VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 0; i < adet; ++i) {
                // Names cycle through the six entries, capped at 92 characters. The last entry is
                // empty, so every sixth product has a NULL name; for example i = 5 gets no name.
                const QString ad = adlar[i % adlar.size()].left(92);
                // Worked case i = 0: NULL barcode (0 % 11), name "ÇİKOLATA & ... 0", cost 0, NULL
                // sale price (0 % 9), KDV 0, unit KG (0 % 4), stock 100. For i = 1 the sale price
                // is 1 * 2.5 + 0.005 = 2.505, half a cent over two decimals.
                st->execute(tx, {i % 11 == 0 ? QVariant() : QVariant(QString::number(8690000000000LL + i)),
                                 ad.isEmpty() ? QVariant() : QVariant(QStringLiteral("%1 %2").arg(ad).arg(i)),
                                 i % 97 * 1.375, i % 9 == 0 ? QVariant() : QVariant(i % 89 * 2.5 + 0.005),
                                 i % 3 * 9, i % 4 ? QStringLiteral("ADET") : QStringLiteral("KG"),
                                 100.0 - i % 37 * 7.25});
            }
        });
        QString metin[2];
        int sayfa[2] = {0, 0};
        // Built once so that both layouts print the same date and time and their texts can match
        // line for line.
        const RaporVerisi degiskenler = UrunRaporu::degiskenler(2); // one date and time for both
        for (int k = 0; k < 2; ++k) {
            Rapor r;
            QVERIFY(r.yukle(nullptr, sablon));
            r.veri() = degiskenler;
            RaporAkisi a(r, UrunRaporu::kaynak(m_home.params()));
            // Run k = 0 lays the report out through text documents and run k = 1 lays the rows out
            // directly; dogrudan() must report the mode that was set.
            a.setDogrudan(k == 1);
            QVERIFY(a.hazirla());
            a.baslat();
            a.bekle();
            QVERIFY2(a.hata().isEmpty(), qPrintable(a.hata()));
            QCOMPARE(a.dogrudan(), k == 1);
            const QString yol = m_home.path() + QStringLiteral("/duzen%1.pdf").arg(k);
            {
                QPrinter pr(QPrinter::HighResolution);
                pr.setOutputFormat(QPrinter::PdfFormat);
                pr.setOutputFileName(yol);
                QVERIFY(a.ciz(pr));
            }
            sayfa[k] = a.sayfaSayisi();
            if (!qEnvironmentVariableIsEmpty("MELTANA_DUZEN_RESMI")) {
                // Pages as pictures, to look at them side by side.
                for (int i : {0, a.sayfaSayisi() - 1}) {
                    // 1240 x 1754 px is A4 at 150 dpi. The painter is shifted by a 12 mm margin
                    // and given 186 x 273 mm, which is A4 less 12 mm on each side.
                    QImage img(1240, 1754, QImage::Format_RGB32);
                    img.fill(Qt::white);
                    QPainter p(&img);
                    p.translate(12 / 25.4 * 150, 12 / 25.4 * 150);
                    a.sayfaCiz(p, i, QSizeF(186 / 25.4 * 150, 273 / 25.4 * 150));
                    p.end();
                    img.save(qEnvironmentVariable("MELTANA_DUZEN_RESMI") +
                             QStringLiteral("-%1-%2-%3.png").arg(QTest::currentDataTag()).arg(k).arg(i));
                }
            }
            QProcess p;
            // -raw keeps the text in content-stream order, and "-" writes it to standard output.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), yol, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(60000));
            metin[k] = QString::fromUtf8(p.readAllStandardOutput());
        }
        // Both layouts must break into the same number of pages.
        QCOMPARE(sayfa[1], sayfa[0]);
        // The ampersand and angle brackets must come back from the PDF as plain text.
        QVERIFY(metin[0].contains(QStringLiteral("ÇİKOLATA & <FINDIK>")));
        const QStringList belge = metin[0].split(QLatin1Char('\n')),
                          dogrudan = metin[1].split(QLatin1Char('\n'));
        // Compares line by line first, so a failure names the first differing line and shows both
        // versions. The sizes are compared only afterwards.
        for (int i = 0; i < std::min(belge.size(), dogrudan.size()); ++i)
            QVERIFY2(belge[i] == dogrudan[i],
                     qPrintable(QStringLiteral("satır %1:\n%2\n%3").arg(i).arg(belge[i], dogrudan[i])));
        QCOMPARE(dogrudan.size(), belge.size());
    }

    // 100,000 products: the whole report is read and laid out while the
    // process's peak memory grows by well under the bound.
    void yuzBinUrunBellekSiniri()
    {
        urunler(100000);
        // Measured after the 100000 inserts, so only reading and laying out the report count
        // toward the growth.
        const double once = tepeBellekMb();
        Rapor r;
        auto a = akis(QStringLiteral("envanter"), r);
        QVERIFY(a);
        a->baslat();
        a->bekle();
        QVERIFY2(a->hata().isEmpty(), qPrintable(a->hata()));
        QCOMPARE(a->satirSayisi(), 100000);
        const double artis = tepeBellekMb() - once;
        qInfo("100.000 ürün: %d sayfa, tepe bellek artışı %.0f MB", a->sayfaSayisi(), artis);
        // The peak may rise by less than 150 MB. The last page's foot must still show all 100000
        // products.
        QVERIFY2(artis < 150, qPrintable(QString::number(artis)));
        QVERIFY(sayfaMetni(*a, a->sayfaSayisi() - 1).contains(QStringLiteral("TOPLAM (100000 ürün)")));
    }
};

QTEST_MAIN(TstRaporAkisi)
#include "tst_raporakisi.moc"
