// The customer screens through real widgets on a real embedded database:
// the list with its search, card, collections and payments, movements and
// statement, maintenance window and balance report; and the main window's
// hand-over of a picked customer to the sale.
#include "CariTestVerisi.h"
#include "TestHome.h"
#include "accounts/BakimUnit.h"
#include "accounts/CRHarUnit.h"
#include "accounts/CRKartUnit.h"
#include "accounts/CariBakiyeUnit.h"
#include "accounts/CariRaporlari.h"
#include "accounts/CariUnit.h"
#include "accounts/OdemeUnit.h"
#include "data/SayfaliModel.h"
#include "accounts/TahsilatUnit.h"
#include "app/AnaUnit.h"
#include "core/AppPaths.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/RaporAkisi.h"
#include "print/RaporCikti.h"
#include "print/RaporOnizleme.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"
#include "ui/Yetki.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

// Types text key by key, as a keyboard would (QTest::keyClicks cannot send
// letters outside Latin-1 such as ş and ı).
void yaz(QWidget* w, const QString& metin)
{
    // Each character goes as its own key click, with the key code unknown and the character as
    // text, so the widget takes it as typed input.
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// With MELTANA_EKRAN set to a folder, the screens are saved there as PNG
// pictures for a person to look at.
void ekran(QWidget* w, const QString& ad)
{
    const QString klasor = qEnvironmentVariable("MELTANA_EKRAN");
    // Without the variable nothing is grabbed, so normal runs write no pictures.
    if (klasor.isEmpty()) return;
    // Pending layout and paint events are run first so the grab shows the finished screen.
    QApplication::processEvents();
    w->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

} // namespace

// Every test function shares one database and one data module. init clears customers, movements
// and sales before each test, keeping CARI_ID 0, and logs in as the administrator again.
class TstCariForm : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Opened once in initTestCase on the test home's embedded database; every screen and helper
    // goes through its connection.
    TDM m_dm;
    // The rights of the logged-in cashier: the administrator, or cashier 5
    // without any right (kasiyerOl). Both read the one shared YetkiTB.
    std::unique_ptr<Yetki> m_yetki;
    // The list writes the customer chosen by Seç/Kapat here; secKapatVeKapat checks that opening a
    // list clears it.
    SecilenCari m_secilen;
    // What a dialog opened from a screen does; each returns its result.
    std::function<int(QDialog*)> m_diyalog;
    // Class names of the dialogs handed to a list's modal runner, in order; refused actions are
    // checked to leave it empty.
    QStringList m_acilan;

    // A fresh helper per call, bound by reference to the data module's connection.
    CariTestVerisi v() { return CariTestVerisi{m_dm.connection()}; }

    // Cashier 5 is inserted in initTestCase with YONETICI and every checked right "H", so izinli
    // refuses them all.
    void kasiyerOl() { m_yetki->yukle(QStringLiteral("5")); }

    // `adet` movements of a customer over the last days, every fifth a sale
    // on account with two lines, written in one statement.
    void hareketler(qint64 cari, int adet)
    {
        m_dm.connection().execute(
            QStringLiteral(
                "EXECUTE BLOCK (C BIGINT = ?, N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE S BIGINT; "
                "DECLARE T DATE; BEGIN WHILE (I <= N) DO BEGIN "
                "T = DATEADD(-MOD(N - I, 300) DAY TO CURRENT_DATE); S = NULL; "
                "IF (MOD(I, 5) = 0) THEN BEGIN S = GEN_ID(GEN_SATIS_ID, 1); "
                "INSERT INTO SATIS (SATIS_ID, CARI_ID, TARIH, GENEL_TOPLAM, TIPI) VALUES (:S, :C, :T, 36, "
                "'V'); "
                "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, SAT_FIYAT, "
                "GENEL_TOPLAM, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), :S, 'ÇAY 1 KG', 'C', "
                "2, "
                "12, 24, '8690000000017', :T); "
                "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, SAT_FIYAT, "
                "GENEL_TOPLAM, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), :S, 'ŞEKER 5 KG', 'C', "
                "1, 12, 12, '8690000000024', :T); END "
                "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, "
                "SATIS_ID, "
                "TURU) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), :C, IIF(MOD(:I, 3) = 1, 'ALACAK', 'BORÇ'), "
                "IIF(:S IS NULL, 'TAHSİLAT', 'VERESİYE SATIŞ'), IIF(MOD(:I, 3) = 1, 0, 36), "
                "IIF(MOD(:I, 3) = 1, 20.5, 0), :T, :S, 'V'); I = I + 1; END END"),
            {cari, adet});
    }

    std::unique_ptr<TCariForm> liste()
    {
        // Each list gets the shared rights and selection. Dialogs it would run go to this runner,
        // which records the class name and returns m_diyalog's result, or Rejected when no handler
        // is set.
        auto f = std::make_unique<TCariForm>(m_dm, *m_yetki, m_secilen);
        f->setModalRunner([this](QDialog* d) {
            m_acilan << QString::fromLatin1(d->metaObject()->className());
            return m_diyalog ? m_diyalog(d) : int(QDialog::Rejected);
        });
        f->show();
        return f;
    }
    // Puts the list's current row on a customer code.
    static void sec(TCariForm& f, const QString& kod)
    {
        // Only the rows the model holds now are searched, so a code hidden by the search box fails
        // the test.
        for (int r = 0; r < f.liste()->rowCount(); ++r)
            if (f.liste()->deger(r, QStringLiteral("CARI_KODU")).toString() == kod) {
                f.setMevcutSatir(r);
                return;
            }
        // QFAIL returns from this helper only; the calling test goes on but is already marked
        // failed.
        QFAIL("kod yok");
    }

    // A statement's PDF: one page, the title first, every movement and its
    // sale lines, the totals last.
    void rulodanOku(const QString& pdf, int adet, qint64 id)
    {
        QProcess info;
        // pdfinfo and pdftotext must be on the PATH.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString bilgi = QString::fromUtf8(info.readAllStandardOutput());
        // "Pages: 1" proves the whole roll came out as one page, however long it is.
        QVERIFY2(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(bilgi));
        QProcess metin;
        metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(metin.waitForFinished(120000));
        QStringList satirlar;
        for (const QString& s : QString::fromUtf8(metin.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!s.trimmed().isEmpty() && s.trimmed() != QStringLiteral("\f")) satirlar << s.trimmed();
        QVERIFY(!satirlar.isEmpty());
        QVERIFY(satirlar.first().contains(QStringLiteral("CARİ HAREKET LİSTESİ")));
        const QRegularExpression tarihli(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}\\s"));
        // Each movement is one line starting with a dd.mm.yyyy date; sale lines and totals do not
        // start that way, so the count equals adet.
        QCOMPARE(satirlar.filter(tarihli).size(), adet);
        // Every fifth movement is a sale with one ÇAY 1 KG line; 400 movements give 80.
        QCOMPARE(satirlar.filter(QStringLiteral("ÇAY 1 KG")).size(), adet / 5);
        // The totals close the roll.
        const double bakiye = CariTestVerisi{m_dm.connection()}.bakiye(id);
        QVERIFY2(satirlar.last().startsWith(QStringLiteral("Bakiye :")), qPrintable(satirlar.last()));
        QVERIFY2(satirlar.last().endsWith(TurkishNumber::amount(bakiye)), qPrintable(satirlar.last()));
        // The debit total is third from the end, two lines above the balance.
        QVERIFY(satirlar[satirlar.size() - 3].startsWith(QStringLiteral("Borç :")));
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        // The templates are installed under the test home, so Rapor::yukle finds CREkstra and
        // CrBakiye there.
        AppPaths::installShippedTemplates();
        m_dm.openDatabase(m_home.params());
        // Cashier 5 is no administrator and has "H" on every right that the customer screens
        // check; kasiyerOl uses it.
        m_dm.connection().execute(
            QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE, YONETICI, "
                           "CARI_KART_DUZELT, CARI_KART_SIL, "
                           "CARI_HAREKET_DUZELT, CARI_HAREKET_SIL, TAHSILAT, ODEME, RAPORLAR) "
                           "VALUES (5, 'KASİYER', 'x', 'H', 'H', 'H', 'H', 'H', 'H', 'H', 'H')"));
        // Made after openDatabase, since Yetki reads the data module's YetkiTB.
        m_yetki = std::make_unique<Yetki>(m_dm);
    }
    void init()
    {
        // Every test starts with no dialog handler and as the administrator, whatever the test
        // before it left.
        m_diyalog = {};
        m_acilan.clear();
        m_yetki->yukle(QStringLiteral("0"));
        auto& c = m_dm.connection();
        // Rows that name a sale or a customer are deleted before the sales and customers
        // themselves.
        c.execute(QStringLiteral("DELETE FROM CARI_HAREKET"));
        c.execute(QStringLiteral("DELETE FROM STOK_HAREKET"));
        c.execute(QStringLiteral("DELETE FROM SATIS"));
        // CARI_ID 0 is kept, since nakitCariKorunur and the list counts rely on it.
        c.execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID<>0"));
    }

    void listeAramaVeAdet()
    {
        v().cari(QStringLiteral("A1"), QStringLiteral("İNCİ"), QStringLiteral("E"));
        v().cari(QStringLiteral("A2"), QStringLiteral("IŞIK"));
        v().borc(v().cari(QStringLiteral("B1"), QStringLiteral("İPEK")), 1234.5);
        auto f = liste();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cari İşlemleri"));
        QCOMPARE(f->AdetLbl->text(), QStringLiteral("Cari Adedi : 4"));
        ekran(f.get(), QStringLiteral("cari_listesi"));
        yaz(f->cxTextEdit2, QStringLiteral("i"));
        QCOMPARE(f->AdetLbl->text(), QStringLiteral("Cari Adedi : 2"));
        // Typing "i" leaves İNCİ and İPEK in that order. Column 0 shows İNCİ's blacklist tick, and
        // İPEK's 1234.5 debt appears in Turkish format.
        QCOMPARE(f->liste()->data(f->liste()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(f->liste()->data(f->liste()->index(1, 3)).toString(), QStringLiteral("1.234,50"));
        QCOMPARE(f->liste()->data(f->liste()->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Down in the search box moves the grid.
        QCOMPARE(f->mevcutSatir(), 0);
        QTest::keyClick(f->cxTextEdit2, Qt::Key_Down);
        // Down moved the current row from İNCİ to İPEK.
        QCOMPARE(f->alan(QStringLiteral("CARI_ADI")).toString(), QStringLiteral("İPEK"));
        f->cxTextEdit2->clear();
        // The code search matches from the start: "a" finds A1 and A2 only, and NAKİT, which holds
        // an A inside, is not counted.
        yaz(f->cxTextEdit1, QStringLiteral("a"));
        QCOMPARE(f->AdetLbl->text(), QStringLiteral("Cari Adedi : 2"));
    }

    void nakitCariKorunur_data()
    {
        // eylem indexes the test's action array: 0 edit, 1 delete, 2 collection, 3 payment.
        QTest::addColumn<int>("eylem");
        QTest::addColumn<QString>("metin");
        QTest::newRow("düzelt") << 0 << "Nakit Cari Kartı Düzeltilemez..";
        QTest::newRow("sil") << 1 << "NAKİT SATIŞ Carisi Silinemez..";
        QTest::newRow("tahsilat") << 2 << "NAKİT SATIŞ Carisine Tahsilat İşlenemez..";
        QTest::newRow("ödeme") << 3 << "NAKİT SATIŞ Carisine Ödeme İşlenemez..";
    }
    void nakitCariKorunur()
    {
        QFETCH(int, eylem);
        QFETCH(QString, metin);
        // kayit collects the texts and titles of message boxes shown while it lives, which the
        // checks below read.
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("NAKİT"));
        const std::function<void()> eylemler[] = {[&] { f->duzelt(); }, [&] { f->sil(); },
                                                  [&] { f->tahsilat(); }, [&] { f->odeme(); }};
        // Even as the administrator, exactly one warning appears and no dialog opens for the cash
        // customer.
        eylemler[eylem]();
        QCOMPARE(kayit.sonMetin(), metin);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(kayit.sayi(), 1);
        QVERIFY(m_acilan.isEmpty());
        // The cash customer's row survives the delete attempt.
        QVERIFY(m_dm.connection().query(QStringLiteral("SELECT 1 FROM CARI WHERE CARI_ID=0")).rows.size() ==
                1);
    }

    void yetkisizEylemler_data()
    {
        QTest::addColumn<int>("eylem");
        QTest::addColumn<QString>("metin");
        QTest::newRow("düzelt") << 0 << "Cari Kartı Düzeltmeye Yetkiniz Bulunmamaktadır..";
        QTest::newRow("sil") << 1 << "Cari Kartı Silmeye Yetkiniz Bulunmamaktadır..";
        QTest::newRow("tahsilat") << 2 << "Tahsilat Yapmaya Yetkiniz Bulunmamaktadır..";
        QTest::newRow("ödeme") << 3 << "Ödeme Yapmaya Yetkiniz Bulunmamaktadır..";
    }
    void yetkisizEylemler()
    {
        QFETCH(int, eylem);
        QFETCH(QString, metin);
        v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        MesajKaydi kayit;
        // Switched to cashier 5 before the list is built, so the list works with the refusing
        // rights.
        kasiyerOl();
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        const std::function<void()> eylemler[] = {[&] { f->duzelt(); }, [&] { f->sil(); },
                                                  [&] { f->tahsilat(); }, [&] { f->odeme(); }};
        eylemler[eylem]();
        QCOMPARE(kayit.sonMetin(), metin);
        // ".:: ! ::." is the rights refusal title, unlike the ".:: UYARI ::." of the cash-customer
        // guard.
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QVERIFY(m_acilan.isEmpty());
    }

    void hareketliCariSilinmez()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        // A movement of zero still counts as a movement for the delete guard.
        v().hareket(id, QStringLiteral("BORÇ"), 0, 0);
        v().cari(QStringLiteral("K2"), QStringLiteral("LALE"));
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        f->sil();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Hareketi olan cari silinemez.."));
        sec(*f, QStringLiteral("K2"));
        // cevapla(false) answers the next question No, so the count stays 3: K1, K2 and CARI_ID 0.
        kayit.cevapla(false);
        f->sil();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Cari Kartını silmek istediğinizden emin misiniz ?"));
        QCOMPARE(f->liste()->sayim(), 3);
        kayit.cevapla(true);
        // F3 on the grid deletes; answered Yes, K2 goes and 2 rows remain.
        QTest::keyClick(f->Grid, Qt::Key_F3);
        QCOMPARE(f->liste()->sayim(), 2);
        QCOMPARE(f->AdetLbl->text(), QStringLiteral("Cari Adedi : 2"));
    }

    void bosListedeSilHicbirSeyYapmaz()
    {
        MesajKaydi kayit;
        auto f = liste();
        // A name that no customer has empties the list.
        yaz(f->cxTextEdit2, QStringLiteral("YOK"));
        QCOMPARE(f->liste()->rowCount(), 0);
        f->sil();
        f->duzelt();
        f->tahsilat();
        f->secKapat();
        // No message and no dialog: on an empty list each action returns at once, and Seç/Kapat
        // picks nothing.
        QCOMPARE(kayit.sayi(), 0);
        QVERIFY(m_acilan.isEmpty());
        QVERIFY(!m_secilen.secildi());
    }

    void yeniKartVeDenetimleri()
    {
        v().cari(QStringLiteral("ŞEN"), QStringLiteral("ŞENOL"));
        MesajKaydi kayit;
        auto f = liste();
        QStringList mesajlar;
        // Runs inside the card opened by F1. It tries an empty code, then a code without a name,
        // then a duplicate code, and finally a new code with a risk limit, which saves.
        m_diyalog = [&](QDialog* d) {
            auto* k = qobject_cast<TCrKartForm*>(d);
            k->show();
            ekran(k, QStringLiteral("cari_karti"));
            k->tamam();
            mesajlar << kayit.sonMetin();
            // Lowercase şen clashes with ŞEN, so the code is upper-cased the Turkish way before
            // the duplicate check.
            yaz(k->KoduEd, QStringLiteral("şen"));
            k->tamam();
            mesajlar << kayit.sonMetin();
            yaz(k->AdiEd, QStringLiteral("Zeynep O'Hara"));
            k->tamam();
            mesajlar << kayit.sonMetin();
            k->KoduEd->clear();
            yaz(k->KoduEd, QStringLiteral("zey"));
            // The risk limit is typed in Turkish format, 1.500,00, and is stored as 1500 below.
            k->RiskEd->setText(QStringLiteral("1.500,00"));
            return k->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        // F1 in the search box opens a new card.
        QTest::keyClick(f->cxTextEdit2, Qt::Key_F1);
        QCOMPARE(mesajlar,
                 (QStringList{"Lütfen Cari Kodunu Giriniz..", "Lütfen Cari Adını Giriniz..",
                              "Bu Cari Kodu daha önce aşağıdaki caride kullanılmış..\nCari Adı :'ŞENOL'"}));
        // The two missing-field refusals carry a different title from the duplicate-code warning.
        QCOMPARE(kayit.kutular()[0].baslik, QStringLiteral("! ! !  U Y A R I  ! ! !"));
        QCOMPARE(kayit.kutular()[2].baslik, QStringLiteral(".:: UYARI ::."));
        // After saving, the list's current row is the new card, with its code stored as ZEY.
        QCOMPARE(f->alan(QStringLiteral("CARI_KODU")).toString(), QStringLiteral("ZEY"));
        QCOMPARE(f->alan(QStringLiteral("CARI_ADI")).toString(), QStringLiteral("Zeynep O'Hara"));
        const db::ResultSet rs = m_dm.connection().query(QStringLiteral(
            "SELECT RISK_LIMITI, BORC, ALACAK, BAKIYE, KARA_LISTE FROM CARI WHERE CARI_KODU='ZEY'"));
        // A new card starts with zero totals and is not blacklisted.
        QCOMPARE(rs.rows[0], (QVector<QVariant>{1500.0, 0.0, 0.0, 0.0, QStringLiteral("H")}));
    }

    void kartDuzeltmeKendiKodunuKabulEder()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        v().borc(id, 80);
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        m_diyalog = [&](QDialog* d) {
            auto* k = qobject_cast<TCrKartForm*>(d);
            // QCOMPARE and QVERIFY expand to a bare return, which the int-returning handler cannot
            // hold, so they run in a lambda called on the spot.
            [&] {
                QCOMPARE(k->BakiyeEd->text(), QStringLiteral("80,00"));
                QVERIFY(!k->BakiyeEd->isEnabled());
            }();
            // A sale on the account written while the card is open.
            v().borc(id, 20);
            k->KaraListeCb->setChecked(true);
            // Saving the card must keep the total written meanwhile: 80 + 20 gives the 100 checked
            // below, with no message.
            return k->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        QTest::keyClick(f->Grid, Qt::Key_F4);
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(f->alan(QStringLiteral("BAKIYE")).toDouble(), 100.0);
        QCOMPARE(f->alan(QStringLiteral("KARA_LISTE")).toString(), QStringLiteral("E"));
    }

    void tahsilatVeOdemeDiyaloglari_data()
    {
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<bool>("kart");
        QTest::addColumn<double>("sonra");
        // sonra is the balance afterwards: 120 − 50 = 70, 120 − 20.5 = 99.5, and −200 + 30 = −170.
        QTest::newRow("tahsilat 50 / 120") << true << 120.0 << 0.0 << "50" << false << 70.0;
        QTest::newRow("kartla tahsilat") << true << 120.0 << 0.0 << "20,5" << true << 99.5;
        QTest::newRow("ödeme 30 / -200") << false << 0.0 << 200.0 << "30" << false << -170.0;
    }
    void tahsilatVeOdemeDiyaloglari()
    {
        QFETCH(bool, tahsilat);
        QFETCH(double, borc);
        QFETCH(double, alacak);
        QFETCH(QString, tutar);
        QFETCH(bool, kart);
        QFETCH(double, sonra);
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        if (borc) v().borc(id, borc);
        if (alacak) v().alacak(id, alacak);
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        const QDate dun = QDate::currentDate().addDays(-1);
        m_diyalog = [&](QDialog* d) {
            auto* h = qobject_cast<CariHareketDiyalogu*>(d);
            h->show();
            ekran(h, tahsilat ? QStringLiteral("tahsilat") : QStringLiteral("odeme"));
            h->tamam(); // no amount yet
            h->TutarEd->setText(tutar);
            h->TarihEd->setDate(dun);
            // Card or cash decides TURU, checked below as K or N.
            h->KartRb->setChecked(kart);
            return h->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        tahsilat ? f->TahsilatBtn->click() : f->OdemeBtn->click();
        // Exactly one dialog opened, its class depending on the button clicked.
        QCOMPARE(m_acilan,
                 QStringList{tahsilat ? QStringLiteral("TTahsilatForm") : QStringLiteral("TOdemeForm")});
        // The only message is the refusal of the first, empty tamam; the second tamam saved
        // without a word.
        QCOMPARE(kayit.metinler(), QStringList{tahsilat ? QStringLiteral("Lütfen Tahsilat Tutarını Giriniz..")
                                                        : QStringLiteral("Lütfen Ödeme Tutarını Giriniz..")});
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(f->alan(QStringLiteral("BAKIYE")).toDouble(), sonra);
        const db::ResultSet rs = m_dm.connection().query(
            QStringLiteral("SELECT TURU, TARIH FROM CARI_HAREKET WHERE CARI_ID=? AND ACIKLAMA=?"),
            {id, tahsilat ? QStringLiteral("TAHSİLAT") : QStringLiteral("ÖDEME")});
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.first(QStringLiteral("TURU")).toString(),
                 kart ? QStringLiteral("K") : QStringLiteral("N"));
        // The entered date, yesterday, is stored, not today's.
        QCOMPARE(rs.first(QStringLiteral("TARIH")).toDate(), dun);
    }

    // A long customer name shows from its start in the card and in the
    // collection/payment dialogs, and each dialog fits a 1024x768 screen.
    void uzunAdBasindanGorunur()
    {
        const QString ad = QStringLiteral(
            "ÇAĞLAYANGİL ŞEHZADEOĞLU GÜLSÜM ÖZTÜRKMENOĞLU İNŞAAT GIDA SAN. VE TİC. LTD. ŞTİ.");
        const qint64 id = v().cari(QStringLiteral("K1"), ad);
        auto& c = m_dm.connection();
        // The card is read from the database, and only the first address line is changed in
        // memory; nothing is saved.
        CariIslemleri::Kart kart = *CariIslemleri::kartOku(c, id);
        kart.adres1 = QStringLiteral("ATATÜRK MAHALLESİ CUMHURİYET CADDESİ NO: 117/4 DAİRE 12 KAT 3");
        CariIslemleri::Hareket t = CariIslemleri::yeniTahsilat(id);
        t.alacak = 117980;
        CariIslemleri::Hareket o = CariIslemleri::yeniOdeme(id);
        o.borc = 117980;
        // The dialogs are built directly on the connection, with no list and no modal runner.
        TCrKartForm kf(c, kart);
        TTahsilatForm tf(c, QStringLiteral("K1"), ad, t);
        TOdemeForm of(c, QStringLiteral("K1"), ad, o);
        const QList<std::pair<QDialog*, QList<QLineEdit*>>> pencereler{
            {&kf, {kf.AdiEd, kf.Adres1Ed}}, {&tf, {tf.AdiEd}}, {&of, {of.AdiEd}}};
        for (const auto& [d, alanlar] : pencereler) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QVERIFY2(d->width() <= 1024 && d->height() <= 768, d->metaObject()->className());
            for (QLineEdit* e : alanlar) {
                // This precondition makes the text wider than the field; without it, the checks
                // below would prove nothing.
                QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) > e->width()); // it does not fit
                QCOMPARE(e->cursorPosition(), 0);
                QVERIFY(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < e->width() / 4); // start in view
            }
            d->close();
        }
    }

    // "Vazgeç" writes nothing but the row is read again: a sale written on
    // another till meanwhile shows.
    void vazgecYazmazAmaSatiriYeniler()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        m_diyalog = [&](QDialog* d) {
            qobject_cast<CariHareketDiyalogu*>(d)->TutarEd->setText(QStringLiteral("10"));
            // The sale is written while the dialog is open, as another till would do.
            v().satis(id, 12);
            return int(QDialog::Rejected);
        };
        f->tahsilat();
        // The balance shows the sale's 12 although the dialog was cancelled, so the row was read
        // again.
        QCOMPARE(f->alan(QStringLiteral("BAKIYE")).toDouble(), 12.0);
        // One movement, the sale's; the 10 typed in the dialog was not stored.
        QCOMPARE(
            m_dm.connection().query(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")).rows[0][0].toInt(),
            1);
    }

    void baskaKasadaSilinenCari()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        m_diyalog = [&](QDialog* d) {
            auto* h = qobject_cast<CariHareketDiyalogu*>(d);
            h->TutarEd->setText(QStringLiteral("10"));
            // The row is deleted after the dialog opened and before tamam, as another till would
            // do meanwhile.
            m_dm.connection().execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID=?"), {id});
            return h->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        f->tahsilat();
        QVERIFY(kayit.metinler().contains(QStringLiteral("Bu cari kartı başka bir kasada silinmiş..")));
        QCOMPARE(
            m_dm.connection().query(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")).rows[0][0].toInt(),
            0);
        // Only CARI_ID 0 remains; the deleted customer left the list.
        QCOMPARE(f->liste()->sayim(), 1);
    }

    // The till that deletes a customer is not told that another till
    // deleted it; a collection on a customer another till deleted says so once.
    void silinenCariBirKezBildirilir()
    {
        v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        const qint64 id2 = v().cari(QStringLiteral("K2"), QStringLiteral("LALE"));
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        kayit.cevapla(true);
        QTest::keyClick(f->Grid, Qt::Key_F3);
        // Only the confirmation appears; the till's own delete raises no "deleted on another till"
        // message.
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Cari Kartını silmek istediğinizden emin misiniz ?")});
        QCOMPARE(m_dm.connection().query(QStringLiteral("SELECT 1 FROM CARI WHERE CARI_KODU='K1'")).rows.size(), 0);

        // temizle empties the record, so each part of the test counts its own messages.
        kayit.temizle();
        sec(*f, QStringLiteral("K2"));
        m_diyalog = [&](QDialog* d) {
            auto* h = qobject_cast<CariHareketDiyalogu*>(d);
            h->TutarEd->setText(QStringLiteral("10"));
            m_dm.connection().execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID=?"), {id2});
            return h->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        f->TahsilatBtn->click();
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Bu cari kartı başka bir kasada silinmiş..")});
        // satirBul gives -1 once the row has left the list.
        QCOMPARE(f->liste()->satirBul(id2), -1);

        // The same for a card being edited.
        const qint64 id3 = v().cari(QStringLiteral("K3"), QStringLiteral("NUR"));
        // The list is read again so the new K3 can be picked.
        f->liste()->yenile();
        sec(*f, QStringLiteral("K3"));
        kayit.temizle();
        m_diyalog = [&](QDialog* d) {
            auto* k = qobject_cast<TCrKartForm*>(d);
            k->AdiEd->setText(QStringLiteral("NUR TAŞ"));
            m_dm.connection().execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID=?"), {id3});
            return k->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        QTest::keyClick(f->Grid, Qt::Key_F4);
        QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Bu cari kartı başka bir kasada silinmiş..")});
    }

    // An amount is taken to the kuruş as the window shows it: "10,005" is
    // shown as 10,01 on leaving the field, checked and stored as 10,01; an
    // amount below half a kuruş is no amount.
    void tutarKurusaYuvarlanir_data()
    {
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QString>("saklanan");
        // saklanan is the stored column cast to text with four decimals; an empty value means no
        // row may be written.
        QTest::newRow("tahsilat 10,005") << true << "10,005" << "10,01" << "10.0100";
        QTest::newRow("ödeme 10,005") << false << "10,005" << "10,01" << "10.0100";
        QTest::newRow("tahsilat 2,3449") << true << "2,3449" << "2,34" << "2.3400";
        QTest::newRow("ödeme 1.234,565") << false << "1.234,565" << "1.234,57" << "1234.5700";
        // 0,004 rounds to 0,00, so it counts as no amount and is refused.
        QTest::newRow("yarım kuruştan az") << true << "0,004" << "0,00" << "";
    }
    void tutarKurusaYuvarlanir()
    {
        QFETCH(bool, tahsilat);
        QFETCH(QString, yazilan);
        QFETCH(QString, gorunen);
        QFETCH(QString, saklanan);
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        MesajKaydi kayit;
        auto f = liste();
        sec(*f, QStringLiteral("K1"));
        QString gosterilen;
        m_diyalog = [&](QDialog* d) {
            auto* h = qobject_cast<CariHareketDiyalogu*>(d);
            h->show();
            // The window is made active and the field given focus, so that Return moves the focus
            // and the field's leave formatting runs.
            QApplication::setActiveWindow(h);
            h->TutarEd->setFocus();
            h->TutarEd->selectAll();
            yaz(h->TutarEd, yazilan);
            QTest::keyClick(h->TutarEd, Qt::Key_Return); // on to the description
            // Read after the field lost focus, so this is the rounded text on show.
            gosterilen = h->TutarEd->text();
            return h->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        tahsilat ? f->TahsilatBtn->click() : f->OdemeBtn->click();
        QCOMPARE(gosterilen, gorunen);
        // Casting to VARCHAR shows the stored decimal exactly instead of as a double.
        const db::ResultSet rs = m_dm.connection().query(
            QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM CARI_HAREKET WHERE CARI_ID=?")
                .arg(tahsilat ? QStringLiteral("ALACAK") : QStringLiteral("BORC")),
            {id});
        if (saklanan.isEmpty()) {
            QCOMPARE(rs.rows.size(), 0);
            // The empty-amount text names Tahsilat, since the only empty row is a collection.
            QCOMPARE(kayit.metinler(), QStringList{QStringLiteral("Lütfen Tahsilat Tutarını Giriniz..")});
            return;
        }
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toString(), saklanan);
        QCOMPARE(kayit.sayi(), 0);
        // A collection lowers the balance and a payment raises it; a 10,01 collection gives
        // −10.01.
        QCOMPARE(f->alan(QStringLiteral("BAKIYE")).toDouble(), (tahsilat ? -1 : 1) * saklanan.toDouble());
    }

    // Enter on the card moves to the next field everywhere, the "Kara Liste"
    // tick box included; it never saves and closes the card.
    void kartEnterSonrakiAlana()
    {
        MesajKaydi kayit;
        // A card for a new customer built directly, outside any list.
        TCrKartForm k(m_dm.connection(), CariIslemleri::yeniKart(m_dm.connection()));
        k.show();
        QApplication::setActiveWindow(&k);
        QVERIFY(QTest::qWaitForWindowActive(&k));
        k.KoduEd->setFocus();
        yaz(k.KoduEd, QStringLiteral("k9"));
        const QList<QWidget*> sira = {k.KoduEd, k.AdiEd, k.KaraListeCb, k.Adres1Ed, k.Adres2Ed, k.IlEd,
                                      k.IlceEd, k.Tel1Ed, k.Tel2Ed, k.Cep1Ed, k.Cep2Ed, k.RiskEd};
        for (int i = 0; i + 1 < sira.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), sira[i]);
            // The tick box gets the keypad Enter and the edits get Return, so both keys are shown
            // to move on.
            QTest::keyClick(sira[i], i == 2 ? Qt::Key_Enter : Qt::Key_Return);
            QVERIFY(k.isVisible());
        }
        QCOMPARE(QApplication::focusWidget(), sira.last());
        // A result of 0 is Rejected: the card was never accepted.
        QCOMPARE(k.result(), 0);
        QCOMPARE(kayit.sayi(), 0);
        // K9 was never saved.
        QCOMPARE(m_dm.connection().query(QStringLiteral("SELECT 1 FROM CARI WHERE CARI_KODU='K9'")).rows.size(), 0);
    }

    // What the database cannot hold never reaches it: the code search takes
    // no more characters than the code column holds (its width read from the
    // database), and a character outside the Turkish code page is refused
    // with a Turkish message in the searches and on the card, changing nothing.
    void tutamayacagiMetinReddedilir()
    {
        v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        MesajKaydi kayit;
        auto f = liste();
        const int genislik = m_dm.connection().textLength(QStringLiteral("CARI"), QStringLiteral("CARI_KODU"));
        // The code column is 30 characters wide in this database.
        QCOMPARE(genislik, 30);
        QCOMPARE(f->cxTextEdit1->maxLength(), genislik);
        // The name search is capped at 100 characters.
        QCOMPARE(f->cxTextEdit2->maxLength(), 100);
        // One character over the width: the 31st K is dropped.
        yaz(f->cxTextEdit1, QString(genislik + 1, QLatin1Char('K')));
        QCOMPARE(f->cxTextEdit1->text(), QString(genislik, QLatin1Char('K')));
        // No customer has a code of 30 Ks.
        QCOMPARE(f->AdetLbl->text(), QStringLiteral("Cari Adedi : 0"));
        f->cxTextEdit1->clear();
        QCOMPARE(kayit.sayi(), 0);

        // Ω is outside WIN1254, so only the KE typed before it stays, and the list filtered by KE
        // holds KEMAL alone.
        yaz(f->cxTextEdit2, QStringLiteral("KEΩ"));
        QApplication::processEvents(); // the message follows the refused key
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("KE"));
        QCOMPARE(f->AdetLbl->text(), QStringLiteral("Cari Adedi : 1"));
        QCOMPARE(kayit.metinler().size(), 1);
        QVERIFY2(kayit.sonMetin().startsWith(
                     QStringLiteral("Yazılan metinde Türkçe kod sayfasında (WIN1254) bulunmayan karakter var: \"Ω\"")),
                 qPrintable(kayit.sonMetin()));

        // On the card; a pasted text with the character is refused whole.
        kayit.temizle();
        TCrKartForm k(m_dm.connection(), CariIslemleri::yeniKart(m_dm.connection()));
        k.show();
        QCOMPARE(k.KoduEd->maxLength(), genislik);
        k.AdiEd->setFocus();
        yaz(k.AdiEd, QStringLiteral("ÇAĞRI "));
        QApplication::clipboard()->setText(QStringLiteral("ΩMEGA"));
        // Ctrl+V pastes ΩMEGA; because of the Ω, none of the pasted text is kept.
        QTest::keyClick(k.AdiEd, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(k.AdiEd->text(), QStringLiteral("ÇAĞRI "));
        QCOMPARE(kayit.sayi(), 1);

        // The data layer refuses such a text in Turkish, whatever screen sends it.
        try {
            // я goes straight to the data layer, past every screen.
            m_dm.connection().query(QStringLiteral("SELECT 1 FROM CARI WHERE CARI_ADI=?"), {QStringLiteral("я")});
            QFAIL("kabul edildi");
        } catch (const db::DbError& e) {
            QVERIFY(e.has(db::gds::outsideCodePage));
            QVERIFY(e.text().contains(QStringLiteral("\"я\"")));
        }
    }

    void secKapatVeKapat()
    {
        v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        // A stale pick, id 7, that opening the list must clear.
        m_secilen = SecilenCari{7, QStringLiteral("ESKİ"), QStringLiteral("ESKİ")};
        {
            auto f = liste();
            QVERIFY(!m_secilen.secildi()); // cleared when the list opens
            sec(*f, QStringLiteral("K1"));
            // Return on the grid picks the current row and accepts the dialog.
            QTest::keyClick(f->Grid, Qt::Key_Return);
            QCOMPARE(f->result(), int(QDialog::Accepted));
            QCOMPARE(m_secilen.kodu, QStringLiteral("K1"));
            QCOMPARE(m_secilen.adi, QStringLiteral("KEMAL"));
        }
        auto f = liste();
        // KAPAT closes the list without a pick.
        f->KapatBtn->click();
        QVERIFY(!m_secilen.secildi());
    }

    void hizliBakimCtrlF9()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        v().borc(id, 0.125);
        // The stored totals are set to 5, so the maintenance has something to put right from the
        // one 0.125 movement.
        m_dm.connection().execute(QStringLiteral("UPDATE CARI SET BORC=5, BAKIYE=5 WHERE CARI_ID=?"), {id});
        MesajKaydi kayit;
        auto f = liste();
        // The search is filled so the test can check that maintenance clears it and shows both
        // customers again.
        yaz(f->cxTextEdit2, QStringLiteral("YOK"));
        // The first Ctrl+F9 is answered No, so nothing is recomputed.
        kayit.cevapla(false);
        QTest::keyClick(f->Grid, Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bakım işlemine başlanılsın mı ?"));
        QCOMPARE(CariTestVerisi{m_dm.connection()}.bakiye(id), 5.0);
        QTest::keyClick(f->Grid, Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bakım işlemi sona erdi.."));
        // Quick maintenance keeps the movement's 0.125 unrounded, unlike the maintenance window,
        // which rounds to the kuruş.
        QCOMPARE(CariTestVerisi{m_dm.connection()}.toplamlar(id), (QVector<QVariant>{0.125, 0.0, 0.125}));
        QVERIFY(f->cxTextEdit2->text().isEmpty());
        QCOMPARE(f->liste()->sayim(), 2);
    }

    void hareketListesi()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        // Three movements: 300 two months ago, a 40 sale on account today and a 15 collection,
        // giving totals of 340 debit and 15 credit.
        const QDate once = QDate::currentDate().addMonths(-2);
        v().borc(id, 300, once);
        v().satis(id, 40);
        const qint64 tahsilat = v().alacak(id, 15);
        MesajKaydi kayit;
        TCRHarForm f(m_dm, *m_yetki, id);
        f.show();
        QCOMPARE(f.AdiEd->text(), QStringLiteral("KEMAL"));
        QCOMPARE(f.HareketSayisiLbl->text(), QStringLiteral("Hareket Sayısı : 3"));
        QCOMPARE(f.BorcToplamLbl->text(), QStringLiteral("340,00"));
        QCOMPARE(f.AlacakToplamLbl->text(), QStringLiteral("15,00"));
        // Ascending dates; the sale's lines under its movement.
        QCOMPARE(f.hareketler()->deger(0, QStringLiteral("TARIH")).toDate(), once);
        // Row 0, the plain debit, has no sale lines; row 1, the sale, has the ÇAY line with
        // quantity 2 in three decimals.
        f.setMevcutSatir(0);
        QCOMPARE(f.detay()->rowCount(), 0);
        f.setMevcutSatir(1);
        QCOMPARE(f.detay()->rowCount(), 1);
        QCOMPARE(f.detay()->data(f.detay()->index(0, 1)).toString(), QStringLiteral("ÇAY 1 KG"));
        QCOMPARE(f.detay()->data(f.detay()->index(0, 2)).toString(), QStringLiteral("2,000"));

        // A sale's movement is neither edited nor deleted here.
        f.hareketDuzelt();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Satış Hareketleri buradan düzeltilemez..."));
        f.hareketSil();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Satış Hareketleri buradan silinemez.."));

        // "Süz" refuses empty dates, then narrows to the range.
        QVERIFY(!f.suz());
        // The first suz failed because both date fields start empty.
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Geçersiz Tarih Aralığı.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        f.Tarih1Ed->setText(TurkishDate::toText(QDate::currentDate().addDays(-7)));
        // 31.02 is no date, so the filter is refused again.
        f.Tarih2Ed->setText(QStringLiteral("31.02.2026"));
        QVERIFY(!f.suz());
        f.Tarih2Ed->setText(TurkishDate::toText(QDate::currentDate()));
        QVERIFY(f.suz());
        // The last seven days hold only the sale and the collection.
        QCOMPARE(f.HareketSayisiLbl->text(), QStringLiteral("Hareket Sayısı : 2"));
        f.setMevcutSatir(0);
        ekran(&f, QStringLiteral("cari_hareketleri"));

        // The statement shows the all-time totals under the listed month.
        Rapor rapor;
        QVERIFY(rapor.yukle(nullptr, QStringLiteral("CREkstra")));
        // The report gets the form's data: the filtered movements together with the totals.
        rapor.veri() = f.raporVerisi();
        QVERIFY(rapor.hazirla(nullptr));
        const QString metin = rapor.belge()->toPlainText();
        QVERIFY2(metin.contains(QStringLiteral("CARİ HAREKET LİSTESİ")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("KEMAL")));
        QVERIFY(metin.contains(QStringLiteral("ÇAY 1 KG")));
        // 340,00 and 325,00 are the all-time debit and balance (340 − 15). The 300,00 movement
        // lies outside the filter and must not show.
        QVERIFY(metin.contains(QStringLiteral("340,00")));
        QVERIFY(metin.contains(QStringLiteral("325,00")));
        QVERIFY(!metin.contains(QStringLiteral("300,00")));
        // This template lays out on a 72-wide roll.
        QCOMPARE(rapor.sayfa().genislik, 72.0);
        if (!qEnvironmentVariableIsEmpty("MELTANA_EKRAN"))
            RaporCikti::pdf(nullptr, rapor,
                            qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/CREkstra.pdf"));

        // Deleting the collection raises the balance.
        f.setMevcutSatir(f.hareketler()->satirBul(tahsilat));
        kayit.cevapla(true);
        f.hareketSil();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu Hareketi Silmek İstediğinizden Emin misiniz ?"));
        // The balance is 340, since the 15 collection no longer reduces it from 325.
        QCOMPARE(CariTestVerisi{m_dm.connection()}.bakiye(id), 340.0);
        QCOMPARE(f.HareketSayisiLbl->text(), QStringLiteral("Hareket Sayısı : 1"));
    }

    // A long account's statement on the 72 mm roll: one length of paper
    // with every movement and the totals at its end, read and laid out
    // while the preview window keeps answering.
    void ekstreTekRulo_data()
    {
        QTest::addColumn<int>("adet");
        QTest::newRow("400 hareket") << 400;
        QTest::newRow("1500 hareket") << 1500;
    }
    void ekstreTekRulo()
    {
        QFETCH(int, adet);
        const qint64 id = v().cari(QStringLiteral("UZUN"), QStringLiteral("UZUN HESAP"));
        hareketler(id, adet);
        TCRHarForm f(m_dm, *m_yetki, id);
        const QString pdf = m_home.path() + QStringLiteral("/ekstre%1.pdf").arg(adet);
        int hazirlanirken = 0; // event loop turns while the statement was being laid out
        QString durum;
        auto onizlemede = [&](RaporOnizleme* o) {
            QVERIFY(o);
            QTimer tik;
            // An interval of 0 fires whenever the event loop is free, so the count grows only if
            // the loop runs during the layout.
            tik.setInterval(0);
            connect(&tik, &QTimer::timeout, [&] {
                if (!o->akis().bitti()) ++hazirlanirken;
            });
            tik.start();
            o->show();
            // The layout gets up to five minutes to finish.
            QTRY_VERIFY_WITH_TIMEOUT(o->akis().bitti(), 300000);
            tik.stop();
            QTRY_VERIFY(o->YazdirBtn->isEnabled());
            durum = o->DurumLbl->text();
            ekran(o, QStringLiteral("ekstre_onizleme"));
            // The statement as laid out in the preview is written to the PDF that rulodanOku
            // checks.
            QVERIFY(o->pdfYaz(pdf));
        };
        f.setModalRunner([&](QDialog* d) {
            onizlemede(qobject_cast<RaporOnizleme*>(d));
            return int(QDialog::Accepted);
        });
        f.OnizlemeBtn->click();
        // A failed check inside the lambda only returned from the lambda; this stops the test
        // here.
        if (QTest::currentTestFailed()) return;
        QVERIFY2(hazirlanirken > 0, "the window did not answer while the statement was laid out");
        // The status shows the row count with the Turkish default locale's grouping, for example
        // "Hazır: 1.500 satır" for 1500.
        QVERIFY2(durum.startsWith(QStringLiteral("Hazır: %L1 satır").arg(adet)), qPrintable(durum));

        rulodanOku(pdf, adet, id);
        if (!qEnvironmentVariableIsEmpty("MELTANA_EKRAN"))
            QFile::copy(pdf,
                        qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/ekstre%1.pdf").arg(adet));

        // The same statement rendered whole (the way of a template that
        // cannot be laid out row by row) is one length of paper too.
        Rapor rapor;
        QVERIFY(rapor.yukle(nullptr, QStringLiteral("CREkstra")));
        rapor.veri() = f.raporVerisi();
        QVERIFY(rapor.hazirla(nullptr));
        const QString butun = m_home.path() + QStringLiteral("/ekstre_butun%1.pdf").arg(adet);
        // This PDF comes straight from the whole report, without the preview.
        QVERIFY(RaporCikti::pdf(nullptr, rapor, butun));
        rulodanOku(butun, adet, id);
    }

    // The same statement on a page template (A4) runs over pages, the
    // movements in order, the totals at the end of the last page.
    void ekstreSayfali()
    {
        const QString ini = AppPaths::reportsDir() + QStringLiteral("/CREkstra.ini");
        QFile f0(ini);
        QVERIFY(f0.open(QIODevice::ReadOnly));
        const QByteArray rulo = f0.readAll();
        f0.close();
        // Writes the roll template back when the test leaves, even after a failed check returns
        // early.
        struct Geri
        {
            QString yol;
            QByteArray icerik;
            ~Geri()
            {
                QFile f(yol);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(icerik);
            }
        } geri{ini, rulo};
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A 210 by 297 page with margins replaces the roll template.
            f.write("[SAYFA]\nGENISLIK=210\nYUKSEKLIK=297\nSOL=15\nUST=10\nSAG=15\nALT=10\n");
        }
        const qint64 id = v().cari(QStringLiteral("UZUN"), QStringLiteral("UZUN HESAP"));
        hareketler(id, 1500);
        TCRHarForm f(m_dm, *m_yetki, id);
        const QString pdf = m_home.path() + QStringLiteral("/ekstre_a4.pdf");
        auto onizlemede = [&](RaporOnizleme* o) {
            QVERIFY(o);
            QTRY_VERIFY_WITH_TIMEOUT(o->akis().bitti(), 300000);
            // The preview lays out pages, not a roll.
            QVERIFY(!o->akis().rulo());
            QVERIFY(o->pdfYaz(pdf));
        };
        f.setModalRunner([&](QDialog* d) {
            onizlemede(qobject_cast<RaporOnizleme*>(d));
            return int(QDialog::Accepted);
        });
        f.OnizlemeBtn->click();
        if (QTest::currentTestFailed()) return;
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString bilgi = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(bilgi);
        // 1500 movements must run over at least ten A4 pages.
        QVERIFY2(m.hasMatch() && m.captured(1).toInt() >= 10, qPrintable(bilgi));
        QVERIFY2(bilgi.contains(QStringLiteral("(A4)")), qPrintable(bilgi));
        QProcess metin;
        metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(metin.waitForFinished(120000));
        QStringList satirlar;
        for (const QString& s : QString::fromUtf8(metin.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!s.trimmed().isEmpty() && s.trimmed() != QStringLiteral("\f")) satirlar << s.trimmed();
        const QRegularExpression tarihli(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}\\s"));
        QCOMPARE(satirlar.filter(tarihli).size(), 1500);
        // 1500 / 5 = 300 sales, each with one ÇAY line.
        QCOMPARE(satirlar.filter(QStringLiteral("ÇAY 1 KG")).size(), 300);
        QVERIFY2(satirlar.last().startsWith(QStringLiteral("Bakiye :")), qPrintable(satirlar.last()));
    }

    // "DURDUR" in the preview stops the reading; the part laid out stays.
    void ekstreDurdur()
    {
        const qint64 id = v().cari(QStringLiteral("UZUN"), QStringLiteral("UZUN HESAP"));
        hareketler(id, 3000);
        TCRHarForm f(m_dm, *m_yetki, id);
        qint64 okunan = -1;
        QString durum;
        auto onizlemede = [&](RaporOnizleme* o) {
            QVERIFY(o);
            // Stopped at once after the preview opens, so the 3000 rows are not all read.
            o->DurdurBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(o->akis().bitti(), 60000);
            okunan = o->akis().satirSayisi();
            QTRY_VERIFY(o->DurumLbl->text().startsWith(QStringLiteral("Durduruldu")));
            durum = o->DurumLbl->text();
        };
        f.setModalRunner([&](QDialog* d) {
            onizlemede(qobject_cast<RaporOnizleme*>(d));
            return int(QDialog::Rejected);
        });
        f.OnizlemeBtn->click();
        if (QTest::currentTestFailed()) return;
        // Fewer rows than all were read; zero still counts as stopped.
        QVERIFY2(okunan >= 0 && okunan < 3000, qPrintable(durum));
    }

    void hareketDuzeltYetkiVeDiyalog()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        v().borc(id, 100);
        v().hareket(id, QStringLiteral("ALACAK"), 0, 30, QDate::currentDate(), {},
                    QStringLiteral("TAHSİLAT"));
        MesajKaydi kayit;
        {
            kasiyerOl();
            TCRHarForm f(m_dm, *m_yetki, id);
            // Row 1 is the collection and row 0 the debit, as the dialogs opened below show.
            f.setMevcutSatir(1);
            f.hareketDuzelt();
            QCOMPARE(kayit.sonMetin(), QStringLiteral("Cari Hareketi Düzeltmeye Yetkiniz Bulunmamaktadır.."));
            f.hareketSil();
            QCOMPARE(kayit.sonMetin(), QStringLiteral("Cari Hareketi Silmeye Yetkiniz Bulunmamaktadır.."));
        }
        // Back to the administrator before a new form, since rights are read when an action is
        // tried.
        m_yetki->yukle(QStringLiteral("0"));
        TCRHarForm f(m_dm, *m_yetki, id);
        QStringList acilan;
        f.setModalRunner([&](QDialog* d) {
            acilan << QString::fromLatin1(d->metaObject()->className());
            auto* h = qobject_cast<CariHareketDiyalogu*>(d);
            h->TutarEd->setText(QStringLiteral("45"));
            return h->tamam() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        f.setMevcutSatir(1);
        f.hareketDuzelt();
        f.setMevcutSatir(0);
        f.hareketDuzelt();
        // The collection opens the collection dialog, and the debit opens the payment dialog.
        QCOMPARE(acilan, (QStringList{"TTahsilatForm", "TOdemeForm"}));
        // Both were edited to 45, so 45 debit less 45 credit leaves 0.
        QCOMPARE(CariTestVerisi{m_dm.connection()}.bakiye(id), 0.0);
        QCOMPARE(f.BorcToplamLbl->text(), QStringLiteral("45,00"));
    }

    void bakimPenceresi()
    {
        const qint64 id = v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        v().borc(id, 0.135);
        // Every customer's BORC is set to 7, CARI_ID 0 included.
        m_dm.connection().execute(QStringLiteral("UPDATE CARI SET BORC=7"));
        MesajKaydi kayit;
        TBakimForm f(m_dm.connection());
        f.show();
        ekran(&f, QStringLiteral("bakim"));
        QCOMPARE(f.DurumLbl->text(), QStringLiteral("Bekleniyor..."));
        f.BakimBtn->click();
        QCOMPARE(f.DurumLbl->text(), QStringLiteral("Tamamlandı.."));
        // The progress bar stops at 2, the number of customers in the table.
        QCOMPARE(f.Ilerleme->value(), 2);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Cari bakım işlemi sona erdi.."));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // This window stores the 0.135 movement rounded to 0.14.
        QCOMPARE(CariTestVerisi{m_dm.connection()}.toplamlar(id), (QVector<QVariant>{0.14, 0.0, 0.14}));
    }

    void bakiyeRaporuSecimi()
    {
        {
            TCariBakiyeForm f;
            // -1 means nothing was chosen, which still holds after closing by the title bar.
            QCOMPARE(f.secim(), -1);
            f.close(); // the title-bar button
            QCOMPARE(f.secim(), -1);
        }
        TCariBakiyeForm f;
        f.show();
        ekran(&f, QStringLiteral("cari_bakiye"));
        // Ticking the third option gives secim 2, so the index counts from zero.
        f.Secenekler[2]->setChecked(true);
        f.tamam();
        QCOMPARE(f.secim(), 2);
    }

    void bakiyeListesiSablonu()
    {
        v().alacak(v().cari(QStringLiteral("K1"), QStringLiteral("BURCU")), 25);
        v().borc(v().cari(QStringLiteral("K2"), QStringLiteral("ALİ")), 100);
        Rapor rapor;
        QVERIFY(rapor.yukle(nullptr, QStringLiteral("CrBakiye")));
        rapor.veri() = CariRaporlari::bakiyeVerisi(m_dm.connection(), 0);
        QVERIFY(rapor.hazirla(nullptr));
        const QString metin = rapor.belge()->toPlainText();
        // (A) marks a credit balance, (B) a debit balance and (S) a zero one, as CARI_ID 0 has
        // with no movements.
        QVERIFY2(metin.contains(QStringLiteral("25,00 (A)")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("100,00 (B)")));
        QVERIFY(metin.contains(QStringLiteral("0,00 (S)")));
        QVERIFY(metin.contains(QStringLiteral("Fark Toplamı :")));
        // The difference total is 100 debit less 25 credit, 75.
        QVERIFY(metin.contains(QStringLiteral("75,00")));
        // The rows carry a background colour in the HTML.
        QVERIFY(rapor.html().contains(QStringLiteral("bgcolor")));
        if (!qEnvironmentVariableIsEmpty("MELTANA_EKRAN"))
            RaporCikti::pdf(nullptr, rapor,
                            qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/CrBakiye.pdf"));
    }

    // F2 on the sales window opens the list; the picked customer becomes
    // the sale's customer, and "KAPAT" leaves the sale's customer as it was.
    void satisEkraninaCariSecimi()
    {
        v().cari(QStringLiteral("K1"), QStringLiteral("KEMAL"));
        // A logged-in administrator session, as a login would leave it.
        Session s;
        s.cashierId = QStringLiteral("0");
        s.cashierName = QStringLiteral("YÖNETİCİ");
        s.machineRole = QStringLiteral("Ana Makine");
        s.loggedIn = true;
        TAnaForm w(m_dm, s);
        // sec picks the handler's path: choose K1, or close with KAPAT.
        bool sec = true;
        w.setModalRunner([&](QDialog* d) {
            auto* f = qobject_cast<TCariForm*>(d);
            // Any other dialog the main window opens is rejected.
            if (!f) return int(QDialog::Rejected);
            if (!sec) {
                f->KapatBtn->click();
                return f->result();
            }
            TstCariForm::sec(*f, QStringLiteral("K1"));
            f->SecKapatBtn->click();
            return f->result();
        });
        w.show();
        QVERIFY(w.menuVar(QStringLiteral("Cari Listesi ve Tanımları")));
        QVERIFY(w.menuVar(QStringLiteral("Bakım İşlemi")));
        QVERIFY(w.menuVar(QStringLiteral("Cari Bakiye Raporu")));
        // F2 is acted on at key release in the barcode field.
        QTest::keyRelease(w.satisEkrani()->barkodEd(), Qt::Key_F2);
        QCOMPARE(w.satisEkrani()->cariKodu(), QStringLiteral("K1"));
        QCOMPARE(w.satisEkrani()->cariAdi(), QStringLiteral("KEMAL"));
        QCOMPARE(w.secilenCari().adi, QStringLiteral("KEMAL"));
        // Kept to check that the sale's customer survives the KAPAT below.
        const qint64 id = w.satisEkrani()->cariId();
        sec = false;
        w.menuSecildi(QStringLiteral("CARİ"), QStringLiteral("Cari Listesi ve Tanımları"));
        QCOMPARE(w.satisEkrani()->cariId(), id);
        QCOMPARE(w.satisEkrani()->cariKodu(), QStringLiteral("K1"));
        // sec is destroyed before w, so the handler that refers to it is replaced with one that
        // captures nothing.
        w.setModalRunner([](QDialog*) { return int(QDialog::Rejected); });
    }
};

// QTEST_MAIN makes a main that creates the application object and runs every private slot in
// order.
QTEST_MAIN(TstCariForm)
#include "tst_cariform.moc"
