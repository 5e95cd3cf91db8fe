// The program ends cleanly when the system sends SIGTERM: the real program
// at its login window, and the main window closing without the backup
// question.
#include "TestHome.h"
#include "app/AnaUnit.h"
#include "app/KapanisSinyali.h"
#include "data/DmUnit.h"
#include "ui/MesajKaydi.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <unistd.h>

class TstKapanis : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    void initTestCase() { m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1")); }

    // The program itself, left at its login window after the database has
    // been opened, ends at once with exit code 0.
    void programSigtermIleBiter()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MELTANA_HOME"), m_home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MELTANA_PROGRAM), {});
        QVERIFY(p.waitForStarted());
        // The login window opens the database a second after it shows.
        QTest::qWait(3000);
        QCOMPARE(p.state(), QProcess::Running);
        p.terminate(); // SIGTERM
        QVERIFY2(p.waitForFinished(10000), "SIGTERM sonrası program kapanmadı");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    // The main window closes as with "KAPAT" but asks nothing; every event
    // loop is told to end.
    void anaPencereSorusuzKapanir()
    {
        TDM dm;
        dm.openDatabase(m_home.params());
        Session s;
        s.cashierId = QStringLiteral("0");
        s.cashierName = QStringLiteral("YÖNETİCİ");
        s.machineRole = QStringLiteral("Ana Makine");
        s.loggedIn = true;
        MesajKaydi kayit;
        TAnaForm w(dm, s);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(dm.StTb->isActive());

        KapanisSinyali sinyal;
        sinyal.kur();
        sinyal.setAnaPencere(&w);
        QSignalSpy geldi(&sinyal, &KapanisSinyali::geldi);
        ::kill(::getpid(), SIGTERM);
        QTRY_COMPARE(geldi.count(), 1);
        QCOMPARE(geldi.at(0).at(0).toInt(), SIGTERM);
        QVERIFY(!w.isVisible());
        QVERIFY(kayit.metinler().isEmpty());
        QVERIFY(!dm.StTb->isActive());
    }
};

QTEST_MAIN(TstKapanis)
#include "tst_kapanis.moc"
