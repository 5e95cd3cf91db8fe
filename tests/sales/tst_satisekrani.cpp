// The sales window's centre through its real widgets on a real embedded
// database: scanning, the barcode-line forms, weighed and counted codes, the
// line-editing keys and dialogs, the price mode and the totals.
#include "SatisTestOrtami.h"

#include "sales/GirisUnit.h"
#include "sales/IskUnit.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/MesajKaydi.h"
#include "ui/SayiKutusu.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

// Each slot drives one SatisEkrani through its real widgets and key handler. One SatisTestOrtami
// is shared by the whole test case, while the screen and the message record are rebuilt for every
// test.
class TstSatisEkrani : public QObject
{
    Q_OBJECT

    std::unique_ptr<SatisTestOrtami> m_ortam;
    std::unique_ptr<SatisEkrani> m_ekran;
    // Records the message boxes raised while it exists. Tests read its count, the last text, the
    // title and the icon, and cevapla sets the answer for the next question.
    std::unique_ptr<MesajKaydi> m_kayit;

    SatisEkrani& ekran() { return *m_ekran; }
    const SaleBasket& sepet() { return m_ekran->basket(); }
    // Returns the text of the child QLabel with object name ad. The totals, the VAT panel and the
    // purchase-price strip are all checked this way, by name.
    QString etiket(const char* ad) { return m_ekran->findChild<QLabel*>(QString::fromLatin1(ad))->text(); }

    // Builds a fresh SalesSettings, so any setting not passed here returns to its default. kurus
    // is the number of decimals prices are shown and entered with; it is 2 unless given.
    void ayarla(bool ayri, const QString& adet = QString(), int kurus = 2)
    {
        SalesSettings a;
        a.ayri = ayri;
        a.adet = adet;
        a.kurus = kurus;
        m_ekran->ayarlariUygula(a);
    }
    // Types the text into the barcode line and presses Enter.
    void okut(const QString& metin)
    {
        // Clearing first matters because rejected entries stay in the line, and leftover text
        // would otherwise be prefixed to the next scan.
        QLineEdit* ed = m_ekran->barkodEd();
        ed->clear();
        QTest::keyClicks(ed, metin);
        QTest::keyClick(ed, Qt::Key_Return);
    }
    // Sends the event built by tusBirak straight to tusIsle and returns whether the screen claimed
    // it. tekrar marks it as an auto-repeat, which tusTablosu expects to be refused.
    bool tus(int key, bool tekrar = false)
    {
        QKeyEvent e = tusBirak(key, tekrar);
        return m_ekran->tusIsle(&e);
    }
    // Types `deger` into the open entry dialog and ends it with `bitir`.
    static ModalIzleyici::Islem yaz(const QString& deger, int bitir = Qt::Key_Return)
    {
        // deger and bitir are captured by value because the returned action runs after yaz has
        // returned, once the watcher sees the dialog.
        return [deger, bitir](QDialog* dlg) {
            auto* alan = dlg->findChild<SayiKutusu*>();
            // The quantity box opens at 0 (see miktarDiyalogu). Selecting its contents first makes
            // the typed value replace that value.
            alan->selectAll();
            QTest::keyClicks(alan, deger);
            QTest::keyClick(alan, Qt::Key(bitir));
        };
    }

private slots:
    void initTestCase()
    {
        // Under the Turkish locale figures read as "1.234,50". Every expected string in this file
        // is written that way.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The environment lives for the whole case. A test that changes a product's prices puts
        // them back before it ends, so later tests see the original values.
        m_ortam = std::make_unique<SatisTestOrtami>();
    }
    void cleanupTestCase() { m_ortam.reset(); }

    void init()
    {
        // The manager cashier is loaded again for each test because bosSepetteTuslar and
        // fiyatYetkisi load other cashiers into the shared yetki.
        m_ortam->yetki.yukle(m_ortam->yoneticiKasiyer);
        // A new record and screen per test mean each test starts with zero messages, an empty
        // basket, the cash customer and AYRI off.
        m_kayit = std::make_unique<MesajKaydi>();
        m_ekran = std::make_unique<SatisEkrani>(m_ortam->dm, m_ortam->yetki);
        ayarla(false);
        m_ekran->resize(1200, 700);
        m_ekran->show();
        // Waiting until the window is exposed gives the focus checks and the screen grabs in
        // gridKismiBoyamaylaDogru a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_ekran.get()));
    }
    void cleanup()
    {
        // The screen is destroyed before the record that was created before it.
        m_ekran.reset();
        m_kayit.reset();
    }

    void bosEkran()
    {
        QCOMPARE(etiket("AdvSmoothLedLabel1"), QStringLiteral("0,00"));
        // The VAT panel figures carry a trailing space, unlike the large total above.
        for (const char* ad : {"Kdv0MatrahLbl", "Kdv1MatrahLbl", "Kdv8MatrahLbl", "Kdv18MatrahLbl", "Kdv0Lbl",
                               "Kdv1Lbl", "Kdv8Lbl", "Kdv18Lbl", "SatisToplamLbl", "KdvToplamLbl"})
            QCOMPARE(etiket(ad), QStringLiteral("0,00 "));
        // With no customer chosen the sale goes to the cash customer, whose id is 0.
        QCOMPARE(ekran().cariId(), 0);
        QCOMPARE(ekran().cariKodu(), QStringLiteral("NAKİT"));
        QCOMPARE(ekran().cariAdi(), QStringLiteral("NAKİT SATIŞ"));
        QCOMPARE(ekran().fiyatModu(), PriceMode::Satis);
        QVERIFY(ekran().findChild<QPushButton*>("SatisBTn")->isChecked());
        QVERIFY(!ekran().findChild<QPushButton*>("AlisBTn")->isChecked());
        QCOMPARE(etiket("IpucuLbl"),
                 QStringLiteral("Miktar-Fiyat bilgileri başlıklarına tıklayarak değişitirilebilir."));
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        QStringList basliklar;
        for (int k = 0; k < grid->model()->columnCount(); ++k)
            basliklar << grid->model()->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(basliklar, (QStringList{"Ürün Adı", "Kdv %", "Miktar (F4)", "Fiyat (F5)", "Tutar"}));
        QCOMPARE(ekran().focusWidget(), ekran().barkodEd());
    }

    // With AYRI off the second scan merges into quantity 2. With AYRI on each scan gets its own
    // line of 1. Either way the total is 2 × 25 = 50.
    void ayniUrunIkiKez_data()
    {
        QTest::addColumn<bool>("ayri");
        QTest::addColumn<QList<double>>("miktarlar");
        QTest::newRow("AYRI kapalı: tek satır") << false << QList<double>{2};
        QTest::newRow("AYRI açık: iki satır") << true << QList<double>{1, 1};
    }
    void ayniUrunIkiKez()
    {
        QFETCH(bool, ayri);
        QFETCH(QList<double>, miktarlar);
        ayarla(ayri);
        okut("8690000000011");
        okut("8690000000011");
        QList<double> m;
        for (const auto& l : sepet().lines())
            m << l.MIKTAR;
        QCOMPARE(m, miktarlar);
        QCOMPARE(sepet().line(0).URUN_ADI, QStringLiteral("SÜT 1 L"));
        QCOMPARE(sepet().line(0).FIYAT, 25.0);
        QCOMPARE(sepet().line(0).ALIS_FIYAT, 20.0);
        QCOMPARE(sepet().line(0).KDV, 8);
        QCOMPARE(ekran().genelToplam(), 50.0);
        QCOMPARE(etiket("AdvSmoothLedLabel1"), QStringLiteral("50,00"));
        QCOMPARE(etiket("TutarToplamLbl"), QStringLiteral("50,00"));
        QVERIFY(ekran().barkodEd()->text().isEmpty());
        // A successful scan raises no message box.
        QCOMPARE(m_kayit->sayi(), 0);
    }

    // Lines entered separately while AYRI was on: with AYRI off again a scan
    // adds to the first of them only, so one scan never counts twice.
    void ayriKapatildiktanSonra()
    {
        ayarla(true);
        okut("8690000000011");
        okut("8690000000011");
        ayarla(false);
        okut("8690000000011");
        QCOMPARE(sepet().count(), 2);
        QCOMPARE(sepet().line(0).MIKTAR, 2.0);
        QCOMPARE(sepet().line(1).MIKTAR, 1.0);
        QCOMPARE(ekran().genelToplam(), 75.0);
    }

    // The "n*barcode" form sets the quantity: 5 × 10 = 50. A multiplier of 0 gives a zero line
    // rather than a rejection, and -1 gives a line of -10. Spaces around a plain barcode are
    // trimmed.
    void miktarCarpani_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("tutar");
        QTest::newRow("5*barkod") << "5*8690000000028" << 5.0 << 50.0;
        QTest::newRow("0*barkod: miktar ve tutar 0") << "0*8690000000028" << 0.0 << 0.0;
        QTest::newRow("-1*barkod") << "-1*8690000000028" << -1.0 << -10.0;
        QTest::newRow("boşluklu barkod") << "  8690000000028  " << 1.0 << 10.0;
    }
    void miktarCarpani()
    {
        QFETCH(QString, giris);
        QFETCH(double, miktar);
        QFETCH(double, tutar);
        okut(giris);
        QCOMPARE(sepet().count(), 1);
        QCOMPARE(sepet().line(0).MIKTAR, miktar);
        QCOMPARE(sepet().line(0).TUTAR, tutar);
        // The stored barcode keeps neither the multiplier nor the spaces.
        QCOMPARE(sepet().line(0).BARKOD, QStringLiteral("8690000000028"));
    }

    // ADET names the prefix that is read as a piece count. With ADET empty, the same 29 label is
    // read as a weight, so 12 becomes 0.012. Two identical weighed scans merge into one line: 1.25
    // + 1.25 = 2.5.
    void tartiliVeAdetliKodlar_data()
    {
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QStringList>("girisler");
        QTest::addColumn<QString>("urun");
        QTest::addColumn<double>("miktar");
        QTest::newRow("27: 1,25 kg") << "" << QStringList{"2700001012505"} << "DOMATES KG" << 1.25;
        QTest::newRow("27 iki kez: aynı satıra 2,5 kg")
            << "" << QStringList{"2700001012505", "2700001012505"} << "DOMATES KG" << 2.5;
        QTest::newRow("ADET 29: 12 adet") << "29" << QStringList{"2900002000124"} << "YUMURTA ADET" << 12.0;
        QTest::newRow("ADET boş: 29 tartılı, 0,012 kg")
            << "" << QStringList{"2900002000124"} << "YUMURTA ADET" << 0.012;
        QTest::newRow("teraziden okunan ürün, etiketli ağırlık: terazi kullanılmaz")
            << "" << QStringList{"2700003005008"} << "PEYNİR KG" << 0.5;
    }
    void tartiliVeAdetliKodlar()
    {
        QFETCH(QString, adet);
        QFETCH(QStringList, girisler);
        QFETCH(QString, urun);
        QFETCH(double, miktar);
        SalesSettings a;
        a.adet = adet;
        // A scale that is not there: the labelled weight must not ask for it.
        a.portYolu = m_ortam->home.path() + QStringLiteral("/terazi-yok");
        ekran().ayarlariUygula(a);
        for (const QString& g : girisler)
            okut(g);
        QCOMPARE(sepet().count(), 1);
        QCOMPARE(sepet().line(0).URUN_ADI, urun);
        QVERIFY(qFuzzyCompare(sepet().line(0).MIKTAR, miktar));
        // The line carries the product's own barcode, not the label.
        QVERIFY(sepet().line(0).BARKOD.endsWith(QStringLiteral("000000")));
        QCOMPARE(m_kayit->sayi(), 0);
    }

    // Weighed codes that cannot be read: one has a letter among the weight digits, the other is
    // too short to hold a weight.
    void okunamayanTartiliKod_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::newRow("ağırlıkta harf") << "27000010X2505";
        QTest::newRow("ağırlığı tutmayacak kadar kısa") << "27000010";
    }
    // Unlike an unknown barcode, an unreadable one gives a single message naming the input, keeps
    // it in the line for correction and plays no error sound.
    void okunamayanTartiliKod()
    {
        QFETCH(QString, giris);
        QSignalSpy ses(&ekran(), &SatisEkrani::hataSesiCalindi);
        okut(giris);
        QVERIFY(sepet().isEmpty());
        QCOMPARE(m_kayit->sayi(), 1);
        QVERIFY(m_kayit->sonMetin().contains(giris));
        QCOMPARE(ekran().barkodEd()->text(), giris);
        QCOMPARE(ses.count(), 0);
    }

    // Inputs that reach the product look-up but match nothing. Every row must end in the same
    // warning.
    void bilinmeyenBarkod_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::newRow("düz barkod") << "8699999999999";
        QTest::newRow("anahtarı olmayan tartılı kod") << "2799999012505";
        QTest::newRow("anahtar var, anahtar+000000 ürünü yok") << "2711111012505";
        // Shorter than a key: only a product whose whole first seven
        // characters are these would match, not every one beginning so.
        QTest::newRow("anahtardan kısa giriş") << "27000";
        // Wider than STOK.BARKOD: found nowhere, never a database error.
        QTest::newRow("GS1, 31 karakter") << "0108690000000011172612311012345";
        QTest::newRow("tartılı önekli uzun kod") << "2711111012505012345678901234";
    }
    // Scanning a known product first shows that a failed look-up leaves the basket untouched: one
    // line, still quantity 1. The failure plays the error sound once, raises one warning box and
    // clears the barcode line.
    void bilinmeyenBarkod()
    {
        QFETCH(QString, giris);
        QSignalSpy ses(&ekran(), &SatisEkrani::hataSesiCalindi);
        okut("8690000000011");
        okut(giris);
        QCOMPARE(ses.count(), 1);
        QCOMPARE(m_kayit->sayi(), 1);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Aradığınız ürün bulunamadı.."));
        QCOMPARE(m_kayit->sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(m_kayit->kutular().last().ikon, QMessageBox::Warning);
        QCOMPARE(sepet().count(), 1);
        QCOMPARE(sepet().line(0).MIKTAR, 1.0);
        QVERIFY(ekran().barkodEd()->text().isEmpty());
    }

    // A scan reads its product once, in one statement, and the
    // purchase-price strip shows the row that look-up read (or keeps the
    // row of the current line it already holds) instead of reading again.
    void taramaUrunuBirKezOkur_data()
    {
        QTest::addColumn<QStringList>("onceki");
        QTest::addColumn<QString>("giris");
        QTest::addColumn<int>("deyimler");
        QTest::addColumn<QString>("alisFiyati");
        QTest::newRow("yeni satır") << QStringList{"8690000000011"} << "8690000000028" << 1 << "8,00";
        QTest::newRow("aynı satıra") << QStringList{"8690000000011"} << "8690000000011" << 1 << "20,00";
        QTest::newRow("önceki bir satıra")
            << QStringList{"8690000000011", "8690000000028"} << "8690000000011" << 1 << "8,00";
        // The key, then the product of the key.
        QTest::newRow("tartılı kod") << QStringList{} << "2700001012505" << 2 << "15,00";
        QTest::newRow("bulunmayan ürün") << QStringList{"8690000000035"} << "8699999999999" << 1 << "100,00";
    }
    // statementRuns counts statements run on the connection. The difference across one scan must
    // be 1, or 2 for a weighed code. The strip then shows EKMEK's 8,00, SÜT's 20,00 or the weighed
    // product's 15,00. After an unknown code it keeps the current line's 100,00.
    void taramaUrunuBirKezOkur()
    {
        QFETCH(QStringList, onceki);
        QFETCH(QString, giris);
        QFETCH(int, deyimler);
        QFETCH(QString, alisFiyati);
        for (const QString& g : onceki)
            okut(g);
        const quint64 once = m_ortam->dm.connection().statementRuns();
        okut(giris);
        QCOMPARE(m_ortam->dm.connection().statementRuns() - once, quint64(deyimler));
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : ") + alisFiyati);
        // StTb stays open after the scan. alisFiyatiTaramadanGelir reads the current product's
        // fields from it.
        QVERIFY(m_ortam->dm.StTb->isActive());
    }

    // The strip shows the product as the scan's look-up found it, a price
    // changed on another till since the line was added included; moving to
    // another line reads that line's product.
    void alisFiyatiTaramadanGelir()
    {
        okut("8690000000011");
        okut("8690000000028");
        // Sets SÜT's purchase and sale prices to 21 and 26 on the shared database. The last line
        // puts back 20 and 25 for later tests.
        m_ortam->fiyatDegistir(QStringLiteral("8690000000011"), 21, 26);
        okut("8690000000011");
        // The merge left EKMEK current: its row is the one the strip holds.
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : 8,00"));
        // Moving up to SÜT's line reads that product again, so the strip shows the new purchase
        // price of 21.
        QTest::keyClick(ekran().barkodEd(), Qt::Key_Up);
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : 21,00"));
        QCOMPARE(m_ortam->dm.StTb->field(QStringLiteral("STOK_ADI")).toString(), QStringLiteral("SÜT 1 L"));
        ayarla(true);
        okut("8690000000011");
        // With AYRI on the new scan gets its own third line (row 2), and its look-up also shows
        // 21.
        QCOMPARE(sepet().currentRow(), 2);
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : 21,00"));
        m_ortam->fiyatDegistir(QStringLiteral("8690000000011"), 20, 25);
    }

    // A scan repaints only the rows it changed: what the screen shows of the
    // grid afterwards is what a full repaint draws, lines appended beyond
    // the bottom (the grid scrolls) and merged into included.
    void gridKismiBoyamaylaDogru()
    {
        // AYRI is on so every scan appends a line. Forty scans push rows past the bottom, and the
        // scroll-bar check below confirms the grid scrolled.
        ayarla(true);
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        QWidget* alan = grid->viewport();
        const QStringList kodlar{"8690000000011", "8690000000028", "8690000000035", "8690000000059",
                                 "8690000000066"};
        // Grabs what the window shows at the viewport's place and compares it with grab(), which
        // draws the viewport anew. Any row a partial repaint missed makes the two images differ.
        // The wait and event processing let queued paints finish first.
        const auto karsilastir = [&] {
            QTest::qWait(30);
            QCoreApplication::processEvents();
            const QPoint o = alan->mapTo(alan->window(), QPoint(0, 0));
            const QImage ekranda =
                alan->screen()
                    ->grabWindow(alan->window()->winId(), o.x(), o.y(), alan->width(), alan->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            const QImage tam = alan->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return ekranda == tam;
        };
        for (int i = 0; i < 40; ++i) {
            okut(kodlar[i % kodlar.size()]);
            QVERIFY2(karsilastir(), qPrintable(QStringLiteral("%1. okutma").arg(i + 1)));
        }
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        // With AYRI off, each of these scans merges into an earlier line, so rows above the
        // visible end must be repainted.
        ayarla(false);
        for (const QString& k : kodlar) {
            okut(k);
            QVERIFY2(karsilastir(), qPrintable(k));
        }
        // Up followed by F3 deletes a line, which also has to leave the screen matching a full
        // repaint.
        QTest::keyClick(ekran().barkodEd(), Qt::Key_Up);
        QVERIFY(tus(Qt::Key_F3));
        QVERIFY(karsilastir());
    }

    // A non-numeric multiplier is treated like an unreadable weighed code: one message naming
    // "abc", the input kept, the basket empty and no error sound.
    void gecersizMiktar()
    {
        QSignalSpy ses(&ekran(), &SatisEkrani::hataSesiCalindi);
        okut("abc*123");
        QVERIFY(sepet().isEmpty());
        QCOMPARE(m_kayit->sayi(), 1);
        QVERIFY(m_kayit->sonMetin().contains(QStringLiteral("abc")));
        QCOMPARE(ekran().barkodEd()->text(), QStringLiteral("abc*123"));
        QCOMPARE(ses.count(), 0);
    }

    // Customer forms: "*" followed by the full code, or "M"/"m" followed by the end of the code
    // (M001 finds C001). A quote inside the code is matched as typed. A 16-character input is
    // taken as a customer code even if a product could match.
    void cariGirisi_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::newRow("*kod") << "*C001"
                              << "C001"
                              << "ALİ VELİ";
        QTest::newRow("M ve kodun sonu") << "M001"
                                         << "C001"
                                         << "ALİ VELİ";
        QTest::newRow("küçük m") << "m001"
                                 << "C001"
                                 << "ALİ VELİ";
        QTest::newRow("tırnaklı kod") << "*D'ARCY"
                                      << "D'ARCY"
                                      << "TIRNAKLI MÜŞTERİ";
        QTest::newRow("16 hane: ürün olsa da cari") << "1234567890123456"
                                                    << "1234567890123456"
                                                    << "UZUN KODLU MÜŞTERİ";
    }
    void cariGirisi()
    {
        QFETCH(QString, giris);
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QSignalSpy secildi(&ekran(), &SatisEkrani::cariSecildi);
        okut(giris);
        QCOMPARE(ekran().cariKodu(), kod);
        QCOMPARE(ekran().cariAdi(), ad);
        QVERIFY(ekran().cariId() > 0);
        QCOMPARE(secildi.count(), 1);
        // The signal carries the newly chosen customer's id.
        QCOMPARE(secildi.at(0).at(0).toLongLong(), ekran().cariId());
        QVERIFY(sepet().isEmpty());
        QVERIFY(ekran().barkodEd()->text().isEmpty());
        QCOMPARE(m_kayit->sayi(), 0);
        // nakitMusteri returns the screen to the cash customer, id 0.
        ekran().nakitMusteri();
        QCOMPARE(ekran().cariId(), 0);
        QCOMPARE(ekran().cariKodu(), QStringLiteral("NAKİT"));
    }

    // An unknown customer plays the error sound and raises one warning box. The input, quote
    // included, stays in the line and the customer does not change.
    void bulunmayanCari()
    {
        QSignalSpy ses(&ekran(), &SatisEkrani::hataSesiCalindi);
        okut("*YOK'");
        QCOMPARE(ses.count(), 1);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Aranan Cari Bulunamadı.."));
        QCOMPARE(m_kayit->sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(m_kayit->kutular().last().ikon, QMessageBox::Warning);
        QCOMPARE(ekran().barkodEd()->text(), QStringLiteral("*YOK'"));
        QCOMPARE(ekran().cariKodu(), QStringLiteral("NAKİT"));
    }

    // A customer code wider than CARI_KODU is not found, with the same
    // message as any unknown code, never a database error.
    void uzunCariKodu_data()
    {
        QTest::addColumn<QString>("giris");
        // The input is 36 characters: the marker plus 35 sevens.
        QTest::newRow("* ve 35 karakter") << QStringLiteral("*") + QString(35, QLatin1Char('7'));
        QTest::newRow("M ve 35 karakter") << QStringLiteral("M") + QString(35, QLatin1Char('7'));
    }
    void uzunCariKodu()
    {
        QFETCH(QString, giris);
        okut(giris);
        QCOMPARE(m_kayit->sayi(), 1);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Aranan Cari Bulunamadı.."));
        QCOMPARE(ekran().cariKodu(), QStringLiteral("NAKİT"));
    }

    // A marker with no code after it is ignored without a message and left in the line.
    void tekBasinaYildizVeM_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::newRow("*") << "*";
        QTest::newRow("M") << "M";
        QTest::newRow("m") << "m";
    }
    void tekBasinaYildizVeM()
    {
        QFETCH(QString, giris);
        okut(giris);
        QCOMPARE(m_kayit->sayi(), 0);
        QVERIFY(sepet().isEmpty());
        QCOMPARE(ekran().barkodEd()->text(), giris);
    }

    void bosSepetteTuslar_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F3") << int(Qt::Key_F3);
        QTest::newRow("F4") << int(Qt::Key_F4);
        QTest::newRow("F5") << int(Qt::Key_F5);
        QTest::newRow("F10") << int(Qt::Key_F10);
    }
    // Even a cashier without rights gets no message from these keys on an empty basket. The
    // empty-basket case therefore returns before any rights check, and no dialog opens.
    void bosSepetteTuslar()
    {
        QFETCH(int, key);
        m_ortam->yetki.yukle(m_ortam->yetkisizKasiyer);
        ModalIzleyici izle({}, 300);
        QVERIFY(tus(key));
        // This waits 350 ms, longer than the 300 given to the watcher, before reading acildi.
        QTest::qWait(350);
        QVERIFY(!izle.acildi());
        QCOMPARE(m_kayit->sayi(), 0);
        QVERIFY(sepet().isEmpty());
    }

    // The three products are SÜT 25, EKMEK 10 and DETERJAN 118. Deleting EKMEK leaves 25 + 118 =
    // 143,00.
    void satirSil()
    {
        okut("8690000000011");
        okut("8690000000028");
        okut("8690000000035");
        // Up moves to EKMEK, F3 deletes it.
        QTest::keyClick(ekran().barkodEd(), Qt::Key_Up);
        QCOMPARE(sepet().currentRow(), 1);
        QVERIFY(tus(Qt::Key_F3));
        QCOMPARE(sepet().count(), 2);
        QCOMPARE(sepet().line(0).URUN_ADI, QStringLiteral("SÜT 1 L"));
        QCOMPARE(sepet().line(1).URUN_ADI, QStringLiteral("DETERJAN"));
        QCOMPARE(etiket("AdvSmoothLedLabel1"), QStringLiteral("143,00"));
        QCOMPARE(m_kayit->sayi(), 0);
        // The button deletes the current line the same way F3 does.
        QTest::mouseClick(ekran().satirSilBtn(), Qt::LeftButton);
        QCOMPARE(sepet().count(), 1);
    }

    // Down on the last row stays put. Three Ups from row 2 stop at row 0 without wrapping. The
    // grid's current index follows the basket's current row.
    void okTuslari()
    {
        okut("8690000000011");
        okut("8690000000028");
        okut("8690000000035");
        QCOMPARE(sepet().currentRow(), 2);
        QLineEdit* ed = ekran().barkodEd();
        QTest::keyClick(ed, Qt::Key_Down);
        QCOMPARE(sepet().currentRow(), 2);
        QTest::keyClick(ed, Qt::Key_Up);
        QTest::keyClick(ed, Qt::Key_Up);
        QTest::keyClick(ed, Qt::Key_Up);
        QCOMPARE(sepet().currentRow(), 0);
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        QCOMPARE(grid->currentIndex().row(), 0);
        // The purchase-price strip follows the current line.
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : 20,00"));
        QTest::keyClick(ed, Qt::Key_Down);
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : 8,00"));
        // A merge into the first line makes the last line current again.
        okut("8690000000011");
        QCOMPARE(sepet().currentRow(), 2);
        // The merge leaves row 2 (DETERJAN) current, so its purchase price of 100,00 is shown.
        QCOMPARE(etiket("AlisFiyatLbl"), QStringLiteral(" Alış Fiyatı : 100,00"));
    }

    // The product is priced 4: 2.5 gives 10, -2 gives -8 and 0.75 gives 3. Esc leaves quantity 1
    // and amount 4.
    void miktarDiyalogu_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<int>("bitir");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("tutar");
        QTest::newRow("2,5 Enter") << "2,5" << int(Qt::Key_Return) << 2.5 << 10.0;
        QTest::newRow("0 Enter: miktar ve tutar 0") << "0" << int(Qt::Key_Return) << 0.0 << 0.0;
        QTest::newRow("eksi değer kabul") << "-2" << int(Qt::Key_Return) << -2.0 << -8.0;
        // A keypad that types "." gives the decimal mark, not thousands.
        QTest::newRow("0.750 tartı") << "0.750" << int(Qt::Key_Return) << 0.75 << 3.0;
        QTest::newRow("1.5") << "1.5" << int(Qt::Key_Return) << 1.5 << 6.0;
        QTest::newRow("Esc: değişmez") << "7" << int(Qt::Key_Escape) << 1.0 << 4.0;
    }
    void miktarDiyalogu()
    {
        QFETCH(QString, deger);
        QFETCH(int, bitir);
        QFETCH(double, miktar);
        QFETCH(double, tutar);
        // The arguments are barcode, name, purchase price, sale price and VAT rate, as the prices
        // these tests expect show.
        m_ortam->urun(QStringLiteral("8690000000097"), QStringLiteral("DÖRT LİRALIK"), 3, 4, 8);
        okut("8690000000097");
        QString etiketMetni, baslik;
        int ondalik = -1;
        double ilkDeger = -1;
        // The label, title, decimals and initial value are read before typing. The quantity box
        // takes 3 decimals and opens at 0 even though the line already holds 1.
        ModalIzleyici izle([&](QDialog* dlg) {
            etiketMetni = dlg->findChild<QLabel*>("EtiketLbl")->text();
            baslik = dlg->windowTitle();
            auto* alan = dlg->findChild<SayiKutusu*>();
            ondalik = alan->ondalik();
            ilkDeger = alan->degerVeya(-1);
            yaz(deger, bitir)(dlg);
        });
        QVERIFY(tus(Qt::Key_F4));
        QVERIFY(izle.acildi());
        QCOMPARE(etiketMetni, QStringLiteral("Miktar"));
        QCOMPARE(baslik, QStringLiteral("Giriş Ekranı"));
        QCOMPARE(ondalik, 3);
        QCOMPARE(ilkDeger, 0.0);
        QCOMPARE(sepet().line(0).MIKTAR, miktar);
        QCOMPARE(sepet().line(0).TUTAR, tutar);
        QCOMPARE(ekran().genelToplam(), tutar);
        QCOMPARE(ekran().focusWidget(), ekran().barkodEd());
    }

    // Clicking the header of column 2 opens the quantity dialog and column 3 opens the price
    // dialog: 3 × 20 = 60. Columns 0 and 4 open nothing, and focus stays on the barcode line.
    void baslikTiklamalari()
    {
        okut("8690000000011");
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        QHeaderView* h = grid->horizontalHeader();
        auto tikla = [&](int k) {
            // Clicks the middle of column k's header section.
            const QPoint p(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
        };
        QString baslik;
        {
            // Each watcher lives in its own block, so it is gone before the next header is
            // clicked.
            ModalIzleyici izle([&](QDialog* dlg) {
                baslik = dlg->findChild<QLabel*>("EtiketLbl")->text();
                yaz("3")(dlg);
            });
            tikla(2);
            QVERIFY(izle.acildi());
        }
        QCOMPARE(baslik, QStringLiteral("Miktar"));
        QCOMPARE(sepet().line(0).MIKTAR, 3.0);
        {
            ModalIzleyici izle([&](QDialog* dlg) {
                baslik = dlg->findChild<QLabel*>("EtiketLbl")->text();
                yaz("20")(dlg);
            });
            tikla(3);
            QVERIFY(izle.acildi());
        }
        QCOMPARE(baslik, QStringLiteral("Fiyat"));
        QCOMPARE(sepet().line(0).FIYAT, 20.0);
        QCOMPARE(sepet().line(0).TUTAR, 60.0);
        ModalIzleyici izle({}, 300);
        tikla(0);
        tikla(4);
        QTest::qWait(350);
        QVERIFY(!izle.acildi());
        QCOMPARE(ekran().focusWidget(), ekran().barkodEd());
    }

    // KURUS sets both the price dialog's decimals and the grid's price format. With 4, 1234.5
    // shows as "1.234,5000". A typed "." is read as the decimal mark: 24.90 becomes 24,90.
    void fiyatDiyalogu_data()
    {
        QTest::addColumn<int>("kurus");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("KURUS 2") << 2 << "7,5" << 7.5 << "7,50";
        QTest::newRow("KURUS 2, nokta ondalık") << 2 << "24.90" << 24.9 << "24,90";
        QTest::newRow("KURUS 3") << 3 << "12,345" << 12.345 << "12,345";
        QTest::newRow("KURUS 4, binlik") << 4 << "1234,5" << 1234.5 << "1.234,5000";
    }
    void fiyatDiyalogu()
    {
        QFETCH(int, kurus);
        QFETCH(QString, deger);
        QFETCH(double, fiyat);
        QFETCH(QString, gorunen);
        ayarla(false, QString(), kurus);
        okut("8690000000011");
        int ondalik = -1;
        ModalIzleyici izle([&](QDialog* dlg) {
            ondalik = dlg->findChild<SayiKutusu*>()->ondalik();
            yaz(deger)(dlg);
        });
        QVERIFY(tus(Qt::Key_F5));
        QVERIFY(izle.acildi());
        QCOMPARE(ondalik, kurus);
        QCOMPARE(sepet().line(0).FIYAT, fiyat);
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        QCOMPARE(grid->model()->index(0, 3).data().toString(), gorunen);
    }

    // Changing a price is allowed when the cashier is a manager or holds the right, either one
    // "E". Only H with H is refused.
    void fiyatYetkisi_data()
    {
        QTest::addColumn<QString>("yonetici");
        QTest::addColumn<QString>("hak");
        QTest::addColumn<bool>("izinli");
        QTest::newRow("yönetici H, hak H: red") << "H"
                                                << "H" << false;
        QTest::newRow("yönetici E, hak H: izinli") << "E"
                                                   << "H" << true;
        QTest::newRow("yönetici H, hak E: izinli") << "H"
                                                   << "E" << true;
    }
    void fiyatYetkisi()
    {
        QFETCH(QString, yonetici);
        QFETCH(QString, hak);
        QFETCH(bool, izinli);
        m_ortam->yetki.yukle(m_ortam->kasiyer(yonetici, hak));
        okut("8690000000011");
        // Allowed rows give the watcher up to 5000 ms to see the dialog. The refused row gives it
        // 300 and then waits past that.
        ModalIzleyici izle(yaz("99"), izinli ? 5000 : 300);
        QVERIFY(tus(Qt::Key_F5));
        if (!izinli) QTest::qWait(350);
        QCOMPARE(izle.acildi(), izinli);
        QCOMPARE(sepet().line(0).FIYAT, izinli ? 99.0 : 25.0);
        if (!izinli) {
            QCOMPARE(m_kayit->sayi(), 1);
            QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Fiyat Değişitirmeye Yetkiniz Bulunmamaktadır.."));
            QCOMPARE(m_kayit->sonBaslik(), QStringLiteral(".:: ! ::."));
            QCOMPARE(m_kayit->kutular().last().ikon, QMessageBox::Warning);
        } else {
            QCOMPARE(m_kayit->sayi(), 0);
        }
    }

    // The three lines are SÜT 25, a product priced 0 and EKMEK 10. A 10 % discount gives 22.5, 0
    // and 9, a total of 31,50.
    void iskonto()
    {
        okut("8690000000011");
        okut("8690000000042");
        okut("8690000000028");
        // "Tamam" with 0 says so and stays open; then 10 % is given.
        int mesajlar = -1;
        bool acikKaldi = false;
        QString baslik;
        ModalIzleyici izle([&](QDialog* dlg) {
            baslik = dlg->windowTitle();
            auto* iskForm = qobject_cast<TIskForm*>(dlg);
            // The message count and visibility are read inside the handler, right after "Tamam"
            // and before 10 is typed.
            QTest::mouseClick(iskForm->tamamBtn(), Qt::LeftButton);
            mesajlar = m_kayit->sayi();
            acikKaldi = dlg->isVisible();
            yaz("10")(dlg);
        });
        QVERIFY(tus(Qt::Key_F10));
        QVERIFY(izle.acildi());
        QCOMPARE(baslik, QStringLiteral("İskonto"));
        QCOMPARE(mesajlar, 1);
        QVERIFY(acikKaldi);
        // The empty-rate warning is the first box raised in this test.
        QCOMPARE(m_kayit->kutular().first().metin, QStringLiteral("İskonto Oranı Yazılmamış.."));
        QCOMPARE(sepet().line(0).FIYAT, 22.5);
        QCOMPARE(sepet().line(1).FIYAT, 0.0);
        QCOMPARE(sepet().line(2).FIYAT, 9.0);
        QCOMPARE(etiket("AdvSmoothLedLabel1"), QStringLiteral("31,50"));

        // Cancelled: nothing changes.
        ModalIzleyici vazgec(
            [](QDialog* dlg) { QTest::keyClick(dlg->findChild<SayiKutusu*>(), Qt::Key_Escape); });
        QTest::mouseClick(ekran().iskontoBtn(), Qt::LeftButton);
        QVERIFY(vazgec.acildi());
        QCOMPARE(sepet().line(2).FIYAT, 9.0);
    }

    void iskontoYuvarlama()
    {
        // This product sells at 0,25, so a 50 % discount gives 0,125 before it is rounded to the
        // default two decimals.
        m_ortam->urun(QStringLiteral("8690000000080"), QStringLiteral("YİRMİ BEŞ KURUŞ"), 0.1, 0.25, 8);
        okut("8690000000080");
        ModalIzleyici izle(yaz("50"));
        QVERIFY(tus(Qt::Key_F10));
        QVERIFY(izle.acildi());
        // 0,125 exactly: the tie goes to the even neighbour.
        QCOMPARE(sepet().line(0).FIYAT, 0.12);
    }

    void fiyatModu()
    {
        okut("8690000000011");
        // "Alış Fiyat", answered No: prices stay, the mode changes.
        m_kayit->cevapla(false);
        QTest::mouseClick(ekran().findChild<QPushButton*>("AlisBTn"), Qt::LeftButton);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Ürünlerin Alış Fiyatları Çağırılsın mı ?"));
        QCOMPARE(m_kayit->sonBaslik(), QStringLiteral(".:: ? ::."));
        QCOMPARE(ekran().fiyatModu(), PriceMode::Alis);
        QVERIFY(ekran().findChild<QPushButton*>("AlisBTn")->isChecked());
        QVERIFY(!ekran().findChild<QPushButton*>("SatisBTn")->isChecked());
        QCOMPARE(sepet().line(0).FIYAT, 25.0);
        // A merged product keeps its line's price; a new one takes its purchase price.
        okut("8690000000011");
        QCOMPARE(sepet().line(0).FIYAT, 25.0);
        // EKMEK, new in Alış mode, takes its purchase price of 8.
        okut("8690000000028");
        QCOMPARE(sepet().line(1).FIYAT, 8.0);

        // The products table changed meanwhile; "Satış Fiyat", Yes: every line is read again.
        m_ortam->fiyatDegistir(QStringLiteral("8690000000011"), 21, 26);
        m_kayit->cevapla(true);
        QTest::mouseClick(ekran().findChild<QPushButton*>("SatisBTn"), Qt::LeftButton);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Ürünlerin Satış Fiyatları Çağırılsın mı ?"));
        QCOMPARE(ekran().fiyatModu(), PriceMode::Satis);
        // Yes re-reads every line: SÜT 26 × 2 = 52, EKMEK 10, so the total is 62,00.
        QCOMPARE(sepet().line(0).FIYAT, 26.0);
        QCOMPARE(sepet().line(1).FIYAT, 10.0);
        QCOMPARE(sepet().line(0).TUTAR, 52.0);
        // ALIS_FIYAT of the lines is what it was when they were added.
        QCOMPARE(sepet().line(0).ALIS_FIYAT, 20.0);
        QCOMPARE(etiket("AdvSmoothLedLabel1"), QStringLiteral("62,00"));
        // Restores SÜT's prices for the tests that follow.
        m_ortam->fiyatDegistir(QStringLiteral("8690000000011"), 20, 25);

        // Yes on "Alış Fiyat": purchase prices.
        m_kayit->cevapla(true);
        // fiyatModuDegistir asks the same question as the buttons. Yes loads the purchase prices
        // 20 and 8.
        ekran().fiyatModuDegistir(PriceMode::Alis);
        QCOMPARE(sepet().line(0).FIYAT, 20.0);
        QCOMPARE(sepet().line(1).FIYAT, 8.0);

        // The question comes on an empty basket too.
        ekran().sepetiTemizle();
        m_kayit->temizle();
        ekran().fiyatModuDegistir(PriceMode::Satis);
        // Exactly one box, the question, even with no lines to re-read.
        QCOMPARE(m_kayit->sayi(), 1);
        // Without asking (after a posting).
        ekran().setFiyatModu(PriceMode::Alis);
        QCOMPARE(m_kayit->sayi(), 1);
        QCOMPARE(ekran().fiyatModu(), PriceMode::Alis);
    }

    // A product deleted since it was scanned: its line keeps its price
    // instead of dropping to 0 when the prices are read again.
    void silinmisUrununFiyati()
    {
        // GEÇİCİ is bought at 5 and sold at 6. The returned id is used to delete its row.
        const qint64 id = m_ortam->urun(QStringLiteral("8690000000103"), QStringLiteral("GEÇİCİ"), 5, 6, 8);
        okut("8690000000103");
        okut("8690000000028");
        m_ortam->dm.connection().execute(QStringLiteral("DELETE FROM STOK WHERE STOK_ID=?"), {id});
        m_kayit->cevapla(true);
        ekran().fiyatModuDegistir(PriceMode::Alis);
        // In Alış mode the deleted product's line keeps its sale price 6, rather than 5 or 0.
        // EKMEK, still present, reads its purchase price 8.
        QCOMPARE(sepet().line(0).FIYAT, 6.0);
        QCOMPARE(sepet().line(1).FIYAT, 8.0);
    }

    // Vazgeç asks nothing on an empty basket. With lines, No keeps them, and Yes empties the
    // basket and resets the total. The customer, the note and the price mode survive, and focus
    // returns to the barcode line.
    void vazgec()
    {
        // Empty basket: no question.
        QTest::mouseClick(ekran().vazgecBtn(), Qt::LeftButton);
        QCOMPARE(m_kayit->sayi(), 0);

        okut("*C001");
        ekran().setAciklama(QStringLiteral("not"));
        ekran().setFiyatModu(PriceMode::Alis);
        okut("8690000000011");
        m_kayit->cevapla(false);
        QTest::mouseClick(ekran().vazgecBtn(), Qt::LeftButton);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("Satışı iptal etmek istediğinizden emin misiniz ?"));
        QCOMPARE(m_kayit->sonBaslik(), QStringLiteral(".:: ? ::."));
        QCOMPARE(sepet().count(), 1);
        m_kayit->cevapla(true);
        QTest::mouseClick(ekran().vazgecBtn(), Qt::LeftButton);
        QVERIFY(sepet().isEmpty());
        QCOMPARE(etiket("AdvSmoothLedLabel1"), QStringLiteral("0,00"));
        QCOMPARE(ekran().cariKodu(), QStringLiteral("C001"));
        QCOMPARE(ekran().aciklama(), QStringLiteral("not"));
        QCOMPARE(ekran().fiyatModu(), PriceMode::Alis);
        QCOMPARE(ekran().focusWidget(), ekran().barkodEd());
    }

    // Prices include VAT, and a rate's share is price × rate / (100 + rate). 118 at 18 % gives 18,
    // and 50 at 10 % gives 4.545, shown as 4,55. Ten at 118 is 1.180 with 180 VAT; EKMEK's 10 at 1
    // % adds 0.099, shown as 0,10, for 180,10.
    void toplamlar_data()
    {
        QTest::addColumn<QStringList>("girisler");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QStringList>("etiketler"); // name=text
        QTest::newRow("%18, 118,00") << QStringList{"8690000000035"} << "118,00"
                                     << QStringList{"Kdv18MatrahLbl=118,00 ", "Kdv18Lbl=18,00 ",
                                                    "SatisToplamLbl=118,00 ", "KdvToplamLbl=18,00 ",
                                                    "Kdv8MatrahLbl=0,00 ",    "Kdv0Lbl=0,00 "};
        // A rate in force since 2023 is in the breakdown too, from its line.
        QTest::newRow("%10: dökümde de")
            << QStringList{"8690000000059"} << "50,00"
            << QStringList{"Kdv0MatrahLbl=0,00 ",   "Kdv1MatrahLbl=0,00 ",   "Kdv8MatrahLbl=0,00 ",
                           "Kdv18MatrahLbl=0,00 ",  "Kdv10MatrahLbl=50,00 ", "Kdv10Lbl=4,55 ",
                           "SatisToplamLbl=50,00 ", "KdvToplamLbl=4,55 "};
        QTest::newRow("binlik ayırıcı") << QStringList{"10*8690000000035", "8690000000028"} << "1.190,00"
                                        << QStringList{"Kdv18MatrahLbl=1.180,00 ", "Kdv18Lbl=180,00 ",
                                                       "Kdv1MatrahLbl=10,00 ",     "Kdv1Lbl=0,10 ",
                                                       "SatisToplamLbl=1.190,00 ", "KdvToplamLbl=180,10 "};
        QTest::newRow("yalnız sıfır fiyat") << QStringList{"8690000000042"} << "0,00"
                                            << QStringList{"SatisToplamLbl=0,00 ", "Kdv8MatrahLbl=0,00 "};
    }
    void toplamlar()
    {
        QFETCH(QStringList, girisler);
        QFETCH(QString, toplam);
        QFETCH(QStringList, etiketler);
        for (const QString& g : girisler)
            okut(g);
        QCOMPARE(etiket("AdvSmoothLedLabel1"), toplam);
        for (const QString& e : etiketler) {
            // Each entry is "name=text". section splits it at the '=' into the label name and the
            // expected text.
            const QString ad = e.section(QLatin1Char('='), 0, 0);
            QCOMPARE(ekran().findChild<QLabel*>(ad)->text(), e.section(QLatin1Char('='), 1));
        }
    }

    void sifirToplamdaSatirYerindeKalir()
    {
        okut("8690000000042");
        okut("8690000000042");
        ayarla(true);
        okut("8690000000042");
        QCOMPARE(sepet().count(), 2);
        QTest::keyClick(ekran().barkodEd(), Qt::Key_Up);
        QCOMPARE(sepet().currentRow(), 0);
        ModalIzleyici izle(yaz("3"));
        QVERIFY(tus(Qt::Key_F4));
        // The total is still 0: the walk is skipped and the line stays current.
        QCOMPARE(sepet().currentRow(), 0);
        QCOMPARE(sepet().line(0).MIKTAR, 3.0);
    }

    // With KURUS 3 the price column shows 12,500, while the amount column stays at two decimals
    // and the quantity shows "1". Setting KURUS back reformats the existing line without a new
    // scan.
    void kurusAyari()
    {
        ayarla(false, QString(), 3);
        okut("8690000000066");
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("12,500"));
        QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("12,50"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("1"));
        ayarla(false, QString(), 2);
        QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("12,50"));
    }

    // The rate table of the database decides the rows of the VAT panel: a
    // new database lists 0, 1, 8, 10, 18 and 20 even before anything is sold.
    void kdvOranlariVeritabanindan()
    {
        ekran().kdvOranlariniYukle();
        for (int oran : {0, 1, 8, 10, 18, 20}) {
            QVERIFY2(ekran().findChild<QLabel*>(QStringLiteral("Kdv%1MatrahLbl").arg(oran)),
                     qPrintable(QString::number(oran)));
            QVERIFY(ekran().findChild<QLabel*>(QStringLiteral("Kdv%1Lbl").arg(oran)));
        }
        // A 20 % product at 120: the base is 120, with 120 × 20 / 120 = 20 VAT included.
        m_ortam->urun(QStringLiteral("8690000000202"), QStringLiteral("YİRMİLİK"), 50, 120, 20);
        okut("8690000000202");
        QCOMPARE(etiket("Kdv20MatrahLbl"), QStringLiteral("120,00 "));
        QCOMPARE(etiket("Kdv20Lbl"), QStringLiteral("20,00 "));
        QCOMPARE(etiket("KdvToplamLbl"), QStringLiteral("20,00 "));
        // Only changed figures are set again: a merge, another rate, an empty basket.
        okut("8690000000202");
        // The merge doubles the base to 240 and the VAT to 40. Scanning SÜT at 8 % leaves the 20 %
        // figures as they are.
        QCOMPARE(etiket("Kdv20MatrahLbl"), QStringLiteral("240,00 "));
        QCOMPARE(etiket("Kdv20Lbl"), QStringLiteral("40,00 "));
        okut("8690000000011");
        QCOMPARE(etiket("Kdv20MatrahLbl"), QStringLiteral("240,00 "));
        // Clearing the basket returns every figure, the 20 % row included, to 0,00.
        ekran().sepetiTemizle();
        for (const char* ad : {"Kdv20MatrahLbl", "Kdv20Lbl", "Kdv1MatrahLbl", "KdvToplamLbl"})
            QCOMPARE(etiket(ad), QStringLiteral("0,00 "));
    }

    // A recalled sale is shown as stored: no key, button or header click
    // changes its lines or prices, and no dialog opens for it.
    void geriCagrilanSatisDegismez()
    {
        okut("8690000000011");
        okut("3*8690000000028");
        const QList<SaleBasket::Line> once = sepet().lines();
        // GirisAktif(false) puts the screen into viewing a recalled sale, which
        // satis().geriCagrilan() confirms.
        ekran().GirisAktif(false);
        QVERIFY(ekran().satis().geriCagrilan());
        ModalIzleyici izle({}, 300);
        // Every editing path is tried in turn: keys, direct calls, the price-mode button and call,
        // and header clicks on the quantity and price columns.
        for (int k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10})
            QVERIFY(tus(k));
        ekran().miktarDegistir();
        ekran().fiyatDegistir();
        ekran().iskonto();
        ekran().satirSil();
        ekran().vazgec();
        QTest::mouseClick(ekran().findChild<QPushButton*>("AlisBTn"), Qt::LeftButton);
        ekran().fiyatModuDegistir(PriceMode::Alis);
        auto* grid = ekran().findChild<QTableView*>("SepetGrid");
        for (int kolon : {2, 3}) {
            const QRect r(grid->horizontalHeader()->sectionViewportPosition(kolon), 0,
                          grid->horizontalHeader()->sectionSize(kolon), grid->horizontalHeader()->height());
            QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, r.center());
        }
        // This waits past the watcher's 300 ms before checking that no dialog opened.
        QTest::qWait(350);
        QVERIFY(!izle.acildi());
        QCOMPARE(m_kayit->sayi(), 0);
        QCOMPARE(ekran().fiyatModu(), PriceMode::Satis);
        QVERIFY(ekran().findChild<QPushButton*>("SatisBTn")->isChecked());
        QCOMPARE(sepet().count(), once.size());
        for (int i = 0; i < once.size(); ++i) {
            QCOMPARE(sepet().line(i).MIKTAR, once.at(i).MIKTAR);
            QCOMPARE(sepet().line(i).FIYAT, once.at(i).FIYAT);
        }
        for (const char* ad : {"IskontoBtn", "SatisBTn", "AlisBTn", "SatirSilBtn", "VazgecBtn"})
            QVERIFY2(!ekran().findChild<QPushButton*>(ad)->isEnabled(), ad);
        // F1 and F2 open no menu entry either: the menu is closed.
        QSignalSpy menu(&ekran(), &SatisEkrani::menuIstendi);
        QVERIFY(tus(Qt::Key_F1));
        QVERIFY(tus(Qt::Key_F2));
        QCOMPARE(menu.count(), 0);
        // Turning input back on enables the discount and price-mode buttons again.
        ekran().GirisAktif(true);
        for (const char* ad : {"IskontoBtn", "SatisBTn", "AlisBTn"})
            QVERIFY2(ekran().findChild<QPushButton*>(ad)->isEnabled(), ad);
    }

    // A long customer name shows its beginning in the customer box.
    void uzunCariAdiBasindanGorunur()
    {
        const QString ad =
            QStringLiteral("ÇOK UZUN ADLI TOPTAN GIDA PAZARLAMA SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
        // Sets the customer directly from an id, code and name, bypassing the barcode line.
        ekran().cariSec(5, QStringLiteral("C005"), ad);
        auto* kutu = ekran().findChild<QLineEdit*>("cxTextEdit2");
        QCOMPARE(kutu->text(), ad);
        // Cursor position 0 keeps the start of the name visible; the tooltip carries the full
        // name.
        QCOMPARE(kutu->cursorPosition(), 0);
        QCOMPARE(kutu->toolTip(), ad);
    }

    // F1 and F2 request a menu entry by title. F6 to F9 are payment keys whose signal carries the
    // key code. An auto-repeated release, an unmapped key and a key press all return false.
    void tusTablosu()
    {
        QSignalSpy menu(&ekran(), &SatisEkrani::menuIstendi);
        QSignalSpy odeme(&ekran(), &SatisEkrani::odemeTusu);
        QSignalSpy giris(&ekran(), &SatisEkrani::girisAktifDegisti);
        QVERIFY(tus(Qt::Key_F1));
        QVERIFY(tus(Qt::Key_F2));
        QCOMPARE(menu.count(), 2);
        QCOMPARE(menu.at(0).at(0).toString(), QStringLiteral("Ürün Tanımları ve İşlemleri"));
        QCOMPARE(menu.at(1).at(0).toString(), QStringLiteral("Cari Listesi ve Tanımları"));
        for (int k : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
            QVERIFY(tus(k));
        QCOMPARE(odeme.count(), 4);
        QCOMPARE(odeme.at(3).at(0).toInt(), int(Qt::Key_F9));
        // A held key repeats its release: it counts once.
        QVERIFY(!tus(Qt::Key_F9, true));
        QCOMPARE(odeme.count(), 4);
        QVERIFY(!tus(Qt::Key_A));
        // A press of F9 is not claimed: the screen acts on the release.
        QKeyEvent basma(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        QVERIFY(!ekran().tusIsle(&basma));

        // Viewing a recalled sale: F3, F6, F8, F9 do nothing; F7 still prints.
        okut("8690000000011");
        ekran().GirisAktif(false);
        // Viewing fires girisAktifDegisti exactly once, with false, and disables the barcode line,
        // the edit buttons and the cxTextEdit3 field.
        QCOMPARE(giris.count(), 1);
        QCOMPARE(giris.at(0).at(0).toBool(), false);
        QVERIFY(!ekran().girisAktif());
        QVERIFY(!ekran().barkodEd()->isEnabled());
        QVERIFY(!ekran().satirSilBtn()->isEnabled());
        QVERIFY(!ekran().vazgecBtn()->isEnabled());
        QVERIFY(!ekran().findChild<QLineEdit*>("cxTextEdit3")->isEnabled());
        odeme.clear();
        for (int k : {Qt::Key_F3, Qt::Key_F6, Qt::Key_F8, Qt::Key_F9})
            QVERIFY(tus(k));
        QCOMPARE(odeme.count(), 0);
        QCOMPARE(sepet().count(), 1);
        // Only F7 still reaches odemeTusu while viewing. F3, F6, F8 and F9 are claimed but do
        // nothing.
        QVERIFY(tus(Qt::Key_F7));
        QCOMPARE(odeme.count(), 1);
        // The barcode line takes nothing while viewing.
        ekran().barkodGir(QStringLiteral("8690000000028"));
        QCOMPARE(sepet().count(), 1);
        ekran().GirisAktif(true);
        QVERIFY(ekran().barkodEd()->isEnabled());
        QVERIFY(ekran().satirSilBtn()->isEnabled());
        QVERIFY(tus(Qt::Key_F9));
        // After input returns, F9 emits again: this is the second signal since the clear,
        // following F7.
        QCOMPARE(odeme.count(), 2);
    }
};

QTEST_MAIN(TstSatisEkrani)
#include "tst_satisekrani.moc"
