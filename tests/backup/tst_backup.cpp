// The backup made at close: its file name, where it runs and lands, a real
// backup restored and compared, and its failures.
#include "BackupCheck.h"
#include "OwnFbServer.h"
#include "TestHome.h"
#include "core/AppPaths.h"
#include "data/Backup.h"
#include "data/DatabaseName.h"
#include "data/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// All cases share m_home's database. Cases that point MELTANA_HOME elsewhere set it back to m_home
// before checking results, so later cases use m_home's backup folder.
class TstBackup : public QObject
{
    Q_OBJECT
    TestHome m_home;

    // The return code of stat is ignored. For a missing file the zero-initialised struct comes
    // back, so every field reads 0.
    static struct stat statOf(const QString& path)
    {
        struct stat st
        {
        };
        ::stat(QFile::encodeName(path).constData(), &st);
        return st;
    }

    // A local date-time whose seconds default to 0, used to fix the backup file name.
    static QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    }

    // Adds rows a backup must carry: a customer with a Turkish name and a
    // stock movement (whose trigger changes the product's stock).
    static void addRows(db::Connection& c)
    {
        // The customer name is bound as a parameter. backupAndCompare later requires it to appear
        // in the facts of the restored copy.
        c.execute(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI) VALUES "
                                 "(GEN_ID(GEN_CARI_ID, 1), ?, ?)"),
                  {QStringLiteral("C777"), QStringLiteral("ŞÜKRÜ ÇAĞLAR İĞDE")});
        // Copies the first STOK row by STOK_ID into a movement with quantity 12. If STOK is empty,
        // nothing is inserted. facts includes SUM(MEVCUT), so whatever the trigger changes is
        // compared after the restore.
        c.execute(
            QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                           "SATIS_ID, TARIH) SELECT FIRST 1 GEN_ID(GEN_STOK_HAREKET_ID, 1), STOK_ID, "
                           "STOK_ADI, 'G', 12, 0, CURRENT_DATE FROM STOK ORDER BY STOK_ID"));
    }

    // Backs the database up, restores the file with gbak into a new database
    // and checks that both hold the same rows.
    void backupAndCompare(const db::ConnectParams& params, const QString& expectedService)
    {
        db::Connection live;
        live.open(params);
        addRows(live);
        // The facts are read before the backup, from the same connection that added the rows.
        const QString before = BackupCheck::facts(live);

        // prepare decides the service manager, the backup file and whether that file is on this
        // machine.
        const db::Backup::Job job = db::Backup::prepare(params);
        QCOMPARE(job.serviceManager, expectedService);
        QVERIFY(job.fileOnThisMachine);
        QVERIFY(job.backupFile.startsWith(AppPaths::backupDir() + QLatin1Char('/')));
        QStringList lines;
        // The program keeps its own connection open while the backup runs.
        db::Backup::run(job, params.user, params.password, [&](const QString& l) { lines << l; });
        // Closed only after run returns, so the backup is made while a connection is open.
        live.close();

        // The line callback must have received more than ten lines, none empty, and the last must
        // be the closing-file line. No line may contain the password.
        QVERIFY2(lines.size() > 10, qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(!lines.contains(QString()));
        QVERIFY2(lines.last().contains(QStringLiteral("closing file")), qPrintable(lines.last()));
        QVERIFY(QFileInfo(job.backupFile).size() > 0);
        if (!params.password.isEmpty())
            for (const QString& l : lines)
                QVERIFY(!l.contains(params.password));

        // The restored copy is named after the backup: 2024_3_5_9_7.fbk becomes
        // restored_2024_3_5_9_7.fdb in the home folder.
        const QString restored = m_home.path() + QStringLiteral("/restored_") +
                                 QFileInfo(job.backupFile).completeBaseName() + QStringLiteral(".fdb");
        const QString err = BackupCheck::restore(job.backupFile, restored);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        db::Connection back;
        // Only the database path is set, so the restored copy is opened with the default user and
        // password.
        db::ConnectParams rp;
        rp.database = restored;
        back.open(rp);
        // Row counts, the sums and the last customer name must all match between the live database
        // and the restored one.
        QCOMPARE(BackupCheck::facts(back), before);
        QVERIFY(before.contains(QStringLiteral("ŞÜKRÜ ÇAĞLAR İĞDE")));
    }

private slots:
    void initTestCase() { m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"), true); }

    // Each row gives a time and the expected name: year_month_day_hour_minute.fbk with no leading
    // zeros and the seconds dropped.
    void fileName_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("name");
        QTest::newRow("last minute of the year") << at(2024, 12, 31, 23, 59) << "2024_12_31_23_59.fbk";
        QTest::newRow("no leading zeros") << at(2024, 3, 5, 9, 7) << "2024_3_5_9_7.fbk";
        QTest::newRow("midnight") << at(2025, 1, 1, 0, 0) << "2025_1_1_0_0.fbk";
        QTest::newRow("two digits everywhere") << at(2024, 10, 10, 10, 10) << "2024_10_10_10_10.fbk";
        QTest::newRow("seconds do not count") << at(2024, 3, 5, 9, 7, 59) << "2024_3_5_9_7.fbk";
    }
    void fileName()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, name);
        QCOMPARE(db::Backup::fileName(when), name);
    }

    // Each row gives files already in the folder and the name freePath must choose for 09:07. A
    // taken minute gets _2, then _3.
    void freePath_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty folder") << QStringList{} << "2024_3_5_9_7.fbk";
        QTest::newRow("another minute")
            << QStringList{"2024_3_5_9_6.fbk", "2024_3_5_9_8.fbk"} << "2024_3_5_9_7.fbk";
        QTest::newRow("same minute") << QStringList{"2024_3_5_9_7.fbk"} << "2024_3_5_9_7_2.fbk";
        QTest::newRow("third of the minute")
            << QStringList{"2024_3_5_9_7.fbk", "2024_3_5_9_7_2.fbk"} << "2024_3_5_9_7_3.fbk";
        // The plain name is tried first. An existing _2 alone does not push the choice to _3.
        QTest::newRow("gap kept") << QStringList{"2024_3_5_9_7_2.fbk"} << "2024_3_5_9_7.fbk";
    }
    void freePath()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        // Each row gets its own folder, named after its data tag, so rows never see each other's
        // files.
        const QString folder = m_home.path() + QStringLiteral("/free_") + QTest::currentDataTag();
        QVERIFY(QDir().mkpath(folder));
        for (const QString& f : existing) {
            QFile file(folder + QLatin1Char('/') + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier backup");
        }
        // At 09:07:30 the seconds are ignored, so the name is built from 9_7.
        const QString path = db::Backup::freePath(folder, at(2024, 3, 5, 9, 7, 30));
        QCOMPARE(path, QDir(folder).absoluteFilePath(name));
        // The earlier backups are untouched.
        for (const QString& f : existing) {
            QFile file(folder + QLatin1Char('/') + f);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("earlier backup"));
        }
    }

    // With the backup folder removed, prepare must create it and put the file directly inside.
    void missingFolderIsMade()
    {
        QDir(AppPaths::backupDir()).removeRecursively();
        QVERIFY(!QFileInfo::exists(AppPaths::backupDir()));
        const db::Backup::Job job = db::Backup::prepare(m_home.params(), at(2024, 3, 5, 9, 7));
        QVERIFY(QFileInfo(AppPaths::backupDir()).isDir());
        QCOMPARE(job.backupFile, AppPaths::backupDir() + QStringLiteral("/2024_3_5_9_7.fbk"));
    }

    void folderThatCannotBeMade()
    {
        // A file where the folder should be.
        QDir(AppPaths::backupDir()).removeRecursively();
        // A plain file named Yedek in the home takes the folder's place, so prepare cannot make it
        // and throws DbError.
        m_home.writeFile(QStringLiteral("Yedek"), "not a folder");
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Backup::prepare(m_home.params()));
        // The blocking file is removed so later cases can create the folder.
        QFile::remove(AppPaths::backupDir());
    }

    // Where the backup runs and where its file lands, by the database name in use.
    void prepare_data()
    {
        // Each row gives the database name in use, the expected service manager, the database path
        // on its machine and the expected file.
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file"); // empty: Yedek beside the program on this machine

        const QString local = QStringLiteral("/opt/market/Dovrak/MELTANADB.FDB");
        // A bare path is embedded: the service is plain service_mgr and the file goes to the local
        // backup folder.
        QTest::newRow("single till, embedded") << local << "service_mgr" << local << "";
        QTest::newRow("windows drive is a local path") << "C:\\Market\\Dovrak\\MELTANADB.FDB"
                                                       << "service_mgr"
                                                       << "C:\\Market\\Dovrak\\MELTANADB.FDB"
                                                       << "";
        QTest::newRow("main machine through its server")
            << "localhost:" + local << "localhost:service_mgr" << local << "";
        QTest::newRow("own server on another port")
            << "127.0.0.1/3051:" + local << "127.0.0.1/3051:service_mgr" << local << "";
        // For a remote host the file goes on that machine, in Yedek beside the database's folder,
        // in the path's own style. C:\Market\Dovrak\MELTANADB.FDB gives
        // C:\Market\Yedek\2024_12_31_23_59.fbk.
        QTest::newRow("terminal, windows main machine") << "192.168.1.10:C:\\Market\\Dovrak\\MELTANADB.FDB"
                                                        << "192.168.1.10:service_mgr"
                                                        << "C:\\Market\\Dovrak\\MELTANADB.FDB"
                                                        << "C:\\Market\\Yedek\\2024_12_31_23_59.fbk";
        QTest::newRow("terminal, port and unix path") << "anamakine/3051:/srv/market/Dovrak/MELTANADB.FDB"
                                                      << "anamakine/3051:service_mgr"
                                                      << "/srv/market/Dovrak/MELTANADB.FDB"
                                                      << "/srv/market/Yedek/2024_12_31_23_59.fbk";
        QTest::newRow("terminal, url form") << "inet://anamakine:3051/C:/Market/Dovrak/MELTANADB.FDB"
                                            << "inet://anamakine:3051/service_mgr"
                                            << "C:/Market/Dovrak/MELTANADB.FDB"
                                            << "C:/Market/Yedek/2024_12_31_23_59.fbk";
    }
    void prepare()
    {
        QFETCH(QString, database);
        QFETCH(QString, service);
        QFETCH(QString, path);
        QFETCH(QString, file);
        db::ConnectParams p;
        p.database = database;
        // The time is fixed at 2024-12-31 23:59 so the expected file names are exact.
        const db::Backup::Job job = db::Backup::prepare(p, at(2024, 12, 31, 23, 59));
        QCOMPARE(job.serviceManager, service);
        QCOMPARE(job.database, path);
        if (file.isEmpty()) {
            QVERIFY(job.fileOnThisMachine);
            QCOMPARE(job.backupFile, AppPaths::backupDir() + QStringLiteral("/2024_12_31_23_59.fbk"));
        } else {
            QVERIFY(!job.fileOnThisMachine);
            QCOMPARE(job.backupFile, file);
        }
    }

    // A remote name with no folder gives no place for Yedek beside it, so prepare throws.
    void remoteNameWithoutFolder()
    {
        db::ConnectParams p;
        p.database = QStringLiteral("anamakine:meltana");
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Backup::prepare(p));
    }

    void embeddedBackupRestores()
    {
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        backupAndCompare(m_home.params(), QStringLiteral("service_mgr"));
    }

    // A shop's program folder may carry Turkish letters in its name.
    void turkishFolderName()
    {
        // The folder name has spaces and Turkish letters. MELTANA_HOME points there so the backup
        // folder follows it. The variable is set back before QFAIL, because QFAIL returns from the
        // case.
        const QString home = m_home.path() + QStringLiteral("/Market Şube Çağ");
        db::ConnectParams p;
        p.database = home + QStringLiteral("/Dovrak/MELTANADB.FDB");
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        qputenv("MELTANA_HOME", home.toLocal8Bit());
        QStringList lines;
        db::Backup::Job job;
        try {
            job = db::Backup::prepare(p);
            db::Backup::run(job, p.user, p.password, [&](const QString& l) { lines << l; });
        } catch (const db::DbError& e) {
            qputenv("MELTANA_HOME", m_home.path().toLocal8Bit());
            QFAIL(qPrintable(e.text()));
        }
        qputenv("MELTANA_HOME", m_home.path().toLocal8Bit());
        QVERIFY(job.backupFile.startsWith(home + QStringLiteral("/Yedek/")));
        QVERIFY(QFileInfo(job.backupFile).size() > 0);
        // The first progress line names the database path.
        QVERIFY(lines.first().contains(p.database));
    }

    // The backup holds every sale and the cashiers' password hashes: it is
    // as closed as the database file, whatever the program's umask.
    void backupHasTheDatabasesMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0660") << 0660;
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
    }
    void backupHasTheDatabasesMode()
    {
        QFETCH(int, mode);
        const QString dbPath = m_home.databasePath();
        // The database's own mode is saved and replaced by the row's mode, and the umask is set to
        // 022. Without extra care, 022 would give 0644. The backup must still end up with the
        // row's mode, for example 0600, and with the database's group.
        const mode_t old = statOf(dbPath).st_mode & 0777;
        ::chmod(QFile::encodeName(dbPath).constData(), static_cast<mode_t>(mode));
        const mode_t oldMask = ::umask(022);
        const db::Backup::Job job = db::Backup::prepare(m_home.params());
        QString error;
        try {
            // The overload that takes the params and an empty line callback.
            db::Backup::run(job, m_home.params(), {});
        } catch (const db::DbError& e) {
            error = e.text();
        }
        ::umask(oldMask);
        ::chmod(QFile::encodeName(dbPath).constData(), old);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(QFileInfo(job.backupFile).size() > 0);
        QCOMPARE(int(statOf(job.backupFile).st_mode & 0777), mode);
        QCOMPARE(statOf(job.backupFile).st_gid, statOf(dbPath).st_gid);
    }

    // A shop's main machine: the server runs as its own user (firebird), the
    // program as another; Yedek belongs to the program. The backup is still
    // written, into a file of the database's group and mode.
    void serverOfAnotherUserWritesTheBackup()
    {
        // Skipped unless the test runs as root, a firebird user exists and gbak is found.
        if (::geteuid() != 0) QSKIP("sunucuyu başka kullanıcıyla çalıştırmak için root gerekir");
        const passwd* fb = ::getpwnam("firebird");
        if (!fb) QSKIP("firebird kullanıcısı yok");
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        QTemporaryDir root;
        // The temporary root holding the server's files gets owner rwx and other r-x, so the
        // firebird user can reach the files inside it.
        QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        QProcessEnvironment settings;
        settings.insert(QStringLiteral("FB_TEST_RUN_AS"), QStringLiteral("firebird"));
        // The port is 3000 + pid%400 + 173, between 3173 and 3572. For example, pid 12345 gives
        // 3518.
        OwnFbServer server(root.path() + QStringLiteral("/fb"), 3000 + int(::getpid() % 400) + 173, settings);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));

        // The program folder of the main machine: Dovrak given to the server's
        // user as README says, Yedek made by the program.
        const QString home = m_home.path() + QStringLiteral("/AnaMakine");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Dovrak")));
        // Dovrak is handed to the firebird user so the server can create the database there, while
        // the home stays the program's.
        QVERIFY(::chown(QFile::encodeName(home + QStringLiteral("/Dovrak")).constData(), fb->pw_uid,
                        fb->pw_gid) == 0);
        db::ConnectParams p;
        // onServer prefixes the path with the server's address, so the database is reached through
        // that server.
        p.database =
            db::DatabaseName::onServer(server.server(), home + QStringLiteral("/Dovrak/MELTANADB.FDB"));
        p.password = server.password();
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));

        qputenv("MELTANA_HOME", home.toLocal8Bit());
        QStringList lines;
        QString error;
        db::Backup::Job job;
        try {
            job = db::Backup::prepare(p);
            db::Backup::run(job, p, [&](const QString& l) { lines << l; });
        } catch (const db::DbError& e) {
            error = e.text();
        }
        qputenv("MELTANA_HOME", m_home.path().toLocal8Bit());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(job.fileOnThisMachine);
        QVERIFY(job.backupFile.startsWith(home + QStringLiteral("/Yedek/")));
        // Yedek must belong to the program's effective user, root here, even though the server
        // writes the data.
        QCOMPARE(statOf(home + QStringLiteral("/Yedek")).st_uid, ::geteuid()); // the program's folder
        QVERIFY2(lines.last().contains(QStringLiteral("closing file")), qPrintable(lines.join('\n')));
        const QString dbFile = home + QStringLiteral("/Dovrak/MELTANADB.FDB");
        QCOMPARE(statOf(job.backupFile).st_gid, statOf(dbFile).st_gid);
        // The backup's mode is the database's mode without execute bits, in the database's group.
        // It is world-readable only if the database is.
        QCOMPARE(statOf(job.backupFile).st_mode & 0777, statOf(dbFile).st_mode & 0666);
        QVERIFY((statOf(job.backupFile).st_mode & S_IROTH) == 0 || (statOf(dbFile).st_mode & S_IROTH) != 0);
        // Restoring with gbak shows the file written across users is a complete backup.
        const QString err =
            BackupCheck::restore(job.backupFile, m_home.path() + QStringLiteral("/ana_geri.fdb"));
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }

    // Needs both an outside server and gbak. The service is the host part before the first colon
    // plus ":service_mgr": a name like host:/dir/yedek_sunucu.fdb gives host:service_mgr.
    void serverBackupRestores()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        if (BackupCheck::gbakPath().isEmpty()) QSKIP("gbak yok");
        const db::ConnectParams params = m_home.serverParams(QStringLiteral("yedek_sunucu.fdb"));
        DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"), true);
        backupAndCompare(params,
                         params.database.section(QLatin1Char(':'), 0, 0) + QStringLiteral(":service_mgr"));
    }

    // "SERVER" rows only mark cases that need the outside server. For them, the database column
    // only decides between YOK.FDB and yedek_hata.fdb.
    void failures_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("needsServer");
        QTest::addColumn<QString>("password"); // empty: the server's own
        QTest::newRow("missing database") << m_home.path() + "/Dovrak/YOK.FDB" << false << "";
        QTest::newRow("no server at the address") << "127.0.0.1/1:" + m_home.databasePath() << false << "";
        QTest::newRow("wrong password") << "SERVER" << true << "yanlis-sifre";
        QTest::newRow("missing database on the server") << "SERVER/YOK.FDB" << true << "";
    }
    void failures()
    {
        QFETCH(QString, database);
        QFETCH(bool, needsServer);
        QFETCH(QString, password);
        if (needsServer && !TestHome::serverAvailable())
            QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        db::ConnectParams p;
        if (needsServer) {
            // The server database is created the first time a row needs it, and later rows reuse
            // it.
            if (!QFileInfo::exists(m_home.path() + QStringLiteral("/yedek_hata.fdb")))
                DatabaseSetup::create(m_home.serverParams(QStringLiteral("yedek_hata.fdb")),
                                      QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
            p = m_home.serverParams(database.endsWith(QStringLiteral("YOK.FDB"))
                                        ? QStringLiteral("YOK.FDB")
                                        : QStringLiteral("yedek_hata.fdb"));
            // An empty password column keeps the server's own password.
            if (!password.isEmpty()) p.password = password;
        } else {
            p.database = database;
        }
        QStringList lines;
        QString error;
        try {
            // prepare and run share one try, so a failure from either ends up in error.
            db::Backup::run(db::Backup::prepare(p), p.user, p.password,
                            [&](const QString& l) { lines << l; });
        } catch (const db::DbError& e) {
            error = e.text();
        }
        // Every row must fail. The collected lines are printed if it does not, and the error text
        // must never contain the password.
        QVERIFY2(!error.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
        if (!p.password.isEmpty()) QVERIFY(!error.contains(p.password));
    }
};

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
