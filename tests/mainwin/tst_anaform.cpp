// The main window's frame: labels, menu dispatch with the rights rule,
// the store-name box and the close with or without a backup.
#include "TestHome.h"
#include "app/AnaUnit.h"
#include "app/AyarUnit.h"
#include "app/HkUnit.h"
#include "app/KasiyerUnit.h"
#include "app/YedekUnit.h"
#include "core/AppVersion.h"
#include "data/DmUnit.h"
#include "sales/HizliSatisPaneli.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/MesajKaydi.h"

#include <QCalendarWidget>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The test slots share one home, one database and one open TDM, so rows added by one slot stay for
// the later ones: the stock item 8690000000017 added in salesKeysReachTheCentre is the product
// that fitsTheSmallScreen later puts on a quick-sale button, so the slots rely on running in the
// order they are declared.
class TstAnaForm : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    // Class names of the dialogs handed to the modal runner, in the order they were opened, so a
    // test can check which dialogs a menu item or a close reached without any dialog being shown.
    QStringList m_opened;
    // The text the modal runner writes into any QInputDialog before accepting it; storeNameBox
    // sets it before each call to firmaAdiSor.
    QString m_answer;

    // The tests pass id "0" with the administrator's name and id "5" for the cashier row that
    // initTestCase adds without rights.
    Session session(const QString& id, const QString& name)
    {
        Session s;
        s.cashierId = id;
        s.cashierName = name;
        s.machineRole = QStringLiteral("Ana Makine");
        s.loggedIn = true;
        return s;
    }

    // Each dialog is recorded and none of them blocks the test: input dialogs get m_answer and are
    // accepted, the backup form alone is really executed, and every other dialog returns Rejected
    // at once.
    std::unique_ptr<TAnaForm> window(const Session& s)
    {
        auto w = std::make_unique<TAnaForm>(m_dm, s);
        w->setModalRunner([this](QDialog* d) {
            m_opened << QString::fromLatin1(d->metaObject()->className());
            if (auto* in = qobject_cast<QInputDialog*>(d)) {
                in->setTextValue(m_answer);
                return int(QDialog::Accepted);
            }
            // The backup form runs for real, so closeWithBackup can find the backup file it leaves
            // on disk.
            if (qobject_cast<TYedekForm*>(d)) return d->exec();
            return int(QDialog::Rejected);
        });
        w->show();
        return w;
    }

private slots:
    // Creates the administrator YÖNETİCİ with password 1, writes the store name that the label
    // tests compare against, and adds cashier 5 with YONETICI and RAPORLAR both set to 'H'.
    void initTestCase()
    {
        m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1"));
        m_home.writeFile(QStringLiteral("IniFile/Firma.ini"), "[FIRMA]\nADI=ÇAĞLAYAN MARKET\n");
        m_dm.openDatabase(m_home.params());
        m_dm.connection().execute(
            QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE, YONETICI, RAPORLAR) "
                           "VALUES (5, 'KASİYER', 'x', 'H', 'H')"));
    }

    // Runs before every test slot, so m_opened holds only the dialogs of the current test.
    void init() { m_opened.clear(); }

    void labelsAfterShow()
    {
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        QCOMPARE(w->BaslikLbl->text(), QStringLiteral("ÇAĞLAYAN MARKET"));
        QCOMPARE(w->Label2->text(), AppVersion::labelText());
        // The cashier label is expected with one leading space before the name.
        QCOMPARE(w->KasiyerLbl->text(), QStringLiteral(" YÖNETİCİ"));
        // The receipt carries the store and the cashier from the sale.
        const FisBilgisi fis = w->satisEkrani()->satis().fisBilgisi();
        QCOMPARE(fis.magazaAdi, QStringLiteral("ÇAĞLAYAN MARKET"));
        QCOMPARE(fis.kasiyer, QStringLiteral("YÖNETİCİ"));
        QCOMPARE(w->MakineLbl->text(), QStringLiteral("Ana Makine"));
        QCOMPARE(w->Takvim->monthShown(), QDate::currentDate().month());
        QCOMPARE(w->Takvim->yearShown(), QDate::currentDate().year());
        QCOMPARE(w->windowTitle(), QStringLiteral("Meltana Barkodlu Satış Programı"));
    }

    void reportItemsRefusedWithoutRight()
    {
        MesajKaydi kayit;
        auto w = window(session(QStringLiteral("5"), QStringLiteral("KASİYER")));
        const QStringList reports = {
            QStringLiteral("Satış Listesi Raporu"), QStringLiteral("Ürün Listesi Raporu"),
            QStringLiteral("Envanter Raporu"),      QStringLiteral("Ciro Raporları"),
            QStringLiteral("Cari Bakiye Raporu"),   QStringLiteral("Özet Rapor"),
            QStringLiteral("En Çok Satan Ürünler")};
        for (const QString& r : reports)
            w->menuSecildi(QStringLiteral("RAPORLAR"), r);
        // One warning box for each refused item: seven reports give seven boxes, all with the same
        // text and title.
        QCOMPARE(kayit.sayi(), 7);
        for (const auto& k : kayit.kutular()) {
            QCOMPARE(k.metin, QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır.."));
            QCOMPARE(k.baslik, QStringLiteral(".:: ! ::."));
        }
        // A refused item reaches no dialog, so the modal runner recorded nothing.
        QVERIFY(m_opened.isEmpty());
        kayit.temizle();
        w->menuSecildi(QStringLiteral("AYARLAR"), QStringLiteral("Sabit Tanımlar"));
        w->menuSecildi(QStringLiteral("KOLVEX"), QStringLiteral("Kolvex Hakkında"));
        QCOMPARE(kayit.sayi(), 0);
        // Both permitted items open their forms without any message, recorded in the order they
        // were chosen.
        QCOMPARE(m_opened, (QStringList{QStringLiteral("TAyarForm"), QStringLiteral("THkForm")}));
        // Cashier definitions are for administrators only.
        w->menuSecildi(QStringLiteral("AYARLAR"), QStringLiteral("Kasiyer Tanımları"));
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu bölüme girmeye yetkiniz bulunmamaktadır.."));
        // The size stays 2: the refused cashier definitions opened no third dialog.
        QCOMPARE(m_opened.size(), 2);
    }

    void administratorOpensCashierDefinitions()
    {
        MesajKaydi kayit;
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        w->menuSecildi(QStringLiteral("AYARLAR"), QStringLiteral("Kasiyer Tanımları"));
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(m_opened, QStringList{QStringLiteral("TKasiyerForm")});
    }

    // The sales keys act on key release wherever the focus is in the window.
    void salesKeysReachTheCentre()
    {
        // Stock 10 of this product; the row stays in the shared database for the later layout
        // tests.
        m_dm.connection().execute(QStringLiteral(
            "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI, ALIS_FIYATI, KDV, MEVCUT) "
            "VALUES (GEN_ID(GEN_STOK_ID, 1), '8690000000017', 'ÇAY 1 KG', 120, 100, 8, 10)"));
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        w->satisEkrani()->barkodGir(QStringLiteral("8690000000017"));
        QCOMPARE(w->satisEkrani()->basket().count(), 1);
        // F3 is released on the calendar, not on the sales screen, and the basket still goes from
        // one line to none.
        QTest::keyRelease(w->Takvim, Qt::Key_F3);
        QCOMPARE(w->satisEkrani()->basket().count(), 0);
    }

    void storeNameBox()
    {
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        // A blank answer of three spaces leaves the store name unchanged.
        m_answer = QStringLiteral("   ");
        w->firmaAdiSor();
        QCOMPARE(w->BaslikLbl->text(), QStringLiteral("ÇAĞLAYAN MARKET"));
        m_answer = QStringLiteral("GÜNEŞ BAKKALİYESİ");
        w->firmaAdiSor();
        QCOMPARE(w->BaslikLbl->text(), m_answer);
        // The new name must reach the title label, the sale and the stored Firma setting alike.
        QCOMPARE(w->satisEkrani()->satis().magazaAdi(), m_answer);
        QCOMPARE(FirmaSettings::readAdi(), m_answer);
        // Puts the name back, so later slots still read ÇAĞLAYAN MARKET.
        FirmaSettings::writeAdi(QStringLiteral("ÇAĞLAYAN MARKET"));
    }

    // The whole window, quick-sale buttons included, fits a 1024 x 768
    // screen: its smallest size leaves no part cut off at the edges, and at
    // 1024 and 1366 wide every part keeps a usable size.
    void fitsTheSmallScreen_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        // Expected button columns: 2 at 1024 and 1366 pixels wide, 4 at 1920.
        QTest::newRow("1024x768") << 1024 << 2;
        QTest::newRow("1366x768") << 1366 << 2;
        QTest::newRow("1920x768") << 1920 << 4;
    }
    void fitsTheSmallScreen()
    {
        QFETCH(int, genislik);
        QFETCH(int, sutun);
        // Every data row starts from the same empty Formlar.ini.
        m_home.writeFile(QStringLiteral("IniFile/Formlar.ini"), "");
        // The doubled quote is the SQL escape for one quote, which the button text check below
        // expects as 30'LU.
        m_dm.connection().execute(
            QStringLiteral("UPDATE BUTON SET URUN_BARKOD = '8690000000017', DURUM = 'E', "
                           "BUTON_ACIKLAMA = 'ÇİFTLİK KÖY YUMURTASI 30''LU İRİ BOY ÖZEL SERİ' WHERE GRUP = 1 "
                           "AND BUTON_NO = 1"));
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        HizliSatisPaneli* panel = w->hizliSatisPaneli();
        QVERIFY(panel);
        panel->ButonlariYukle();
        // Room for the frame of a window manager and a task bar.
        const QSize ekran(genislik - 16, 768 - 40);
        // The minimum width is checked against the 1024 screen in every row, not against the row's
        // own width.
        QVERIFY2(w->minimumSizeHint().width() <= 1024 - 16,
                 qPrintable(QString::number(w->minimumSizeHint().width())));
        QVERIFY2(w->minimumSizeHint().height() <= ekran.height(),
                 qPrintable(QString::number(w->minimumSizeHint().height())));
        w->resize(ekran);
        QTest::qWait(30);
        QCOMPARE(w->size(), ekran);
        QVERIFY(panel->isVisible());
        // Each part lies inside the window, the buttons beside the basket.
        const auto yer = [&w](QWidget* p) { return QRect(p->mapTo(w.get(), QPoint(0, 0)), p->size()); };
        auto* sepet = w->satisEkrani()->findChild<QTableView*>(QStringLiteral("SepetGrid"));
        QVERIFY(sepet);
        for (QWidget* parca : {static_cast<QWidget*>(w->satisEkrani()), static_cast<QWidget*>(panel),
                               static_cast<QWidget*>(w->Takvim), static_cast<QWidget*>(sepet)})
            QVERIFY2(w->rect().contains(yer(parca)), qPrintable(parca->objectName()));
        // The panel starts at or right of the basket's right edge, so the two never overlap.
        QVERIFY(yer(panel).left() >= yer(sepet).right());
        QVERIFY2(sepet->width() >= 480, qPrintable(QString::number(sepet->width())));
        QVERIFY(panel->width() >= HizliSatisPaneli::kEnDar && panel->width() <= HizliSatisPaneli::kEnGenis);
        QCOMPARE(panel->sutunSayisi(), sutun);
        // A button stays large enough to press and to read two lines.
        QPushButton* b = panel->buton(1, 1);
        // Two text lines plus 6 pixels: at a line spacing of 15 the button must be at least 36
        // pixels high.
        QVERIFY2(b->width() >= 70 && b->height() >= 2 * b->fontMetrics().lineSpacing() + 6,
                 qPrintable(QStringLiteral("%1x%2").arg(b->width()).arg(b->height())));
        QCOMPARE(b->text(), QStringLiteral("ÇİFTLİK KÖY YUMURTASI 30'LU İRİ BOY ÖZEL SERİ"));
        // The variable gives a path prefix; the row's width and .png are appended, for example
        // prefix1024.png.
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN_RESMI"))
            w->grab().save(qEnvironmentVariable("MELTANA_EKRAN_RESMI") + QString::number(genislik) + ".png");
    }

    // A long store name (four lines in the left column) and a large basket
    // total (117.980,00) keep the window within a 1024-pixel screen: the
    // name takes at most two lines, the sale number below it stays whole,
    // the total shows in full.
    void longFiguresKeepTheWindow()
    {
        m_home.writeFile(QStringLiteral("IniFile/Formlar.ini"), "");
        m_home.writeFile(QStringLiteral("IniFile/Firma.ini"),
                         "[FIRMA]\nADI=ÇAĞLAYAN KARDEŞLER GIDA TEMİZLİK VE ŞARKÜTERİ ÜRÜNLERİ "
                         "SANAYİ VE TİCARET LİMİTED ŞİRKETİ\n");
        m_dm.connection().execute(
            QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI, ALIS_FIYATI, KDV, MEVCUT) "
                           "VALUES (NEXT VALUE FOR GEN_STOK_ID, '8690000117980', 'BÜYÜK TOPLAM', 117980, 1, 20, 0)"));
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        const QSize ekran(1024 - 16, 768 - 40);
        w->resize(ekran);
        w->satisEkrani()->barkodGir(QStringLiteral("8690000117980"));
        QTest::qWait(30);
        auto* toplam = w->satisEkrani()->findChild<QLabel*>(QStringLiteral("AdvSmoothLedLabel1"));
        QVERIFY(toplam);
        QCOMPARE(toplam->text(), QStringLiteral("117.980,00"));
        QVERIFY2(w->minimumSizeHint().width() <= ekran.width(),
                 qPrintable(QString::number(w->minimumSizeHint().width())));
        // The size was set before the sale, and the window must keep it after the large total
        // appears.
        QCOMPARE(w->size(), ekran);
        // The total must fit with at least 28 pixels of the label's width left over.
        QVERIFY2(toplam->fontMetrics().horizontalAdvance(toplam->text()) <= toplam->width() - 28,
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(toplam->fontMetrics().horizontalAdvance(toplam->text()))
                                .arg(toplam->width())));
        for (const char* ad : {"SatisToplamLbl", "Kdv20MatrahLbl"}) {
            auto* l = w->findChild<QLabel*>(QLatin1String(ad));
            QVERIFY(l);
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(l->text()));
        }
        // The name shows whole, in no more room than two lines take.
        QVERIFY(w->BaslikLbl->heightForWidth(w->BaslikLbl->width()) <= w->BaslikLbl->height());
        QVERIFY2(w->BaslikLbl->height() <= 64, qPrintable(QString::number(w->BaslikLbl->height())));
        auto* no = w->findChild<QLabel*>(QStringLiteral("SatisNoLbl"));
        QVERIFY(no);
        QVERIFY2(no->height() >= no->fontMetrics().height(), qPrintable(QString::number(no->height())));
        // Empties the basket and restores the short store name, so later slots start from the
        // usual state.
        w->satisEkrani()->sepetiTemizle();
        m_home.writeFile(QStringLiteral("IniFile/Firma.ini"), "[FIRMA]\nADI=ÇAĞLAYAN MARKET\n");
    }

    void closeWithoutBackup()
    {
        // Only this argument differs from closeWithBackup; with false the backup question is
        // asked, no dialog opens and the window still closes.
        MesajKaydi kayit(false);
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        w->close();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Veritabanı Yedeklensin mi ?"));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!w->isVisible());
    }

    void closeWithBackup()
    {
        MesajKaydi kayit(true);
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        w->close();
        QCOMPARE(m_opened, QStringList{QStringLiteral("TYedekForm")});
        const QStringList files =
            QDir(m_home.path() + QStringLiteral("/Yedek")).entryList({QStringLiteral("*.fbk")});
        // The backup form left exactly one .fbk file in the home's Yedek folder.
        QCOMPARE(files.size(), 1);
    }
};

// QTEST_MAIN builds a full application object, which the windows in these tests need.
QTEST_MAIN(TstAnaForm)
#include "tst_anaform.moc"
