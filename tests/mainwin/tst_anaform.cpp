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
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"

#include <QCalendarWidget>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QtTest>

class TstAnaForm : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    QStringList m_opened;
    QString m_answer;

    Session session(const QString& id, const QString& name)
    {
        Session s;
        s.cashierId = id;
        s.cashierName = name;
        s.machineRole = QStringLiteral("Ana Makine");
        s.loggedIn = true;
        return s;
    }

    std::unique_ptr<TAnaForm> window(const Session& s)
    {
        auto w = std::make_unique<TAnaForm>(m_dm, s);
        w->setModalRunner([this](QDialog* d) {
            m_opened << QString::fromLatin1(d->metaObject()->className());
            if (auto* in = qobject_cast<QInputDialog*>(d)) {
                in->setTextValue(m_answer);
                return int(QDialog::Accepted);
            }
            if (qobject_cast<TYedekForm*>(d)) return d->exec();
            return int(QDialog::Rejected);
        });
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1"));
        m_home.writeFile(QStringLiteral("IniFile/Firma.ini"), "[FIRMA]\nADI=ÇAĞLAYAN MARKET\n");
        m_dm.openDatabase(m_home.params());
        m_dm.connection().execute(
            QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE, YONETICI, RAPORLAR) "
                           "VALUES (5, 'KASİYER', 'x', 'H', 'H')"));
    }

    void init() { m_opened.clear(); }

    void labelsAfterShow()
    {
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        QCOMPARE(w->BaslikLbl->text(), QStringLiteral("ÇAĞLAYAN MARKET"));
        QCOMPARE(w->Label2->text(), AppVersion::labelText());
        QCOMPARE(w->KasiyerLbl->text(), QStringLiteral(" YÖNETİCİ"));
        QCOMPARE(w->MakineLbl->text(), QStringLiteral("Ana Makine"));
        QCOMPARE(w->Takvim->monthShown(), QDate::currentDate().month());
        QCOMPARE(w->Takvim->yearShown(), QDate::currentDate().year());
        QCOMPARE(w->windowTitle(), QStringLiteral("Meltana Barkodlu Satış Programı"));
    }

    void reportItemsRefusedWithoutRight()
    {
        MesajKaydi kayit;
        auto w = window(session(QStringLiteral("5"), QStringLiteral("KASİYER")));
        const QStringList reports = {QStringLiteral("Satış Listesi Raporu"), QStringLiteral("Ürün Listesi Raporu"),
                                     QStringLiteral("Envanter Raporu"),      QStringLiteral("Ciro Raporları"),
                                     QStringLiteral("Cari Bakiye Raporu"),   QStringLiteral("Özet Rapor"),
                                     QStringLiteral("En Çok Satan Ürünler")};
        for (const QString& r : reports) w->menuSecildi(QStringLiteral("RAPORLAR"), r);
        QCOMPARE(kayit.sayi(), 7);
        for (const auto& k : kayit.kutular()) {
            QCOMPARE(k.metin, QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır.."));
            QCOMPARE(k.baslik, QStringLiteral(".:: ! ::."));
        }
        QVERIFY(m_opened.isEmpty());
        kayit.temizle();
        w->menuSecildi(QStringLiteral("AYARLAR"), QStringLiteral("Sabit Tanımlar"));
        w->menuSecildi(QStringLiteral("KOLVEX"), QStringLiteral("Kolvex Hakkında"));
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(m_opened, (QStringList{QStringLiteral("TAyarForm"), QStringLiteral("THkForm")}));
        // Cashier definitions are for administrators only.
        w->menuSecildi(QStringLiteral("AYARLAR"), QStringLiteral("Kasiyer Tanımları"));
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu bölüme girmeye yetkiniz bulunmamaktadır.."));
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
        m_dm.connection().execute(QStringLiteral(
            "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI, ALIS_FIYATI, KDV, MEVCUT) "
            "VALUES (GEN_ID(GEN_STOK_ID, 1), '8690000000017', 'ÇAY 1 KG', 120, 100, 8, 10)"));
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        w->satisEkrani()->barkodGir(QStringLiteral("8690000000017"));
        QCOMPARE(w->satisEkrani()->basket().count(), 1);
        QTest::keyRelease(w->Takvim, Qt::Key_F3);
        QCOMPARE(w->satisEkrani()->basket().count(), 0);
    }

    void storeNameBox()
    {
        auto w = window(session(QStringLiteral("0"), QStringLiteral("YÖNETİCİ")));
        m_answer = QStringLiteral("   ");
        w->firmaAdiSor();
        QCOMPARE(w->BaslikLbl->text(), QStringLiteral("ÇAĞLAYAN MARKET"));
        m_answer = QStringLiteral("GÜNEŞ BAKKALİYESİ");
        w->firmaAdiSor();
        QCOMPARE(w->BaslikLbl->text(), m_answer);
        QCOMPARE(FirmaSettings::readAdi(), m_answer);
        FirmaSettings::writeAdi(QStringLiteral("ÇAĞLAYAN MARKET"));
    }

    void closeWithoutBackup()
    {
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
        const QStringList files = QDir(m_home.path() + QStringLiteral("/Yedek")).entryList({QStringLiteral("*.fbk")});
        QCOMPARE(files.size(), 1);
    }
};

QTEST_MAIN(TstAnaForm)
#include "tst_anaform.moc"
