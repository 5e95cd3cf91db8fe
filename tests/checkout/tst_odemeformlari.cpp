// The change screen, the split dialog and the sale search, driven through
// their controls offscreen.
#include "CheckoutTest.h"
#include "TestHome.h"
#include "checkout/ParaUstuUnit.h"
#include "checkout/ParcaUnit.h"
#include "checkout/SatisBulUnit.h"
#include "data/SayfaliModel.h"
#include "checkout/SatisKaydi.h"
#include "core/FormLayoutStore.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "ui/MesajKaydi.h"
#include "ui/SayiKutusu.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace CheckoutTest;

// Drives the change dialog, the split-payment dialog and the sale search through simulated keys
// and mouse clicks. All of them share one data module opened in initTestCase on a fresh database
// holding one product. A MesajKaydi object created inside a slot records the message boxes the
// forms raise, so the slot can check their count, text and title and queue answers to questions.
// Slots depend on initTestCase having run first. Sales stored by one slot stay in the shared
// database, so a later search can list them too. For that reason searchEnterPicks looks up its own
// sale by id.
class TstOdemeFormlari : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // The shared data module stays open for all slots; the search tests check that its sale table
    // is left inactive after the form closes.
    TDM m_dm;
    // The id of the product created in initTestCase with a stock of 100; every sale here uses it.
    qint64 m_urun = 0;

    static void yaz(QLineEdit* e, const QString& metin)
    {
        // Selecting all first makes the typed text replace the old contents. Typing an empty
        // string sends no keys, so Backspace then deletes the selection and leaves the field
        // empty.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, metin);
        if (metin.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_urun = urunEkle(m_dm.connection(), 100);
    }

    // "eksik verildi": 4 given on 10 shows the shortfall 6,00 as a positive amount. "50 sonra
    // silindi": clearing the entry shows 0,00 but keeps the last collected 50 and change 40.
    // "eksi": -5 shows and stores 0. "binlikli" parses "3.100,5" with a thousands dot, and "nokta
    // ondalık" parses "3100.5" with a decimal dot; both give 3100.5.
    void change_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QStringList>("girisler");
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<double>("tahsilat");
        QTest::addColumn<double>("paraUstu");

        QTest::newRow("50 verildi") << 10.0 << QStringList{"50"} << "40,00" << 50.0 << 40.0;
        QTest::newRow("eksik verildi") << 10.0 << QStringList{"4"} << "6,00" << 4.0 << 6.0;
        QTest::newRow("kuruşlu") << 12.35 << QStringList{"20,5"} << "8,15" << 20.5 << 8.15;
        QTest::newRow("nokta ondalık") << 3000.0 << QStringList{"3100.5"} << "100,50" << 3100.5 << 100.5;
        QTest::newRow("binlikli") << 3000.0 << QStringList{"3.100,5"} << "100,50" << 3100.5 << 100.5;
        QTest::newRow("50 sonra silindi") << 10.0 << QStringList{"50", ""} << "0,00" << 50.0 << 40.0;
        QTest::newRow("sıfır") << 10.0 << QStringList{"0"} << "0,00" << 0.0 << 0.0;
        QTest::newRow("eksi") << 10.0 << QStringList{"-5"} << "0,00" << 0.0 << 0.0;
    }

    void change()
    {
        QFETCH(double, toplam);
        QFETCH(QStringList, girisler);
        QFETCH(QString, ekran);
        QFETCH(double, tahsilat);
        QFETCH(double, paraUstu);

        TParaUstuForm f(toplam);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Tahsilat"));
        // The large label shows the total in the same Turkish amount format as
        // TurkishNumber::amount.
        QCOMPARE(f.AdvSmoothLedLabel1->text(), TurkishNumber::amount(toplam));
        for (const QString& g : girisler)
            yaz(f.cxCurrencyEdit1, g);
        QCOMPARE(f.AdvSmoothLedLabel2->text(), ekran);
        QCOMPARE(f.tahsilat(), tahsilat);
        // A tolerance is used because 20,5 - 12,35 = 8,15 is not exact in binary floating point.
        QVERIFY(qAbs(f.paraUstu() - paraUstu) < 1e-9);
        // Enter in the entry acts as "TAMAM".
        QTest::keyClick(f.cxCurrencyEdit1, Qt::Key_Return);
        // Return on the entry must accept the dialog and hide it.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!f.isVisible());
    }

    void split_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QString>("nakit");
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("veresiye");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QString>("mesaj");

        const QString esit = QStringLiteral("Ödenen Tutar Satış Tutarı ile aynı olmalıdır...");
        // 33,33 + 33,33 + 33,34 = 100 is accepted exactly. In "fazla", 30 + 10 + 70 = 110 is
        // refused just like the 90 of "eksik". In "eksi parça", -10 + 0 + 110 sums to 100 but is
        // refused for the negative part. A zero total with all parts zero is accepted.
        QTest::newRow("üçe bölünmüş 100") << 100.0 << "33,33"
                                          << "33,33"
                                          << "33,34" << true << QString();
        QTest::newRow("30/0/70") << 100.0 << "30"
                                 << "0"
                                 << "70" << true << QString();
        QTest::newRow("eksik") << 100.0 << "30"
                               << "0"
                               << "60" << false << esit;
        QTest::newRow("fazla") << 100.0 << "30"
                               << "10"
                               << "70" << false << esit;
        QTest::newRow("hepsi sıfır") << 100.0 << "0"
                                     << "0"
                                     << "0" << false << esit;
        QTest::newRow("sıfır satış") << 0.0 << "0"
                                     << "0"
                                     << "0" << true << QString();
        QTest::newRow("eksi parça") << 100.0 << "-10"
                                    << "0"
                                    << "110" << false << QStringLiteral("Tutarlar eksi olamaz..");
    }

    void split()
    {
        QFETCH(double, toplam);
        QFETCH(QString, nakit);
        QFETCH(QString, kart);
        QFETCH(QString, veresiye);
        QFETCH(bool, onay);
        QFETCH(QString, mesaj);

        MesajKaydi kayit;
        // The cash customer: an account part is not refused.
        TParcaForm f(m_dm, toplam, 0, QStringLiteral("NAKİT"));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Parçalı Tahsilat"));
        yaz(f.NakitEd, nakit);
        yaz(f.KartEd, kart);
        yaz(f.VeresiyeED, veresiye);
        QTest::mouseClick(f.TamamBtn, Qt::LeftButton);
        QCOMPARE(f.onaylandi(), onay);
        // A refused split keeps the dialog open, and an accepted one closes it.
        QCOMPARE(f.isVisible(), !onay);
        // Accepted rows expect no recorded message; for them, mesaj is the empty QString.
        QCOMPARE(kayit.sonMetin(), mesaj);
        if (!mesaj.isEmpty()) QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        if (onay) {
            // An accepted split must return exactly the parsed values of what was typed.
            QCOMPARE(f.nakit(), TurkishNumber::parse(nakit).value());
            QCOMPARE(f.kart(), TurkishNumber::parse(kart).value());
            QCOMPARE(f.veresiye(), TurkishNumber::parse(veresiye).value());
        }
    }

    // A total with more than two decimals (1,255 kg x 489,90 + 2 x 17,50 =
    // 649,8245) is paid as the cashier sees it, to the kuruş; what is stored
    // balances the debit row exactly.
    void splitToTheKurus_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QString>("nakit");
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("veresiye");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<double>("nakitKayit");
        QTest::addColumn<double>("kartKayit");
        QTest::addColumn<double>("veresiyeKayit");
        // t = 1,255 x 489,90 + 2 x 17,50 = 614,8245 + 35 = 649,8245.
        const double t = 1.255 * 489.90 + 2 * 17.50;
        // Typed to the kuruş, the cash part is stored as the full 649,8245. With "nakit ve kart",
        // cash takes the fraction: 649,8245 - 49,82 = 600,0045. When an account part is typed,
        // that part absorbs it instead: 649,8245 - 600 = 49,8245. One kuruş short, 649,81, is
        // refused.
        QTest::newRow("nakit 649,82") << t << "649,82"
                                      << "0"
                                      << "0" << true << t << 0.0 << 0.0;
        QTest::newRow("nakit 649,8245") << t << "649,8245"
                                        << "0"
                                        << "0" << true << t << 0.0 << 0.0;
        QTest::newRow("nakit noktalı 649.82") << t << "649.82"
                                              << "0"
                                              << "0" << true << t << 0.0 << 0.0;
        QTest::newRow("nakit ve kart") << t << "600"
                                       << "49,82"
                                       << "0" << true << t - 49.82 << 49.82 << 0.0;
        QTest::newRow("yalnız kart") << t << "0"
                                     << "649,82"
                                     << "0" << true << 0.0 << t << 0.0;
        QTest::newRow("veresiye kalanı alır") << t << "600"
                                              << "0"
                                              << "49,82" << true << 600.0 << 0.0 << t - 600;
        QTest::newRow("bir kuruş eksik") << t << "649,81"
                                         << "0"
                                         << "0" << false << 0.0 << 0.0 << 0.0;
    }
    void splitToTheKurus()
    {
        QFETCH(double, toplam);
        QFETCH(QString, nakit);
        QFETCH(QString, kart);
        QFETCH(QString, veresiye);
        QFETCH(bool, onay);
        QFETCH(double, nakitKayit);
        QFETCH(double, kartKayit);
        QFETCH(double, veresiyeKayit);
        MesajKaydi kayit;
        TParcaForm f(m_dm, toplam, 0, QStringLiteral("NAKİT"));
        f.show();
        yaz(f.NakitEd, nakit);
        yaz(f.KartEd, kart);
        yaz(f.VeresiyeED, veresiye);
        QTest::mouseClick(f.TamamBtn, Qt::LeftButton);
        QCOMPARE(f.onaylandi(), onay);
        if (!onay) {
            QCOMPARE(kayit.sonMetin(), QStringLiteral("Ödenen Tutar Satış Tutarı ile aynı olmalıdır..."));
            return;
        }
        // An accepted split raises no message box at all.
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(f.nakit(), nakitKayit);
        QCOMPARE(f.kart(), kartKayit);
        QCOMPARE(f.veresiye(), veresiyeKayit);
        // Debit = cash + card + account part, exactly.
        QCOMPARE(toplam - f.nakit() - f.kart(), f.veresiye());
    }

    // Enter after "Veresiye" lands on "TAMAM", and Enter there confirms.
    void splitEnterThroughToTamam()
    {
        TParcaForm f(m_dm, 100, 0, QStringLiteral("NAKİT"));
        f.show();
        // The window must be active, or the focus checks after each Return cannot pass offscreen.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        yaz(f.NakitEd, QStringLiteral("100"));
        QTest::keyClick(f.NakitEd, Qt::Key_Return);
        QVERIFY(f.KartEd->hasFocus());
        QTest::keyClick(f.KartEd, Qt::Key_Return);
        QVERIFY(f.VeresiyeED->hasFocus());
        QTest::keyClick(f.VeresiyeED, Qt::Key_Return);
        // Return on the last entry only moves focus to TAMAM; the following Return confirms.
        QVERIFY(f.TamamBtn->hasFocus());
        QTest::keyClick(f.TamamBtn, Qt::Key_Return);
        QVERIFY(f.onaylandi());
        QCOMPARE(f.nakit(), 100.0);
    }

    void splitShowsPaidAndRemaining()
    {
        TParcaForm f(m_dm, 100, 0, QStringLiteral("NAKİT"));
        f.show();
        QCOMPARE(f.SatisLbl->text(), QStringLiteral("100,00"));
        QCOMPARE(f.KalanLbl->text(), QStringLiteral("100,00"));
        yaz(f.NakitEd, QStringLiteral("30"));
        yaz(f.KartEd, QStringLiteral("1000"));
        // 30 + 1000 = 1030 paid, shown as "1.030,00", and the remaining 100 - 1030 is shown as
        // "-930,00".
        QCOMPARE(f.OdenenEd->text(), QStringLiteral("1.030,00"));
        QCOMPARE(f.KalanLbl->text(), QStringLiteral("-930,00"));
        // The paid field only displays the sum and cannot be edited.
        QVERIFY(!f.OdenenEd->isEnabled());
        // Enter moves on to the next entry.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.NakitEd->setFocus();
        QTest::keyClick(f.NakitEd, Qt::Key_Return);
        QVERIFY(f.KartEd->hasFocus());
        // Return in an entry must not close or confirm the dialog.
        QVERIFY(f.isVisible());
    }

    void splitCancelled()
    {
        TParcaForm f(m_dm, 100, 0, QStringLiteral("NAKİT"));
        f.show();
        yaz(f.NakitEd, QStringLiteral("100"));
        // Cancelling after a valid amount still leaves the split unconfirmed.
        QTest::mouseClick(f.VazgecBtn, Qt::LeftButton);
        QVERIFY(!f.onaylandi());
        QVERIFY(!f.isVisible());
    }

    void splitAccountPartChecked_data()
    {
        QTest::addColumn<QString>("karaListe");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("veresiye");
        QTest::addColumn<QList<bool>>("cevaplar");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QString>("mesaj");

        const QString kara = QStringLiteral("KARA LİSTEDEKİ CARİYE VERESİYE SATIŞ YAPILAMAZ..");
        // In the "E" rows any account part is refused with the list message, while a zero account
        // part passes. With balance 100 and account part 70, the result 170 exceeds limit 150, so
        // a question is asked and the queued answer decides. A limit of exactly 170 asks nothing,
        // so only a result above the limit triggers the question.
        QTest::newRow("kara liste") << "E" << 0.0 << 70.0 << QList<bool>{} << false << kara;
        QTest::newRow("kara liste, veresiye yok") << "E" << 0.0 << 0.0 << QList<bool>{} << true << QString();
        QTest::newRow("limit aşımı, hayır")
            << "H" << 150.0 << 70.0 << QList<bool>{false} << false << QString("risk");
        QTest::newRow("limit aşımı, evet")
            << "H" << 150.0 << 70.0 << QList<bool>{true} << true << QString("risk");
        QTest::newRow("limite eşit") << "H" << 170.0 << 70.0 << QList<bool>{} << true << QString();
    }

    void splitAccountPartChecked()
    {
        QFETCH(QString, karaListe);
        QFETCH(double, limit);
        QFETCH(double, veresiye);
        QFETCH(QList<bool>, cevaplar);
        QFETCH(bool, onay);
        QFETCH(QString, mesaj);

        // Each data row adds its own customer with code "P1" and the row's limit and list flag.
        const qint64 cari =
            cariEkle(m_dm.connection(), QStringLiteral("P1"), QStringLiteral("PARÇA"), limit, karaListe);
        // A starting balance of 100 is what makes 100 + 70 = 170 exceed the 150 limit.
        m_dm.connection().execute(QStringLiteral("UPDATE CARI SET BAKIYE=100 WHERE CARI_ID=?"), {cari});
        MesajKaydi kayit(false);
        // Answers are queued before the dialog opens and are used by the questions in order.
        for (bool c : cevaplar)
            kayit.cevapla(c);
        TParcaForm f(m_dm, 100, cari, QStringLiteral("P1"));
        f.show();
        // Cash is set to 100 minus the account part, so the parts always sum to the total and only
        // the account checks decide the outcome.
        yaz(f.NakitEd, TurkishNumber::amount(100 - veresiye));
        yaz(f.VeresiyeED, TurkishNumber::amount(veresiye));
        QTest::mouseClick(f.TamamBtn, Qt::LeftButton);
        QCOMPARE(f.onaylandi(), onay);
        if (mesaj == QStringLiteral("risk")) {
            QCOMPARE(kayit.sayi(), 1);
            const Mesaj::Kutu& k = kayit.kutular().first();
            QVERIFY(k.soru);
            // The risk question must default to No, and its title is matched exactly as ".::
            // UYARI::.".
            QVERIFY(k.varsayilanHayir);
            QCOMPARE(k.baslik, QStringLiteral(".:: UYARI::."));
            // The text reports the limit and the resulting balance 100 + 70 = 170, with lines
            // joined by \r\n.
            QCOMPARE(k.metin,
                     QStringLiteral("Müşteri Risk Limiti Aşılıyor...\r\nLimit =150\r\nİşlem Sonu Bakiye =170"
                                    "\r\n\r\nİşleme Devam Edilsin mi ?"));
        } else {
            QCOMPARE(kayit.sonMetin(), mesaj);
        }
    }

    void search()
    {
        const QDate bugun = QDate::currentDate();
        SatisKaydi k(m_dm.connection());
        auto yeni = [&](SatisKaydi::Tur tur, double tutar, const QDate& gun) {
            SatisKaydi::Satis s;
            s.tur = tur;
            s.satirlar = {satir(m_urun, 1, tutar)};
            s.genelToplam = tutar;
            s.tarih = gun;
            s.cariKodu = QStringLiteral("T1");
            return k.kaydet(s).satisId;
        };
        // Five sales go in: cash 10, purchase 20, card 30 and split 40 today, plus a purchase of
        // 50 three days earlier.
        const qint64 nakit = yeni(SatisKaydi::Tur::Nakit, 10, bugun);
        const qint64 alis = yeni(SatisKaydi::Tur::Alis, 20, bugun);
        yeni(SatisKaydi::Tur::KrediKarti, 30, bugun);
        yeni(SatisKaydi::Tur::Parca, 40, bugun);
        yeni(SatisKaydi::Tur::Alis, 50, bugun.addDays(-3));

        MesajKaydi kayit;
        TSatisBulForm f(m_dm);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Satış Bul"));
        QCOMPARE(f.BasTarihEd->text(), TurkishDate::toText(bugun));
        QCOMPARE(f.TipiCmb->currentText(), QStringLiteral("HEPSİ"));
        // Before filtering, the grid has no model or an empty one.
        QVERIFY(f.Grid->model() == nullptr || f.Grid->model()->rowCount() == 0);

        // "HEPSİ" lists card and split sales too.
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        // Four rows totalling 10 + 20 + 30 + 40 = 100; the earlier purchase falls outside the
        // default dates.
        QCOMPARE(f.Grid->model()->rowCount(), 4);
        QCOMPARE(f.ToplamLbl->text(), QStringLiteral(" 100,00"));
        const QAbstractItemModel* m = f.Grid->model();
        QStringList gorunen;
        // Visual positions are mapped to logical columns and hidden columns are skipped, so the
        // list gives the headers in on-screen order.
        for (int c = 0; c < m->columnCount(); ++c) {
            const int mantiksal = f.Grid->horizontalHeader()->logicalIndex(c);
            if (!f.Grid->isColumnHidden(mantiksal))
                gorunen << m->headerData(mantiksal, Qt::Horizontal).toString();
        }
        QCOMPARE(gorunen,
                 (QStringList{"TARİH", "CARİ KODU", "CARİ ADI", "TOPLAM", "AÇIKLAMA", "SATIŞ AÇIKLAMASI"}));
        // The kind of a split sale is not cut.
        const int aciklama = f.satislar()->sutunu(QStringLiteral("ACIKLAMA"));
        // The description column must be at least as wide as its longest kind text plus an 8-pixel
        // margin.
        QVERIFY2(f.Grid->columnWidth(aciklama) >=
                     f.Grid->fontMetrics().horizontalAdvance(QStringLiteral("PARÇA TAHSİLATLI SATIŞ")) + 8,
                 qPrintable(QString::number(f.Grid->columnWidth(aciklama))));

        f.TipiCmb->setCurrentText(QStringLiteral("ÜRÜN ALIŞ"));
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        // Only today's purchase of 20 matches "ÜRÜN ALIŞ".
        QCOMPARE(f.Grid->model()->rowCount(), 1);

        // One date emptied: only the kind filters.
        f.BitTarihEd->clear();
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        // Both purchases, 20 today and 50 three days ago, are listed even though the start date is
        // still today.
        QCOMPARE(f.Grid->model()->rowCount(), 2);

        f.BitTarihEd->setText(QStringLiteral("31.02.2024"));
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        // An impossible date raises a warning and leaves the previous two rows in the grid.
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Lütfen geçerli bir tarih")));
        QCOMPARE(f.Grid->model()->rowCount(), 2);

        f.BitTarihEd->setText(TurkishDate::toText(bugun));
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        // With the dates back to today and the purchase kind still chosen, the single row is the
        // purchase of 20.
        f.Grid->selectRow(0);
        QTest::mouseClick(f.SecBtn, Qt::LeftButton);
        // The chosen id is returned as text, and picking closes the form.
        QCOMPARE(f.secilenId(), QString::number(alis));
        QVERIFY(!f.isVisible());
        // Closing the form leaves the data module's sale table inactive.
        QVERIFY(!m_dm.SatTB->isActive());
        Q_UNUSED(nakit);
    }

    void searchCloseAndEmptyChoice()
    {
        TSatisBulForm f(m_dm);
        f.show();
        // Nothing listed yet: "SEÇ - KAPAT" does nothing.
        QTest::mouseClick(f.SecBtn, Qt::LeftButton);
        // With no list shown, "SEÇ - KAPAT" leaves the form open.
        QVERIFY(f.isVisible());
        // A day with no sales gives an empty list; picking from it also does nothing.
        f.BasTarihEd->setText(QStringLiteral("01.01.1990"));
        f.BitTarihEd->setText(QStringLiteral("01.01.1990"));
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        QCOMPARE(f.Grid->model()->rowCount(), 0);
        QTest::mouseClick(f.SecBtn, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QTest::mouseClick(f.KapatBtn, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        // Closing without a pick leaves the chosen id empty.
        QVERIFY(f.secilenId().isEmpty());
        QVERIFY(!m_dm.SatTB->isActive());
    }

    // Enter on the list picks the sale, as "SEÇ - KAPAT" does.
    void searchEnterPicks()
    {
        SatisKaydi k(m_dm.connection());
        SatisKaydi::Satis s;
        s.satirlar = {satir(m_urun, 1, 7)};
        s.genelToplam = 7;
        const qint64 id = k.kaydet(s).satisId;
        TSatisBulForm f(m_dm);
        f.show();
        QTest::mouseClick(f.SuzBtn, Qt::LeftButton);
        const QAbstractItemModel* m = f.Grid->model();
        int satir = -1;
        // Sales from earlier slots share the database, so the row is found by its SATIS_ID rather
        // than by position.
        for (int r = 0; r < m->rowCount(); ++r)
            if (f.satislar()->deger(r, QStringLiteral("SATIS_ID")).toLongLong() == id) satir = r;
        QVERIFY(satir >= 0);
        f.Grid->selectRow(satir);
        // Return on the grid picks the selected row and closes the form, like the button.
        QTest::keyClick(f.Grid, Qt::Key_Return);
        QCOMPARE(f.secilenId(), QString::number(id));
        QVERIFY(!f.isVisible());
    }

    // The change screen and the split dialog keep their place and size in
    // Formlar.ini under their own sections.
    void dialogsKeepTheirLayout()
    {
        {
            TParaUstuForm f(10);
            f.show();
            // The size is changed before closing, so closing has a changed layout to store.
            f.resize(f.width() + 40, f.height() + 20);
            f.close();
        }
        {
            // Each form is destroyed at the end of its own block, before the store is read.
            TParcaForm f(m_dm, 10, 0, QStringLiteral("NAKİT"));
            f.show();
            f.close();
        }
        const FormLayoutStore store;
        // The store must find an entry under each section name, spelled exactly as written here.
        QVERIFY(store.read(QStringLiteral("PAra ÜStü")));
        QVERIFY(store.read(QStringLiteral("PArçalı Tahsilat")));
    }
};

QTEST_MAIN(TstOdemeFormlari)
#include "tst_odemeformlari.moc"
