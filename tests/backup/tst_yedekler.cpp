// Backups a shop can rely on: the daily backup and its pruning on a clock of
// the test's own, the check by restoring, the second folder, a full disk,
// the "Yedekler" screen with its restore, and a terminal's backup kept
// private on the main machine.
#include "BackupCheck.h"
#include "OwnFbServer.h"
#include "TestHome.h"
#include "app/AnaUnit.h"
#include "app/YedekOtomatik.h"
#include "app/YedeklerUnit.h"
#include "core/AppPaths.h"
#include "core/Session.h"
#include "data/Backup.h"
#include "data/BackupPolicy.h"
#include "data/BackupRestore.h"
#include "data/BackupRun.h"
#include "data/DatabaseName.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"
#include "data/KapanisIstegi.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/MenuMetinleri.h"
#include "ui/MesajKaydi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QDateTime at(int y, int mo, int d, int h = 9, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

QStringList backups(const QString& folder)
{
    QStringList l = QDir(folder).entryList({QStringLiteral("*.fbk")}, QDir::Files, QDir::Name);
    l.sort();
    return l;
}

// A small filesystem mounted on a folder, to fill up (root only).
class SmallDisk
{
public:
    SmallDisk(const QString& folder, const QString& size) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=%1,mode=0700").arg(size), QStringLiteral("tmpfs"),
                                       folder}) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted) QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

class TstYedekler : public QObject
{
    Q_OBJECT
    TestHome m_home;

    db::BackupSettings settings(int days = 14, int weeks = 8, const QString& second = QString())
    {
        db::BackupSettings s;
        s.gunluk = days;
        s.haftalik = weeks;
        s.ikinciKlasor = second;
        return s;
    }

    void emptyBackupFolder() { QDir(AppPaths::backupDir()).removeRecursively(); }

    static QString customerCount(db::Connection& c, const QString& code)
    {
        return c.query(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE CARI_KODU = ?"), {code})
            .rows.at(0)
            .at(0)
            .toString();
    }

    static void addCustomer(db::Connection& c, const QString& code)
    {
        c.execute(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI) VALUES "
                                 "(GEN_ID(GEN_CARI_ID, 1), ?, ?)"),
                  {code, QStringLiteral("ŞÜKRÜ ÇAĞLAR")});
    }

private slots:
    void initTestCase() { m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"), true); }

    // Which backups stay, on a given day, by the days and weeks kept.
    void toPrune_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<QStringList>("removed");
        // 2024-03-18 is a Monday.
        const QStringList twoWeeks{"2024_3_4_9_0.fbk",   "2024_3_6_9_0.fbk",  "2024_3_10_9_0.fbk",
                                   "2024_3_10_21_5.fbk", "2024_3_11_9_0.fbk", "2024_3_15_9_0.fbk",
                                   "2024_3_17_9_0.fbk",  "2024_3_18_9_0.fbk"};
        QTest::newRow("all within the days") << twoWeeks << QDate(2024, 3, 18) << 30 << 0 << QStringList{};
        QTest::newRow("days only") << twoWeeks << QDate(2024, 3, 18) << 2 << 0
                                   << QStringList{"2024_3_4_9_0.fbk",  "2024_3_6_9_0.fbk",
                                                  "2024_3_10_9_0.fbk", "2024_3_10_21_5.fbk",
                                                  "2024_3_11_9_0.fbk", "2024_3_15_9_0.fbk"};
        QTest::newRow("newest of each week kept")
            << twoWeeks << QDate(2024, 3, 18) << 1 << 3
            << QStringList{"2024_3_4_9_0.fbk", "2024_3_6_9_0.fbk", "2024_3_10_9_0.fbk", "2024_3_11_9_0.fbk",
                           "2024_3_15_9_0.fbk"};
        QTest::newRow("weeks beyond the count go")
            << twoWeeks << QDate(2024, 3, 18) << 1 << 2
            << QStringList{"2024_3_4_9_0.fbk",   "2024_3_6_9_0.fbk",  "2024_3_10_9_0.fbk",
                           "2024_3_10_21_5.fbk", "2024_3_11_9_0.fbk", "2024_3_15_9_0.fbk"};
        QTest::newRow("second of a minute counts as later")
            << QStringList{"2024_3_10_21_5.fbk", "2024_3_10_21_5_2.fbk"} << QDate(2024, 3, 18) << 1 << 3
            << QStringList{"2024_3_10_21_5.fbk"};
        QTest::newRow("other files never")
            << QStringList{"notlar.fbk", "MELTANADB.FDB", "2024_13_1_9_0.fbk", "yedek.log"}
            << QDate(2025, 1, 1) << 1 << 0 << QStringList{};
        QTest::newRow("year boundary")
            << QStringList{"2024_12_30_9_0.fbk", "2024_12_31_9_0.fbk", "2025_1_1_9_0.fbk"}
            << QDate(2025, 1, 1) << 2 << 0 << QStringList{"2024_12_30_9_0.fbk"};
    }
    void toPrune()
    {
        QFETCH(QStringList, names);
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(int, weeks);
        QFETCH(QStringList, removed);
        QStringList got = db::BackupPolicy::toPrune(names, today, days, weeks);
        got.sort();
        removed.sort();
        QCOMPARE(got, removed);
    }

    // A backup of the day counts unless its check found it damaged.
    void dailyDueByTheLog_data()
    {
        QTest::addColumn<QString>("check"); // empty: no log line
        QTest::addColumn<bool>("due");
        QTest::newRow("checked whole") << QStringLiteral("Sağlam") << false;
        QTest::newRow("not checked (made before checks)") << QString() << false;
        QTest::newRow("damaged") << QStringLiteral("Bozuk: gbak: ERROR") << true;
    }
    void dailyDueByTheLog()
    {
        QFETCH(QString, check);
        QFETCH(bool, due);
        const QString folder = m_home.path() + QStringLiteral("/gunluk_") + QTest::currentDataTag();
        QVERIFY(QDir().mkpath(folder));
        QFile f(folder + QStringLiteral("/2024_5_1_9_0.fbk"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("yedek");
        f.close();
        if (!check.isEmpty()) {
            db::BackupPolicy::Entry e;
            e.at = at(2024, 5, 1);
            e.file = QStringLiteral("2024_5_1_9_0.fbk");
            e.size = 5;
            e.check = check;
            db::BackupPolicy::log(folder, e);
        }
        QCOMPARE(db::BackupPolicy::dailyDue(folder, QDate(2024, 5, 1)), due);
        QVERIFY(db::BackupPolicy::dailyDue(folder, QDate(2024, 5, 2)));
    }

    // Twelve days of a shop on a clock of the test's own: the first start
    // of each day makes the backup, a second start that day does not, and
    // the folder ends with the last 3 days and the newest of the week before.
    void dailyBackupsOverFakeDays()
    {
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        const db::BackupSettings s = settings(3, 2);
        const auto acilis = db::BackupSettings::Zaman::Acilista;
        for (int day = 6; day <= 17; ++day) {
            const QDateTime morning = at(2024, 3, day, 9, 0);
            QVERIFY(db::BackupRun::dailyDue(m_home.params(), s, morning, acilis));
            QVERIFY(
                !db::BackupRun::dailyDue(m_home.params(), s, morning, db::BackupSettings::Zaman::Kapanista));
            const db::BackupRun::Result r = db::BackupRun::run(m_home.params(), s, morning, {});
            QVERIFY2(r.ok(), qPrintable(r.summary() + QLatin1Char(' ') + r.serverText));
            QVERIFY(r.size > 0);
            QVERIFY(!db::BackupRun::dailyDue(m_home.params(), s, at(2024, 3, day, 15, 30), acilis));
        }
        QCOMPARE(backups(AppPaths::backupDir()), (QStringList{"2024_3_10_9_0.fbk", "2024_3_15_9_0.fbk",
                                                              "2024_3_16_9_0.fbk", "2024_3_17_9_0.fbk"}));
        // Each backup has its line in the log, checked; the screen's list
        // gives the kept ones newest first with their size.
        QFile log(db::BackupPolicy::logPath(AppPaths::backupDir()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().count('\n'), 12);
        const auto list = db::BackupPolicy::list(AppPaths::backupDir());
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.first().file, QStringLiteral("2024_3_17_9_0.fbk"));
        for (const auto& e : list) {
            QCOMPARE(e.check, db::BackupPolicy::saglam());
            QCOMPARE(e.size, QFileInfo(QDir(AppPaths::backupDir()).filePath(e.file)).size());
        }
        // The check left no temporary database beside the live one.
        QCOMPARE(QDir(AppPaths::databaseDir()).entryList(QDir::Files), QStringList{"MELTANADB.FDB"});
        // A backup restores to the same database.
        const QString err = BackupCheck::restore(QDir(AppPaths::backupDir()).filePath(list.first().file),
                                                 m_home.path() + QStringLiteral("/gunluk_geri.fdb"));
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }

    // The daily backup at start runs beside the selling and tells its
    // outcome in a notice that takes no keys.
    void dailyAtStartShowsItsOutcome()
    {
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        db::BackupSettings s = settings();
        s.otomatik = db::BackupSettings::Zaman::Acilista;
        QVERIFY(s.save());
        QWidget w;
        w.resize(1024, 768);
        auto* barkod = new QLineEdit(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        barkod->setFocus();
        auto* oto = new YedekOtomatik(m_home.params(), &w);
        QSignalSpy bitti(oto, &YedekOtomatik::bitti);
        QVERIFY(oto->acilistaBaslat(at(2024, 4, 1, 8, 30)));
        QTest::keyClicks(barkod, QStringLiteral("8691234"));
        QVERIFY(bitti.wait(120000));
        QVERIFY(oto->sonuc().ok());
        QVERIFY(oto->bildirim() && oto->bildirim()->isVisible());
        QVERIFY2(
            oto->bildirim()->text().contains(QStringLiteral("Yedek alındı ve denetlendi: 2024_4_1_8_30.fbk")),
            qPrintable(oto->bildirim()->text()));
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN_RESMI"))
            w.grab().save(qEnvironmentVariable("MELTANA_EKRAN_RESMI") + QStringLiteral("bildirim.png"));
        QCOMPARE(QApplication::focusWidget(), barkod);
        QTest::keyClicks(barkod, QStringLiteral("567890"));
        QCOMPARE(barkod->text(), QStringLiteral("8691234567890"));
        // Not again the same day.
        QVERIFY(!oto->acilistaBaslat(at(2024, 4, 1, 14, 0)));
    }

    // The disk fills during the backup: the partial file goes, the till is
    // told, and selling goes on on the same database.
    void diskFullDuringBackup()
    {
        if (::geteuid() != 0) QSKIP("küçük bir disk bağlamak için root gerekir");
        emptyBackupFolder();
        SmallDisk disk(AppPaths::backupDir(), QStringLiteral("64k"));
        if (!disk.mounted()) QSKIP("tmpfs bağlanamadı");
        db::Connection live;
        live.open(m_home.params());

        QWidget w;
        w.resize(1024, 768);
        w.show();
        auto* oto = new YedekOtomatik(m_home.params(), &w);
        QSignalSpy bitti(oto, &YedekOtomatik::bitti);
        QVERIFY(oto->acilistaBaslat(at(2024, 5, 2, 8, 0)));
        QVERIFY(bitti.wait(120000));
        const db::BackupRun::Result r = oto->sonuc();
        QVERIFY(!r.written);
        QVERIFY2(r.error.contains(QStringLiteral("diskte yer kalmadı")), qPrintable(r.error + r.serverText));
        QVERIFY(oto->bildirim() && oto->bildirim()->isVisible());
        QVERIFY(oto->bildirim()->text().contains(QStringLiteral("yedeklenemedi")));
        QVERIFY(!oto->bildirim()->text().contains(QStringLiteral("No space"))); // no English to the cashier
        QCOMPARE(backups(AppPaths::backupDir()), QStringList{});
        const auto list = db::BackupPolicy::list(AppPaths::backupDir());
        QVERIFY(list.isEmpty());
        QFile log(db::BackupPolicy::logPath(AppPaths::backupDir()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Yazılamadı")));
        // Selling continues.
        addCustomer(live, QStringLiteral("DISK1"));
        QCOMPARE(customerCount(live, QStringLiteral("DISK1")), QStringLiteral("1"));
    }

    // The second folder (a USB stick) is unplugged: the backup is made and
    // checked all the same; the cashier is told once, not at every backup,
    // and again after it has once worked and then gone missing.
    void secondFolderUnplugged()
    {
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        const QString usb = m_home.path() + QStringLiteral("/usb");
        QDir(usb).removeRecursively();
        const db::BackupSettings s = settings(14, 8, usb);

        const db::BackupRun::Result r1 = db::BackupRun::run(m_home.params(), s, at(2024, 6, 3), {});
        QVERIFY(r1.ok());
        QVERIFY2(r1.copyNotice.contains(QStringLiteral("İkinci yedek klasörü bulunamadı")),
                 qPrintable(r1.copyNotice));
        const db::BackupRun::Result r2 = db::BackupRun::run(m_home.params(), s, at(2024, 6, 4), {});
        QVERIFY(r2.ok());
        QCOMPARE(r2.copyNotice, QString());
        QCOMPARE(db::BackupPolicy::list(AppPaths::backupDir()).first().copy, QStringLiteral("Kopyalanamadı"));

        // Plugged in: the copy is made (whole) and the notice forgotten.
        QVERIFY(QDir().mkpath(usb));
        const QString file = r2.file;
        QCOMPARE(db::BackupRun::copyToSecond(file, s, QDate(2024, 6, 4)), QString());
        QCOMPARE(QFileInfo(usb + QLatin1Char('/') + QFileInfo(file).fileName()).size(),
                 QFileInfo(file).size());
        QCOMPARE(QDir(usb).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
        // Pulled out again: told again, once.
        QDir(usb).removeRecursively();
        QVERIFY(!db::BackupRun::copyToSecond(file, s, QDate(2024, 6, 5)).isEmpty());
        QVERIFY(db::BackupRun::copyToSecond(file, s, QDate(2024, 6, 5)).isEmpty());
    }

    // A damaged backup is refused before anything is replaced, whatever is
    // wrong with it.
    void damagedBackupRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut in half") << "half";
        QTest::newRow("bytes overwritten in the middle") << "middle";
        QTest::newRow("not a backup") << "text";
    }
    void damagedBackupRefused()
    {
        QFETCH(QString, damage);
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        const db::BackupRun::Result good =
            db::BackupRun::run(m_home.params(), settings(), at(2024, 7, 1), {});
        QVERIFY(good.ok());
        QFile in(good.file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        in.close();
        if (damage == QLatin1String("half"))
            bytes.truncate(bytes.size() / 2);
        else if (damage == QLatin1String("middle"))
            for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 4096 && i < bytes.size(); ++i)
                bytes[i] = char(0xA5 ^ (i & 0xff));
        else
            bytes = "Bu bir yedek değil.\n";
        const QString bad = QDir(AppPaths::backupDir()).filePath(QStringLiteral("2024_7_2_9_0.fbk"));
        {
            QFile out(bad);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        TDM dm;
        dm.openDatabase(m_home.params());
        const QString code = QStringLiteral("BZK_") + damage;
        addCustomer(dm.connection(), code);
        MesajKaydi kayit(true);
        TYedeklerForm f(dm);
        QCOMPARE(f.YedekGrid->item(0, 0)->text(), QStringLiteral("2024_7_2_9_0.fbk"));
        QCOMPARE(f.YedekGrid->item(0, 3)->text(), db::BackupPolicy::denetlenmedi());
        f.YedekGrid->selectRow(0);
        QVERIFY(!f.geriYukle());
        QVERIFY(!f.geriYuklendi());
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("Yedek dosyası bozuk")),
                 qPrintable(kayit.sonMetin()));
        // Nothing replaced: the same database, still open, nothing left beside it.
        QVERIFY(dm.connection().isOpen());
        QCOMPARE(customerCount(dm.connection(), code), QStringLiteral("1"));
        QCOMPARE(QDir(AppPaths::databaseDir()).entryList(QDir::Files), QStringList{"MELTANADB.FDB"});
    }

    // Another till connected: the restore is refused with its name, and
    // nothing is replaced.
    void restoreRefusedWhileAnotherTillIsConnected()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        const db::ConnectParams p = m_home.serverParams(QStringLiteral("yedekler_sunucu.fdb"));
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        const db::BackupRun::Result r = db::BackupRun::run(p, settings(), at(2024, 8, 1), {});
        QVERIFY2(r.ok(), qPrintable(r.summary() + r.serverText));

        TDM dm;
        dm.openDatabase(p);
        db::Connection otherTill;
        otherTill.open(p);
        const QStringList tills = db::BackupRestore::otherTills(dm.connection());
        QCOMPARE(tills.size(), 1);
        // Named by its host and address, without the port.
        QVERIFY2(tills.first().startsWith(QSysInfo::machineHostName() + QStringLiteral(" (127.0.0.1) ")),
                 qPrintable(tills.first()));

        // Asked to close, a till that does not listen stays: after the wait
        // the restore is refused with its name.
        MesajKaydi kayit(true);
        TYedeklerForm f(dm);
        f.setBeklemeSuresi(1);
        f.YedekGrid->selectRow(0);
        QVERIFY(!f.geriYukle());
        QVERIFY2(kayit.metinler().first().contains(QStringLiteral("kapatmaları bildirilsin mi")),
                 qPrintable(kayit.metinler().join('\n')));
        QVERIFY2(kayit.metinler().first().contains(tills.first()), qPrintable(kayit.metinler().first()));
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("bağlı başka kasalar var")),
                 qPrintable(kayit.sonMetin()));
        QVERIFY2(kayit.sonMetin().contains(tills.first()), qPrintable(kayit.sonMetin()));
        QVERIFY(!tills.first().isEmpty());
        QVERIFY(dm.connection().isOpen());
        const QStringList beside =
            QDir(m_home.path()).entryList({QStringLiteral("*onceki*"), QStringLiteral("geri_yukleme*")});
        QCOMPARE(beside, QStringList{});

        // Once the other till has gone, the same restore goes through.
        otherTill.close();
        QVERIFY(f.geriYukle());
        QVERIFY(QFileInfo::exists(f.kenaraAlinan()));
    }

    // The request to close reaches every listening attachment but the one
    // that posts it, and again after each delivery.
    void closeRequestReachesOtherListeners()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        const db::ConnectParams p = m_home.serverParams(QStringLiteral("yedekler_olay.fdb"));
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection ana;
        ana.open(p);
        db::Connection kasa;
        kasa.open(p);
        db::KapanisDinleyici anaDinler(ana);
        db::KapanisDinleyici kasaDinler(kasa);
        QTRY_VERIFY(anaDinler.dinliyor());
        QTRY_VERIFY(kasaDinler.dinliyor());
        QSignalSpy anaGeldi(&anaDinler, &db::KapanisDinleyici::istendi);
        QSignalSpy kasaGeldi(&kasaDinler, &db::KapanisDinleyici::istendi);
        for (int n = 1; n <= 2; ++n) {
            db::KapanisIstegi::gonder(ana);
            QTRY_COMPARE(kasaGeldi.count(), n);
        }
        QCOMPARE(anaGeldi.count(), 0);
        // A till's own post reaches the main machine's listener.
        db::KapanisIstegi::gonder(kasa);
        QTRY_COMPARE(anaGeldi.count(), 1);
        // Closed, the connection is let go of; the listener follows it back.
        kasa.close();
        QTRY_VERIFY(!kasaDinler.dinliyor());
        kasa.open(p);
        QTRY_VERIFY(kasaDinler.dinliyor());
        db::KapanisIstegi::gonder(ana);
        // The server hands the event to a fresh attachment in its own time;
        // with many tests beside it that can take longer than the usual wait.
        QTRY_COMPARE_WITH_TIMEOUT(kasaGeldi.count(), 3, 30000);
    }

    // Another till's main window, asked to close, tells the cashier (and of
    // the basket left unsold) and lets go of the database; the restore then
    // goes through.
    void otherTillClosesOnRequestAndRestoreGoesThrough_data()
    {
        QTest::addColumn<int>("sepet");
        QTest::newRow("bos sepet") << 0;
        QTest::newRow("acik sepet") << 2;
    }
    void otherTillClosesOnRequestAndRestoreGoesThrough()
    {
        QFETCH(int, sepet);
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        const db::ConnectParams p = m_home.serverParams(QStringLiteral("yedekler_kapat%1.fdb").arg(sepet));
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        const db::BackupRun::Result r = db::BackupRun::run(p, settings(), at(2024, 8, 2), {});
        QVERIFY2(r.ok(), qPrintable(r.summary() + r.serverText));

        TDM dm;
        dm.openDatabase(p);
        TDM kasaDm;
        kasaDm.openDatabase(p);
        Session s;
        s.cashierId = QStringLiteral("0");
        s.cashierName = QStringLiteral("YÖNETİCİ");
        s.machineRole = QStringLiteral("Terminal");
        s.loggedIn = true;
        MesajKaydi kayit(true);
        auto kasa = std::make_unique<TAnaForm>(kasaDm, s);
        kasa->show();
        QVERIFY(QTest::qWaitForWindowExposed(kasa.get()));
        for (int i = 0; i < sepet; ++i) {
            SaleBasket::Product u;
            u.STOK_ID = i + 1;
            u.BARKOD = QStringLiteral("869000000000%1").arg(i);
            u.STOK_ADI = QStringLiteral("ÜRÜN %1").arg(i);
            u.SATIS_FIYATI = 10;
            kasa->satisEkrani()->satis().urunEkle(u, 1, true);
        }
        QCOMPARE(db::BackupRestore::otherTills(dm.connection()).size(), 1);

        TYedeklerForm f(dm);
        f.YedekGrid->selectRow(0);
        QVERIFY2(f.geriYukle(), qPrintable(kayit.metinler().join('\n')));
        const QString hepsi = kayit.metinler().join('\n');
        QVERIFY2(hepsi.contains(QStringLiteral("kapatmaları bildirilsin mi")), qPrintable(hepsi));
        QVERIFY2(hepsi.contains(QStringLiteral("Ana makinede veritabanı yedekten geri yükleniyor")),
                 qPrintable(hepsi));
        // A basket left open is told, never dropped silently.
        QCOMPARE(
            hepsi.contains(QStringLiteral("Sepette tamamlanmamış bir satış vardı (%1 satır)").arg(sepet)),
            sepet > 0);
        QCOMPARE(hepsi.contains(QStringLiteral("Sepette")), sepet > 0);
        QVERIFY(kayit.sonMetin().contains(QStringLiteral("Yedek geri yüklendi")));
        QVERIFY(!kasaDm.connection().isOpen());
        QTRY_VERIFY(!kasa->isVisible());
        QVERIFY(QFileInfo::exists(f.kenaraAlinan()));
        QFile::remove(f.kenaraAlinan());
    }

    // A restore from the screen: the database is put back as the backup
    // holds it, the one before kept aside.
    void restoreFromTheScreen()
    {
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        emptyBackupFolder();
        TDM dm;
        dm.openDatabase(m_home.params());
        addCustomer(dm.connection(), QStringLiteral("ONCE1"));
        const db::BackupRun::Result r =
            db::BackupRun::run(dm.connection().params(), settings(), at(2024, 9, 1), {});
        QVERIFY(r.ok());
        addCustomer(dm.connection(), QStringLiteral("SONRA1"));

        MesajKaydi kayit(true);
        TYedeklerForm f(dm);
        QCOMPARE(f.YedekGrid->rowCount(), 1);
        QCOMPARE(f.YedekGrid->item(0, 3)->text(), db::BackupPolicy::saglam());
        f.YedekGrid->selectRow(0);
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN_RESMI")) {
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTest::qWait(1500);
            f.grab().save(qEnvironmentVariable("MELTANA_EKRAN_RESMI") + QStringLiteral("yedekler.png"));
        }
        QSignalSpy kabul(&f, &QDialog::accepted);
        f.GeriYukleBtn->click();
        QCOMPARE(kabul.count(), 1);
        QVERIFY(f.geriYuklendi());
        QVERIFY2(kayit.metinler().join('\n').contains(QStringLiteral("geri yüklensin mi")),
                 qPrintable(kayit.metinler().join('\n')));
        QVERIFY(kayit.sonMetin().contains(QStringLiteral("Yedek geri yüklendi")));
        QVERIFY(!dm.connection().isOpen());

        db::Connection now;
        now.open(m_home.params());
        QCOMPARE(customerCount(now, QStringLiteral("ONCE1")), QStringLiteral("1"));
        QCOMPARE(customerCount(now, QStringLiteral("SONRA1")), QStringLiteral("0"));
        now.close();
        db::ConnectParams aside = m_home.params();
        aside.database = f.kenaraAlinan();
        QVERIFY(f.kenaraAlinan().startsWith(AppPaths::databaseDir() + QStringLiteral("/MELTANADB_")));
        db::Connection old;
        old.open(aside);
        QCOMPARE(customerCount(old, QStringLiteral("SONRA1")), QStringLiteral("1"));
    }

    // "Yedekler" stands in the AYARLAR menu and lets administrators only in.
    void menuEntryForAdministratorsOnly()
    {
        QCOMPARE(MenuMetni::ustu(QStringLiteral("Yedekler")), MenuMetni::ayarlar());
        TDM dm;
        dm.openDatabase(m_home.params());
        const qint64 id = dm.connection().nextValue(QStringLiteral("GEN_KASIYER_ID"));
        dm.connection().execute(QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, YONETICI) "
                                               "VALUES (?, ?, 'H')"),
                                {id, QStringLiteral("KASİYER YEDEK")});
        for (const bool admin : {false, true}) {
            Session s;
            s.cashierId = admin ? QStringLiteral("0") : QString::number(id);
            s.cashierName = admin ? QStringLiteral("YÖNETİCİ") : QStringLiteral("KASİYER YEDEK");
            s.machineRole = QStringLiteral("Ana Makine");
            s.loggedIn = true;
            MesajKaydi kayit(false);
            auto w = std::make_unique<TAnaForm>(dm, s);
            QStringList opened;
            w->setModalRunner([&](QDialog* d) {
                opened << QString::fromLatin1(d->metaObject()->className());
                return int(QDialog::Rejected);
            });
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QVERIFY(w->menuVar(QStringLiteral("Yedekler")));
            w->menuSecildi(MenuMetni::ayarlar(), QStringLiteral("Yedekler"));
            if (admin) {
                QCOMPARE(opened, QStringList{QStringLiteral("TYedeklerForm")});
            } else {
                QCOMPARE(opened, QStringList{});
                QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu bölüme girmeye yetkiniz bulunmamaktadır.."));
            }
            w->setModalRunner({});
            kayit.setVarsayilanCevap(false);
            w->close();
        }
    }

    // Set to be made at closing, the day's backup is made without the
    // question; once there is one that day, closing asks again.
    void dailyAtClosingWithoutTheQuestion()
    {
        emptyBackupFolder();
        db::BackupSettings s = settings();
        s.otomatik = db::BackupSettings::Zaman::Kapanista;
        QVERIFY(s.save());
        TDM dm;
        dm.openDatabase(m_home.params());
        Session oturum;
        oturum.cashierId = QStringLiteral("0");
        oturum.cashierName = QStringLiteral("YÖNETİCİ");
        oturum.machineRole = QStringLiteral("Ana Makine");
        oturum.loggedIn = true;
        for (const bool dueToday : {true, false}) {
            if (!dueToday) {
                QVERIFY(QDir().mkpath(AppPaths::backupDir()));
                QFile f(
                    QDir(AppPaths::backupDir()).filePath(db::Backup::fileName(QDateTime::currentDateTime())));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
            MesajKaydi kayit(false);
            TAnaForm w(dm, oturum);
            QStringList opened;
            w.setModalRunner([&](QDialog* d) {
                opened << QString::fromLatin1(d->metaObject()->className());
                return int(QDialog::Rejected);
            });
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.close();
            if (dueToday) {
                QCOMPARE(opened, QStringList{QStringLiteral("TYedekForm")});
                QVERIFY(!kayit.metinler().contains(QStringLiteral("Veritabanı Yedeklensin mi ?")));
            } else {
                QCOMPARE(opened, QStringList{});
                QCOMPARE(kayit.sonMetin(), QStringLiteral("Veritabanı Yedeklensin mi ?"));
            }
        }
        s.otomatik = db::BackupSettings::Zaman::Acilista;
        QVERIFY(s.save());
    }

    // A terminal's backup lands on the main machine, written by the server
    // there: it is private (owner and group only) even when the server runs
    // with no umask at all and the backup folder lets everyone in. The
    // server listens on another address of this machine, which the program
    // takes for another machine.
    void terminalBackupIsPrivateOnTheMainMachine()
    {
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        QTemporaryDir root;
        QProcessEnvironment env;
        env.insert(QStringLiteral("FB_TEST_ADDRESS"), QStringLiteral("127.0.0.2"));
        const mode_t oldMask = ::umask(0);
        OwnFbServer server(root.path() + QStringLiteral("/fb"), 3000 + int(::getpid() % 400) + 211, env);
        const QString started = server.start();
        ::umask(oldMask);
        if (!started.isEmpty())
            QSKIP(qPrintable(QStringLiteral("127.0.0.2 üzerinde sunucu yok: ") + started));

        const QString ana = m_home.path() + QStringLiteral("/AnaMakine");
        QVERIFY(QDir().mkpath(ana + QStringLiteral("/Dovrak")));
        QVERIFY(QDir().mkpath(ana + QStringLiteral("/Yedek")));
        ::chmod(QFile::encodeName(ana + QStringLiteral("/Dovrak")).constData(), 0777);
        ::chmod(QFile::encodeName(ana + QStringLiteral("/Yedek")).constData(), 0777);
        db::ConnectParams p;
        p.database = server.server() + QLatin1Char(':') + ana + QStringLiteral("/Dovrak/MELTANADB.FDB");
        p.password = server.password();
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));

        const db::Backup::Job job = db::Backup::prepare(p, at(2024, 10, 1, 12, 0));
        QVERIFY(!job.fileOnThisMachine);
        QCOMPARE(job.backupFile, ana + QStringLiteral("/Yedek/2024_10_1_12_0.fbk"));
        QStringList names;
        for (int i = 0; i < 2; ++i) {
            QString file;
            try {
                file = db::Backup::run(job, p, {});
                db::Backup::Job written = job;
                written.backupFile = file;
                db::Backup::verify(written, p, {});
            } catch (const db::DbError& e) {
                QFAIL(qPrintable(e.text()));
            }
            names << QFileInfo(file).fileName();
            struct stat st
            {
            };
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
            QVERIFY2((st.st_mode & S_IRWXO) == 0, qPrintable(QString::number(st.st_mode & 0777, 8)));
            QVERIFY(st.st_size > 0);
            const QString err = BackupCheck::restore(file, root.path() + QStringLiteral("/t%1.fdb").arg(i));
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
        // A second backup of the same minute does not overwrite the first.
        QCOMPARE(names, (QStringList{"2024_10_1_12_0.fbk", "2024_10_1_12_0_2.fbk"}));
        // The check left nothing beside the database on the main machine.
        QCOMPARE(QDir(ana + QStringLiteral("/Dovrak")).entryList(QDir::Files), QStringList{"MELTANADB.FDB"});
    }
};

QTEST_MAIN(TstYedekler)
#include "tst_yedekler.moc"
