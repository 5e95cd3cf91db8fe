// The backup window: waits a second, shows the server's lines, closes itself;
// a failure closes it and shows the error.
#include "BackupCheck.h"
#include "TestHome.h"
#include "app/YedekUnit.h"
#include "core/AppPaths.h"
#include "data/BackupPolicy.h"
#include "ui/MesajKaydi.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

// Both slots read their connection settings from m_home, so the database created in initTestCase
// is shared by them and must exist before either runs.
class TstYedekForm : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    void initTestCase() { m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"), true); }

    void runsToTheEndAndCloses()
    {
        // The main window is shown and exposed first, so the form's centring can later be measured
        // against the main window's real frame geometry.
        QMainWindow main;
        main.setGeometry(100, 80, 1024, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        MesajKaydi kayit;

        // The size, frameless flag and memo checks run before exec, so they test the form as it is
        // built, not after the backup has started.
        TYedekForm form(m_home.params(), &main);
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form.size(), QSize(400, 285));
        QCOMPARE(form.YedekMemo->toPlainText(), QStringLiteral("Bekleniyor...."));
        QVERIFY(form.YedekMemo->isReadOnly());
        QCOMPARE(form.YedekMemo->frameShape(), QFrame::NoFrame);

        bool checkedWhileShown = false;
        // The window is live while the backup runs: lines show as they come.
        int linesShownWhileRunning = 0;
        // Queued, so the lambda runs from the event loop. Each line counts the memo's newlines
        // only while the form is visible and running, so a count above 1 proves lines appeared
        // during the run rather than all at the end.
        connect(
            &form, &TYedekForm::lineArrived, this,
            [&] {
                if (form.isVisible() && form.isRunning())
                    linesShownWhileRunning = int(form.YedekMemo->toPlainText().count(QLatin1Char('\n')));
            },
            Qt::QueuedConnection);
        // A zero-delay shot fires once exec's loop is running. The form is then on screen, but the
        // 1000 ms timer has not fired yet, so Escape and close() must leave it open.
        QTimer::singleShot(0, &form, [&] {
            checkedWhileShown = true;
            QVERIFY(form.isVisible());
            // Centred on the main window.
            QVERIFY((form.geometry().center() - main.frameGeometry().center()).manhattanLength() <= 2);
            // Nothing happens until the timer fires.
            QVERIFY(form.Timer1->isActive());
            QVERIFY(form.Timer1->isSingleShot());
            QCOMPARE(form.Timer1->interval(), 1000);
            QVERIFY(!form.isRunning());
            // Keys and a close request do not end the window early.
            QTest::keyClick(&form, Qt::Key_Escape);
            form.close();
            QVERIFY(form.isVisible());
        });

        // Accepted means the form closed itself after the backup. The flag checked next confirms
        // the in-dialog checks really ran.
        QCOMPARE(form.exec(), int(QDialog::Accepted));
        QVERIFY(checkedWhileShown);
        QVERIFY(!form.isVisible());
        QVERIFY2(form.succeeded(), qPrintable(form.errorText()));
        // No message was recorded, so a successful backup raises no dialog.
        QCOMPARE(kayit.sayi(), 0);

        QVERIFY(form.lines().size() > 10);
        QVERIFY(linesShownWhileRunning > 1);
        const QString text = form.YedekMemo->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("Bekleniyor....\n")));
        QVERIFY(text.endsWith(form.lines().last()));
        // The server's lines, then the check by restoring, which found it whole.
        QVERIFY(form.lines().indexOf(QRegularExpression(QStringLiteral(".*closing file.*"))) >= 0);
        QCOMPARE(form.lines().last(), QStringLiteral("Yedek sağlam."));
        QVERIFY(form.result().ok());
        // The list gives the newest entry first, which is the backup just made.
        QCOMPARE(db::BackupPolicy::list(AppPaths::backupDir()).first().check, db::BackupPolicy::saglam());

        QVERIFY(form.backupFile().startsWith(AppPaths::backupDir() + QLatin1Char('/')));
        QVERIFY(QFileInfo(form.backupFile()).size() > 0);
        // The restore is tried only when a gbak path is found; otherwise this part is skipped.
        if (!BackupCheck::gbakPath().isEmpty()) {
            const QString err =
                BackupCheck::restore(form.backupFile(), m_home.path() + QStringLiteral("/geri.fdb"));
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
    }

    void failureClosesAndShowsTheError()
    {
        MesajKaydi kayit;
        db::ConnectParams p = m_home.params();
        // The folder named in this path is never created, so the backup must fail. The known
        // password lets the test check that it leaks into neither the message nor the memo.
        p.database = m_home.path() + QStringLiteral("/Dovrak/YOK.FDB");
        p.password = QStringLiteral("gizli-sifre");
        TYedekForm form(p);
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
        QVERIFY(!form.succeeded());
        // Exactly one message is expected, a warning whose text embeds the form's error text.
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Veritabanı Yedeklenemedi..\n\n")));
        QVERIFY(kayit.sonMetin().contains(form.errorText()));
        QVERIFY(!form.errorText().isEmpty());
        QVERIFY(!kayit.sonMetin().contains(p.password));
        QVERIFY(!form.YedekMemo->toPlainText().contains(p.password));
    }
};

QTEST_MAIN(TstYedekForm)
#include "tst_yedekform.moc"
