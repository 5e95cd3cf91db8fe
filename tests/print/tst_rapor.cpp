// Report templates, rendering, the receipt and the ways a report comes out.
#include "PrintTest.h"
#include "TestHome.h"

#include "data/DmUnit.h"
#include "print/FisYazici.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/RaporSablonu.h"
#include "print/RaporTasarimci.h"
#include "print/SablonIsleyici.h"
#include "ui/MesajKaydi.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using PrintTest::ornekFis;

// Report tests that run against the templates copied in initTestCase and any written by sablonYaz
// into the test home's Raporlar folder, where the name lookup finds them.
class TstRapor : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm; // never opened: the receipt's product and customer lists stay empty

    // A failed template becomes a string starting with "HATA: ", so a QCOMPARE on the output also
    // shows the parse error.
    static QString isle(const QString& sablon, const RaporVerisi& veri)
    {
        const SablonIsleyici::Sonuc s = SablonIsleyici::isle(sablon, veri);
        if (!s.ok()) return QStringLiteral("HATA: ") + s.hata;
        return s.html;
    }

    // The receipt's text as the printed document reads it.
    QString fisMetni(const FisBilgisi& fis, int kurus = 2)
    {
        Rapor r;
        // An empty result on failure makes every contains() check in fis fail.
        if (!r.yukle(nullptr, FisYazici::sablonAdi())) return {};
        SalesSettings a;
        // With 2 here, receipt amounts print as *1.234,50.
        a.kurus = kurus;
        r.veri() = FisYazici::veri(m_dm, a, fis);
        if (!r.hazirla(nullptr)) return {};
        return r.belge()->toPlainText();
    }

    void sablonYaz(const QString& ad, const QByteArray& metin)
    {
        m_home.writeFile(QStringLiteral("Raporlar/") + ad, metin);
    }

private slots:
    void initTestCase() { PrintTest::sablonlariKopyala(); }

    void sayiBicimleri_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<int>("kurus");
        QTest::addColumn<QString>("beklenen");
        // Each row checks four forms of X: plain, _TL, _KURUS and the _VAR section. For example,
        // 1234.5 with 2 gives 1234,5 plain, 1.234,50 for both _TL and _KURUS, and E because it is
        // not zero.
        QTest::newRow("binler") << QVariant(1234.5) << 2 << QStringLiteral("1234,5|1.234,50|1.234,50|E");
        QTest::newRow("kurus 3") << QVariant(12.5) << 3 << QStringLiteral("12,5|12,50|12,500|E");
        // 0.755 with 3: _TL rounds to two places, 0,76, while _KURUS keeps three, 0,755.
        QTest::newRow("tartı") << QVariant(0.755) << 3 << QStringLiteral("0,755|0,76|0,755|E");
        // _KURUS pads to the given count, so 4 places give 1.234.567,8910.
        QTest::newRow("milyon") << QVariant(1234567.891) << 4
                                << QStringLiteral("1234567,891|1.234.567,89|1.234.567,8910|E");
        QTest::newRow("eksi") << QVariant(-3.0) << 2 << QStringLiteral("-3|-3,00|-3,00|E");
        // Zero counts as absent, so the _VAR section prints nothing.
        QTest::newRow("sıfır") << QVariant(0.0) << 2 << QStringLiteral("0|0,00|0,00|");
        // An integer gets decimals in _TL and _KURUS but none in the plain form.
        QTest::newRow("tamsayı") << QVariant(qlonglong(1500)) << 2
                                 << QStringLiteral("1500|1.500,00|1.500,00|E");
    }
    void sayiBicimleri()
    {
        QFETCH(QVariant, deger);
        QFETCH(int, kurus);
        QFETCH(QString, beklenen);
        RaporVerisi v;
        v.setKurus(kurus);
        v.setDegisken(QStringLiteral("X"), deger);
        QCOMPARE(isle(QStringLiteral("{{X}}|{{X_TL}}|{{X_KURUS}}|{{#X_VAR}}E{{/X_VAR}}"), v), beklenen);
    }

    void turkceHarflerVeKacis()
    {
        RaporVerisi v;
        // The HTML special characters must be escaped so they reach the plain text as typed
        // instead of being read as tags.
        v.setDegisken(QStringLiteral("AD"), QStringLiteral("İıŞşĞğ Üü Çç Öö <b>&\"'"));
        // Dates print as dd.MM.yyyy, so 9 February gives 09.02.2024.
        v.setDegisken(QStringLiteral("GUN"), QDate(2024, 2, 9));
        // A null value prints as nothing and makes BOS_VAR false, so the inverted section prints
        // "yok".
        v.setDegisken(QStringLiteral("BOS"), QVariant());
        const QString html =
            isle(QStringLiteral("<p>{{AD}} {{GUN}}[{{BOS}}]{{^BOS_VAR}}yok{{/BOS_VAR}}</p>"), v);
        QTextDocument d;
        d.setHtml(html);
        QCOMPARE(d.toPlainText(), QStringLiteral("İıŞşĞğ Üü Çç Öö <b>&\"' 09.02.2024[]yok"));
    }

    void veriSetiSiraSayiToplam()
    {
        RaporVerisi v;
        // Inside a section SIRA numbers the rows from 1. L_SAYI is the row count, and
        // L_TOPLAM.T_TL is the sum of T: 1000,25 + 234,25 = 1.234,50. An empty data set shows its
        // inverted section.
        v.setVeriSeti(QStringLiteral("L"),
                      {{{QStringLiteral("A"), QStringLiteral("elma")}, {QStringLiteral("T"), 1000.25}},
                       {{QStringLiteral("A"), QStringLiteral("armut")}, {QStringLiteral("T"), 234.25}}});
        v.setVeriSeti(QStringLiteral("Bos"), {});
        QCOMPARE(isle(QStringLiteral("{{#L}}{{SIRA}}.{{A}};{{/L}}{{L_SAYI}} {{L_TOPLAM.T_TL}}"
                                     "{{^Bos}} boş{{/Bos}}"),
                      v),
                 QStringLiteral("1.elma;2.armut;2 1.234,50 boş"));
    }

    void fis_data()
    {
        QTest::addColumn<QString>("cariAdi");
        QTest::addColumn<bool>("geriCagrilan");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("tahsilat");
        QTest::addColumn<QString>("paraUstu");
        // A cash sale shows "Muhtelif Müşteri" instead of the NAKİT SATIŞ account name; a named
        // customer is shown as it is.
        QTest::newRow("nakit") << QStringLiteral("NAKİT SATIŞ") << false << QStringLiteral("Muhtelif Müşteri")
                               << QStringLiteral("*1.300,00") << QStringLiteral("*65,50");
        QTest::newRow("müşteri") << QStringLiteral("ÖZGÜR IŞIK İNŞAAT") << false
                                 << QStringLiteral("ÖZGÜR IŞIK İNŞAAT") << QStringLiteral("*1.300,00")
                                 << QStringLiteral("*65,50");
        // A recalled sale prints zero collection and zero change, although ornekFis sets 1300 and
        // 65,5.
        QTest::newRow("geri çağrılan")
            << QStringLiteral("NAKİT SATIŞ") << true << QStringLiteral("Muhtelif Müşteri")
            << QStringLiteral("*0,00") << QStringLiteral("*0,00");
    }
    void fis()
    {
        QFETCH(QString, cariAdi);
        QFETCH(bool, geriCagrilan);
        QFETCH(QString, unvan);
        QFETCH(QString, tahsilat);
        QFETCH(QString, paraUstu);
        FisBilgisi f = ornekFis();
        f.cariAdi = cariAdi;
        f.geriCagrilan = geriCagrilan;
        const QString t = fisMetni(f);
        QVERIFY2(t.contains(QStringLiteral("ŞİŞLİ GIDA PAZARI")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("TARİH : 31.12.2024")));
        QVERIFY(t.contains(QStringLiteral("SAAT : 18:45")));
        QVERIFY(t.contains(QStringLiteral("SATIŞ NO : 42")));
        QVERIFY(t.contains(QStringLiteral("2 X 150,25\nÇAYKUR RİZE TURİST ÇAYI 1000 G\n%1\n*300,50")));
        QVERIFY(t.contains(QStringLiteral("4 X 20,00\nSÜTAŞ AYRAN 1 LT\n%10\n*80,00")));
        // The third line prints its stored TUTAR, 854,00, not 1,5 x 569,33 = 853,995.
        QVERIFY(t.contains(QStringLiteral("1,5 X 569,33\nIĞDIR KAYISISI (KG)\n%1\n*854,00")));
        // The total is 300,50 + 80,00 + 854,00 = 1.234,50.
        QVERIFY(t.contains(QStringLiteral("TOPLAM\n*1.234,50")));
        // VAT: 1% of 1.154,50 inclusive is 11,43; 10% of 80,00 inclusive is 7,27.
        QVERIFY(t.contains(QStringLiteral("%1\n1.143,07\n11,43\n1.154,50")));
        // For the 10% group: 80,00 / 1,10 = 72,73 net and 7,27 VAT.
        QVERIFY(t.contains(QStringLiteral("%10\n72,73\n7,27\n80,00")));
        // The VAT total is 11,43 + 7,27 = 18,70.
        QVERIFY(t.contains(QStringLiteral("TOPKDV\n*18,70")));
        QVERIFY(t.contains(QStringLiteral("MÜŞTERİ\n") + unvan));
        QVERIFY(t.contains(QStringLiteral("TAHSİLAT\n") + tahsilat));
        QVERIFY(t.contains(QStringLiteral("PARA ÜSTÜ\n") + paraUstu));
        QVERIFY(t.contains(QStringLiteral("KALEM SAYISI : 3")));
    }

    void ciktiSecimi_data()
    {
        QTest::addColumn<bool>("onizleme");
        QTest::addColumn<bool>("otoYaz");
        QTest::addColumn<bool>("bolum");
        QTest::addColumn<int>("cikti");
        using C = FisYazici::Cikti;
        // Preview wins over everything. Without it, bolum beats otoYaz, and with none of the three
        // set the print dialog is used.
        QTest::newRow("önizleme") << true << false << false << int(C::Onizleme);
        QTest::newRow("önizleme, otomatik") << true << true << false << int(C::Onizleme);
        QTest::newRow("önizleme, bölüm") << true << false << true << int(C::Onizleme);
        QTest::newRow("önizleme, hepsi") << true << true << true << int(C::Onizleme);
        QTest::newRow("otomatik") << false << true << false << int(C::Yazici);
        QTest::newRow("otomatik, bölüm") << false << true << true << int(C::Bolum);
        QTest::newRow("bölüm") << false << false << true << int(C::Bolum);
        QTest::newRow("hiçbiri") << false << false << false << int(C::Diyalog);
    }
    void ciktiSecimi()
    {
        QFETCH(bool, onizleme);
        QFETCH(bool, otoYaz);
        QFETCH(bool, bolum);
        QFETCH(int, cikti);
        SalesSettings a;
        a.onizleme = onizleme;
        a.otoYaz = otoYaz;
        a.bolum = bolum;
        QCOMPARE(int(FisYazici::cikti(a)), cikti);
    }

    void eksikSablonBirKezUyarir()
    {
        MesajKaydi kayit;
        // A missing template gives an empty path and one box with the warning icon.
        QCOMPARE(RaporSablonu::yol(nullptr, QStringLiteral("Olmayan")), QString());
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Rapor Dosyası Bulunamıyor.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);

        // The receipt with its template gone: one warning, nothing else.
        const QString yol = RaporSablonu::bul(QStringLiteral("SatFis"));
        QVERIFY(QFile::rename(yol, yol + QStringLiteral(".yedek")));
        kayit.temizle();
        SalesSettings a;
        a.onizleme = false;
        a.otoYaz = true;
        // A printer that doesn't exist would add its own message, so a single template warning
        // shows the template is checked before the printer.
        a.yazici = QStringLiteral("HİÇ_OLMAYAN");
        const bool yazdi = FisYazici::yazdir(nullptr, m_dm, a, ornekFis(), {});
        // The template is put back before the checks, so a failing check cannot leave it missing
        // for the later tests.
        QVERIFY(QFile::rename(yol + QStringLiteral(".yedek"), yol));
        QVERIFY(!yazdi);
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
    }

    void sablonAdiBuyukKucukHarfFarketmez()
    {
        sablonYaz(QStringLiteral("kucuk.html"), "x");
        // The file name is lower case and the lookup is upper case, yet the template is found.
        QVERIFY(!RaporSablonu::bul(QStringLiteral("KUCUK")).isEmpty());
    }

    void sablonHatasi_data()
    {
        QTest::addColumn<QByteArray>("sablon");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("neden");
        QTest::newRow("kapanmamış bölüm") << QByteArray("<p>\nÜst\n{{#SatisLis}}\n{{URUN_ADI}}\n</p>") << 3
                                          << QStringLiteral("\"SatisLis\" bölümü kapatılmamış");
        QTest::newRow("açılmamış bölüm") << QByteArray("a\nb\nç\n{{/SatisLis}}\n") << 4
                                         << QStringLiteral("\"SatisLis\" bölümü açılmadan kapatılmış");
        QTest::newRow("kapanmamış etiket")
            << QByteArray("İlk satır\n{{CARIUNVAN\n") << 2 << QStringLiteral("etiket kapatılmamış");
        QTest::newRow("karışık bölümler") << QByteArray("{{#A}}\n{{#B}}\n{{/A}}\n{{/B}}") << 3
                                          << QStringLiteral("\"A\" bölümü kapatılırken \"B\" bölümü açık");
    }
    void sablonHatasi()
    {
        QFETCH(QByteArray, sablon);
        QFETCH(int, satir);
        QFETCH(QString, neden);
        sablonYaz(QStringLiteral("Hatali.html"), sablon);
        MesajKaydi kayit;
        Rapor r;
        // Loading only reads the file; the syntax error appears when hazirla parses it, as one
        // UYARI box naming the file and the line.
        QVERIFY(r.yukle(nullptr, QStringLiteral("Hatali")));
        QVERIFY(!r.hazirla(nullptr));
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        const QString beklenen = QStringLiteral("Hatali.html, satır %1: %2").arg(satir).arg(neden);
        QVERIFY2(kayit.sonMetin().contains(beklenen), qPrintable(kayit.sonMetin()));
    }

    void bilinmeyenYazici()
    {
        Rapor r;
        QVERIFY(r.yukle(nullptr, FisYazici::sablonAdi()));
        // raporVerisi(2) fills the receipt data from the FisBilgisi alone, without the database.
        r.veri() = ornekFis().raporVerisi(2);
        QVERIFY(r.hazirla(nullptr));
        MesajKaydi kayit;
        // An unknown printer name fails with a message that names it.
        QVERIFY(!RaporCikti::yazdir(nullptr, r, QStringLiteral("Mutfak Yazıcısı 9")));
        QCOMPARE(kayit.metinler(),
                 QStringList{QStringLiteral("\"Mutfak Yazıcısı 9\" adlı yazıcı bulunamadı..")});

        // The same through the receipt, as a payment action prints it.
        kayit.temizle();
        SalesSettings a;
        a.onizleme = false;
        a.otoYaz = true;
        a.yazici = QStringLiteral("Mutfak Yazıcısı 9");
        QVERIFY(!FisYazici::yazdir(nullptr, m_dm, a, ornekFis(), {}));
        QCOMPARE(kayit.metinler(),
                 QStringList{QStringLiteral("\"Mutfak Yazıcısı 9\" adlı yazıcı bulunamadı..")});
    }

    void bosSepetHicbirSeyYapmaz()
    {
        MesajKaydi kayit;
        SalesSettings a; // preview on: a dialog would hang here
        // An empty FisBilgisi returns false before any output is chosen, so no dialog opens and no
        // message is shown.
        QVERIFY(!FisYazici::yazdir(nullptr, m_dm, a, FisBilgisi(), {}));
        QCOMPARE(kayit.sayi(), 0);
    }

    // A receipt is one strip of 72 mm paper, as long as its lines need.
    void fisPdfRuloKagit()
    {
        QTemporaryDir dir;
        // Each line adds one row named ÜRÜN; a failed PDF gives a zero PdfBilgi, so the page
        // checks fail.
        const auto pdfYaz = [&](int satirSayisi, const QString& ad) {
            FisBilgisi f = ornekFis();
            f.satirlar.clear();
            for (int i = 0; i < satirSayisi; ++i)
                f.satirlar << PrintTest::satir(QStringLiteral("ÜRÜN %1").arg(i + 1), 1, 10, 20);
            Rapor r;
            r.yukle(nullptr, FisYazici::sablonAdi());
            r.veri() = f.raporVerisi(2);
            r.hazirla(nullptr);
            const QString yol = dir.filePath(ad);
            return RaporCikti::pdf(nullptr, r, yol) ? PrintTest::pdfOku(yol) : PrintTest::PdfBilgi();
        };
        const PrintTest::PdfBilgi kisa = pdfYaz(3, QStringLiteral("kisa.pdf"));
        const PrintTest::PdfBilgi uzun = pdfYaz(60, QStringLiteral("uzun.pdf"));
        QCOMPARE(kisa.sayfa, 1);
        QCOMPARE(uzun.sayfa, 1);
        // 72 mm in points: 72 / 25,4 x 72 ≈ 204,1.
        const double mm72 = 72 / 25.4 * 72;
        QVERIFY2(qAbs(kisa.boyut.width() - mm72) < 1, qPrintable(QString::number(kisa.boyut.width())));
        QVERIFY(qAbs(uzun.boyut.width() - mm72) < 1);
        QVERIFY2(kisa.boyut.height() > 100, qPrintable(QString::number(kisa.boyut.height())));
        // The 57 extra lines must add more than 912 points, 16 per line, and still fit on one
        // page.
        QVERIFY(uzun.boyut.height() > kisa.boyut.height() + 57 * 2 * 8);
    }

    // A long list on A4 runs over several pages.
    void a4PdfSayfalar()
    {
        RaporVerisi v;
        QList<RaporVerisi::Satir> stok;
        // The test expects 150 rows to fill at least three A4 pages.
        for (int i = 0; i < 150; ++i)
            stok << RaporVerisi::Satir{{QStringLiteral("STOK_ADI"), QStringLiteral("ÜRÜN %1").arg(i)},
                                       {QStringLiteral("MEVCUT"), 3.0},
                                       {QStringLiteral("ALIS_FIYATI"), 2.5}};
        v.setVeriSeti(QStringLiteral("StokLis"), stok);
        Rapor r;
        QVERIFY(r.yukle(nullptr, QStringLiteral("urunliste")));
        r.veri() = v;
        QVERIFY(r.hazirla(nullptr));
        QTemporaryDir dir;
        QVERIFY(RaporCikti::pdf(nullptr, r, dir.filePath(QStringLiteral("liste.pdf"))));
        const PrintTest::PdfBilgi b = PrintTest::pdfOku(dir.filePath(QStringLiteral("liste.pdf")));
        QVERIFY2(b.sayfa >= 3, qPrintable(QString::number(b.sayfa)));
        // 595,3 x 841,9 points is A4, 210 x 297 mm.
        QVERIFY(qAbs(b.boyut.width() - 595.3) < 1.5);
        QVERIFY(qAbs(b.boyut.height() - 841.9) < 1.5);
    }

    void pdfYazilamazsaUyarir()
    {
        Rapor r;
        // setSablon gives the report its source and the file name used in messages, without a file
        // on disk.
        r.setSablon(QStringLiteral("<p>x</p>"), QStringLiteral("x.html"));
        QVERIFY(r.hazirla(nullptr));
        MesajKaydi kayit;
        // The folder doesn't exist, and the message shows only the file name.
        QVERIFY(!RaporCikti::pdf(nullptr, r, QStringLiteral("/olmayan/klasor/x.pdf")));
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("PDF dosyası yazılamadı: x.pdf..")});
    }

    // With the default settings the receipt opens in the preview window.
    void varsayilanAyarOnizlemeAcar()
    {
        QString acilan;
        // Default SalesSettings has preview on, so yazdir opens QPrintPreviewDialog; the timer
        // closes it, and yazdir still returns true.
        PrintTest::modalGelince([&acilan](QWidget* w) {
            acilan = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        QVERIFY(FisYazici::yazdir(nullptr, m_dm, SalesSettings(), ornekFis(), {}));
        QCOMPARE(acilan, QStringLiteral("QPrintPreviewDialog"));
    }

    void ayarsizYazdirmaDiyalogAcar()
    {
        SalesSettings a;
        a.onizleme = false;
        QString acilan;
        PrintTest::modalGelince([&acilan](QWidget* w) {
            acilan = QString::fromLatin1(w->metaObject()->className());
            // Rejecting the print dialog makes yazdir return false without any message.
            qobject_cast<QDialog*>(w)->reject();
        });
        MesajKaydi kayit;
        QVERIFY(!FisYazici::yazdir(nullptr, m_dm, a, ornekFis(), {}));
        QVERIFY2(acilan.contains(QStringLiteral("PrintDialog")), qPrintable(acilan));
        QCOMPARE(kayit.sayi(), 0);
    }

    // The designer writes the changed source back; the next print reads it.
    void tasarimciKaydeder()
    {
        sablonYaz(QStringLiteral("Deneme.html"), "<p>Eski {{CARIUNVAN}}</p>");
        const QString yol = RaporSablonu::bul(QStringLiteral("Deneme"));
        RaporVerisi v = ornekFis().raporVerisi(2);
        {
            // The designer shows the template rendered with v; the inner block destroys it before
            // the file is loaded again.
            RaporTasarimci t(yol, v);
            QCOMPARE(t.gosterilen().belge()->toPlainText(), QStringLiteral("Eski Muhtelif Müşteri"));
            t.KaynakEd->setPlainText(QStringLiteral("<p>Yeni\n{{#SatisLis}}\n</p>"));
            t.yenile();
            QVERIFY2(t.DurumLbl->text().contains(QStringLiteral("Deneme.html, satır 2")),
                     qPrintable(t.DurumLbl->text()));
            // The preview keeps the last sound state meanwhile.
            QCOMPARE(t.gosterilen().belge()->toPlainText(), QStringLiteral("Eski Muhtelif Müşteri"));
            t.KaynakEd->setPlainText(QStringLiteral("<p>Yeni {{CARIUNVAN}} {{SATISNO}}</p>"));
            t.yenile();
            QCOMPARE(t.gosterilen().belge()->toPlainText(), QStringLiteral("Yeni Muhtelif Müşteri 42"));
            // degisti is true while the editor differs from the saved file, and false after
            // kaydet.
            QVERIFY(t.degisti());
            QVERIFY(t.kaydet());
            QVERIFY(!t.degisti());
        }
        Rapor r;
        QVERIFY(r.yukle(nullptr, QStringLiteral("Deneme")));
        r.veri() = v;
        QVERIFY(r.hazirla(nullptr));
        // A fresh Rapor loads the saved file, which shows that kaydet wrote to the path found by
        // bul.
        QCOMPARE(r.belge()->toPlainText(), QStringLiteral("Yeni Muhtelif Müşteri 42"));
    }

    // The designer opens within the screen, its buttons on it.
    void tasarimciEkranaSigar()
    {
        sablonYaz(QStringLiteral("Deneme3.html"), "<p>Ekran</p>");
        RaporTasarimci t(RaporSablonu::bul(QStringLiteral("Deneme3")), RaporVerisi());
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const QRect ekran = t.screen()->availableGeometry();
        QVERIFY2(t.width() <= ekran.width() && t.height() <= ekran.height(),
                 qPrintable(QStringLiteral("%1x%2 > %3x%4")
                                .arg(t.width())
                                .arg(t.height())
                                .arg(ekran.width())
                                .arg(ekran.height())));
        // Each button's rectangle, mapped into the window's coordinates, must lie inside the
        // window.
        for (QWidget* b : {static_cast<QWidget*>(t.KaydetBtn), static_cast<QWidget*>(t.KapatBtn)})
            QVERIFY(t.rect().contains(QRect(b->mapTo(&t, QPoint(0, 0)), b->size())));
    }

    void tasarimciKaydetmedenKapanirsaSorar()
    {
        sablonYaz(QStringLiteral("Deneme2.html"), "<p>Aynı</p>");
        const QString yol = RaporSablonu::bul(QStringLiteral("Deneme2"));
        MesajKaydi kayit;
        // The recorder answers the save question with no, so reject closes without writing.
        kayit.cevapla(false);
        RaporTasarimci t(yol, RaporVerisi());
        t.KaynakEd->setPlainText(QStringLiteral("<p>Değişti</p>"));
        t.reject();
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Yapılan değişiklikler kaydedilsin mi ?")});
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file still holds its first content.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("<p>Aynı</p>"));
    }
};

QTEST_MAIN(TstRapor)
#include "tst_rapor.moc"
