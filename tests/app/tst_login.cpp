// The login window through real widgets on a real embedded database.
#include "OwnFbServer.h"
#include "TestHome.h"
#include "app/IlkKurulumUnit.h"
#include "app/LoginUnit.h"
#include "data/DmUnit.h"
#include "data/Password.h"
#include "data/Schema.h"
#include "data/SemaDenetimi.h"
#include "ui/MesajKaydi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Each case shares m_home's database, created once in initTestCase, and Qt runs the slots in the
// order they are declared. Cashiers added by one case therefore stay for the later ones:
// splashThenLoginPageWithCashierListFocused still sees exactly two, and
// sameNameOnlyTheChosenCashier counts from the end of the list.
class TstLogin : public QObject
{
    Q_OBJECT
    TestHome m_home;

    // A cashier with a password kept in plain text, as an older database has it.
    void addPlainCashier(const QString& name, const QString& password)
    {
        // Each call opens a connection of its own with the home's params, so it works whether or
        // not a form is connected.
        db::Connection c;
        c.open(m_home.params());
        // The name and password are bound as parameters, so apostrophes as in AYŞE O'NEİL are
        // stored unchanged. GEN_ID gives each cashier the next id, so the first one added after
        // createDatabase gets 1, which the "plain stored" row of loginCheck expects.
        c.execute(QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE, YONETICI) "
                                 "VALUES (GEN_ID(GEN_KASIYER_ID, 1), ?, ?, 'H')"),
                  {name, password});
    }

    // Calls connectNow at once instead of waiting for the splash page, so each case starts on a
    // connected login page. The unique_ptr destroys the form at the end of its scope, which lets a
    // case run each attempt on a fresh form.
    std::unique_ptr<TLoginForm> connectedForm()
    {
        auto f = std::make_unique<TLoginForm>();
        f->show();
        // The form is made the active window so focus checks and key clicks reach its widgets as
        // they would for a user.
        QApplication::setActiveWindow(f.get());
        f->connectNow();
        return f;
    }

private slots:
    void initTestCase()
    {
        // The administrator's password goes in through createDatabase, and the "hashed" row of
        // loginCheck logs in with it. The second cashier keeps its password in plain text.
        m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("Gizli1"));
        addPlainCashier(QStringLiteral("AYŞE O'NEİL"), QStringLiteral("Düz'Şifre"));
    }

    // Runs after every case, so server addresses, default accounts or file permissions written by
    // one case never reach the next.
    void cleanup() { QFile::remove(m_home.path() + QStringLiteral("/IniFile/Client.Ini")); }

    // This runs without connectNow: page 0 (the splash) shows first, then page 1 within 5 s with
    // the progress bar at 100. The count of 2 is YÖNETİCİ and AYŞE O'NEİL, because this case runs
    // before any other adds cashiers.
    void splashThenLoginPageWithCashierListFocused()
    {
        TLoginForm f;
        f.show();
        QCOMPARE(f.Pages->currentIndex(), 0);
        QVERIFY(f.SurumLb->text().startsWith(QStringLiteral("Sürüm : ")));
        QTRY_COMPARE_WITH_TIMEOUT(f.Pages->currentIndex(), 1, 5000);
        QCOMPARE(f.Progress->value(), 100);
        // With no Client.Ini present, the machine takes the "Ana Makine" role.
        QCOMPARE(f.session().machineRole, QStringLiteral("Ana Makine"));
        QCOMPARE(f.KasiyerCb->count(), 2);
        QApplication::setActiveWindow(&f);
        QTRY_VERIFY(f.KasiyerCb->hasFocus());
        // Return in the cashier list moves focus to the password field instead of submitting.
        QTest::keyClick(f.KasiyerCb, Qt::Key_Return);
        QVERIFY(f.SifreEd->hasFocus());
    }

    // Each row gives the typed name and password, the expected message and the expected cashier
    // id.
    void loginCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: logged in
        QTest::addColumn<QString>("id");
        const QString wrong = QStringLiteral("Kasiyer Adı veya Şifresi Yanlış..");
        QTest::newRow("hashed") << "YÖNETİCİ"
                                << "Gizli1"
                                << ""
                                << "0";
        // Blanks around both the name and the password are trimmed before the check, and
        // cashierName is compared with name.trimmed().
        QTest::newRow("blanks ignored") << "  YÖNETİCİ "
                                        << "  Gizli1  "
                                        << ""
                                        << "0";
        // The hashed password is compared case-sensitively, so "gizli1" fails with the same text
        // as an unknown name.
        QTest::newRow("case differs") << "YÖNETİCİ"
                                      << "gizli1" << wrong << "";
        // A plain-stored password opens the account too, and the cashier gets the id 1 given by
        // addPlainCashier.
        QTest::newRow("plain stored") << "AYŞE O'NEİL"
                                      << "Düz'Şifre"
                                      << ""
                                      << "1";
        QTest::newRow("plain case differs") << "AYŞE O'NEİL"
                                            << "DÜZ'ŞİFRE" << wrong << "";
        // Quote-and-OR text matches no cashier, so the name is compared as a value and never run
        // as SQL.
        QTest::newRow("unknown name") << "X' OR '1'='1"
                                      << "Gizli1" << wrong << "";
        // A password of blanks only counts as empty and gets the "enter cashier and password"
        // message, not the wrong-password one.
        QTest::newRow("empty password") << "YÖNETİCİ"
                                        << "   "
                                        << "Lütfen Kasiyer ve Şifresini Giriniz.."
                                        << "";
        QTest::newRow("empty name") << ""
                                    << "Gizli1"
                                    << "Lütfen Kasiyer ve Şifresini Giriniz.."
                                    << "";
    }

    // On success no message is shown, the session carries the id and trimmed name, and the dialog
    // is accepted. On failure the last message text must match, and the form stays open with its
    // entries.
    void loginCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, id);
        MesajKaydi kayit;
        // A new connected form for each row, so one row's session cannot carry into another.
        auto f = connectedForm();
        f->KasiyerCb->setEditText(name);
        f->SifreEd->setText(password);
        // Return in the password field submits the login.
        QTest::keyClick(f->SifreEd, Qt::Key_Return);
        if (message.isEmpty()) {
            QCOMPARE(kayit.sayi(), 0);
            QVERIFY(f->session().loggedIn);
            QCOMPARE(f->session().cashierId, id);
            QCOMPARE(f->session().cashierName, name.trimmed());
            QCOMPARE(f->result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(kayit.sonMetin(), message);
            QVERIFY(!f->session().loggedIn);
            QVERIFY(f->isVisible());
            // The entries stay for another try.
            QCOMPARE(f->SifreEd->text(), password);
        }
    }

    // A plain password of an older database is replaced by its hash at the
    // first login with it; a wrong password changes nothing.
    void plainPasswordIsHashedOnLogin()
    {
        // The first attempt uses the wrong case inside its own block, so its form is destroyed
        // before the stored value is read, and that value must still be the plain "Eski1".
        addPlainCashier(QStringLiteral("ESKİ KASİYER"), QStringLiteral("Eski1"));
        db::Connection c;
        c.open(m_home.params());
        // Queries again on every call, so it sees what the form's own connection wrote.
        const auto stored = [&] {
            return c
                .query(QStringLiteral("SELECT KASIYER_SIFRE FROM KASIYER WHERE KASIYER_ADI=?"),
                       {QStringLiteral("ESKİ KASİYER")})
                .first(QStringLiteral("KASIYER_SIFRE"))
                .toString();
        };
        MesajKaydi kayit;
        {
            auto f = connectedForm();
            f->KasiyerCb->setEditText(QStringLiteral("ESKİ KASİYER"));
            f->SifreEd->setText(QStringLiteral("eski1"));
            QTest::keyClick(f->SifreEd, Qt::Key_Return);
            QVERIFY(!f->session().loggedIn);
        }
        QCOMPARE(stored(), QStringLiteral("Eski1"));
        // Round one replaces the plain text with a hash. Round two must log in against that hash,
        // and the value must still verify as "Eski1".
        for (int i = 0; i < 2; ++i) {
            auto f = connectedForm();
            f->KasiyerCb->setEditText(QStringLiteral("ESKİ KASİYER"));
            // The blanks are trimmed before hashing, since the stored hash verifies against
            // "Eski1" without them.
            f->SifreEd->setText(QStringLiteral(" Eski1 "));
            QTest::keyClick(f->SifreEd, Qt::Key_Return);
            QVERIFY(f->session().loggedIn);
            QVERIFY(Password::isHash(stored()));
            QVERIFY(Password::verify(stored(), QStringLiteral("Eski1")));
        }
    }

    // Client.Ini holds the server password: readable by others, it is named
    // in a warning and the till still connects; private, nothing is said.
    void readableClientIniIsNamed()
    {
        // Written by writeFile with its default permissions, the file brings no message and the
        // login page is reached.
        m_home.writeFile(QStringLiteral("IniFile/Client.Ini"), "[CLIENT]\nKULLANICI=SYSDBA\nSIFRE=sunucu\n");
        const QString path = m_home.path() + QStringLiteral("/IniFile/Client.Ini");
        {
            MesajKaydi kayit;
            auto f = connectedForm();
            QCOMPARE(kayit.sayi(), 0);
            QCOMPARE(f->Pages->currentIndex(), 1);
        }
        // Group and other read bits make the file readable by others, which is the case that must
        // draw a warning.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
        MesajKaydi kayit;
        auto f = connectedForm();
        QCOMPARE(kayit.sayi(), 1);
        // The warning names the file in native separators.
        QVERIFY(kayit.sonMetin().contains(QDir::toNativeSeparators(path)));
        QCOMPARE(f->Pages->currentIndex(), 1);
    }

    // F9 in the password field logs in with VARSAYILAN_KASIYER and VARSAYILAN_SIFRE from
    // Client.Ini, and CRLF line endings in the file are read as well.
    void f9UsesTheDefaultAccount()
    {
        m_home.writeFile(QStringLiteral("IniFile/Client.Ini"),
                         "[CLIENT]\r\nVARSAYILAN_KASIYER=YÖNETİCİ\r\nVARSAYILAN_SIFRE=Gizli1\r\n");
        MesajKaydi kayit;
        auto f = connectedForm();
        QTest::keyClick(f->SifreEd, Qt::Key_F9);
        QVERIFY(f->session().loggedIn);
        QCOMPARE(kayit.sayi(), 0);
    }

    // Vazgeç hides the form and rejects it without a session.
    void cancelEndsWithoutLogin()
    {
        auto f = connectedForm();
        QTest::mouseClick(f->VazgecBtn, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->session().loggedIn);
        QCOMPARE(f->result(), int(QDialog::Rejected));
    }

    void unreachableMainMachine()
    {
        m_home.writeFile(QStringLiteral("IniFile/Client.Ini"),
                         "[CLIENT]\nDURUM=1\nIP=127.0.0.1/1\nYOL=C:\\Market\n");
        MesajKaydi kayit;
        auto f = connectedForm();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Veritabanına Bağlanılamıyor.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(f->session().machineRole, QStringLiteral("Terminal"));
        QVERIFY(!f->isVisible());
        QVERIFY(!f->session().loggedIn);
    }

    // A main machine whose server offers no wire encryption (only the legacy
    // sign-in): the till says why it is refused and what can be done, in
    // Turkish, with what ESKI_GIRIS does; never the engine's English text.
    void serverWithoutWireEncryptionNamesTheCause()
    {
        // The server's files go into a temporary folder. FB_TEST_LEGACY is handed to OwnFbServer
        // in its environment. The port is 3000 + pid%400 + 620, so it lies between 3620 and 4019
        // (pid 12345 gives 345 and port 3965), clear of the 3173–3572 range used in tst_backup.
        QTemporaryDir kok;
        QProcessEnvironment ayar;
        ayar.insert(QStringLiteral("FB_TEST_LEGACY"), QStringLiteral("1"));
        OwnFbServer sunucu(kok.path() + QStringLiteral("/fb"), 3000 + int(::getpid() % 400) + 620, ayar);
        const QString basladi = sunucu.start();
        // The case is skipped, not failed, when the server cannot be started here.
        if (!basladi.isEmpty()) QSKIP(qPrintable(QStringLiteral("kendi sunucusu başlamadı: ") + basladi));
        // Client.Ini points the till at that server, with this home as its folder and the server's
        // password.
        m_home.writeFile(QStringLiteral("IniFile/Client.Ini"),
                         QStringLiteral("[CLIENT]\nDURUM=1\nIP=%1\nYOL=%2\nSIFRE=%3\n")
                             .arg(sunucu.server(), m_home.path(), sunucu.password())
                             .toUtf8());
        MesajKaydi kayit;
        auto f = connectedForm();
        // Exactly one message is shown. It must begin with the usual failure text and then name
        // the cause, the ESKI_GIRIS=1 setting, WireCrypt and Client.Ini.
        QCOMPARE(kayit.sayi(), 1);
        const QString metin = kayit.sonMetin();
        QVERIFY2(metin.startsWith(QStringLiteral("Veritabanına Bağlanılamıyor..")), qPrintable(metin));
        for (const QString& parca : {QStringLiteral("şifrele"), QStringLiteral("ESKI_GIRIS=1"),
                                     QStringLiteral("WireCrypt"), QStringLiteral("Client.Ini")})
            QVERIFY2(metin.contains(parca), qPrintable(metin));
        // No English "encryption" in any letter case, so the engine's own error text is never
        // passed through.
        QVERIFY2(!metin.contains(QStringLiteral("encryption"), Qt::CaseInsensitive), qPrintable(metin));
        QVERIFY(!f->session().loggedIn);
    }

    void upgradeButtonEndsWithBitti()
    {
        auto f = connectedForm();
        // The upgrade button runs on the connected database and ends by setting its label to
        // "Bitti".
        QTest::mouseClick(f->GecisBtn, Qt::LeftButton);
        QCOMPARE(f->GecLb->text(), QStringLiteral("Bitti"));
    }

    void firstStartCreatesTheDatabase()
    {
        TestHome other;
        MesajKaydi kayit;
        // The first-start form is given the path of a fresh home that has no database yet.
        TIlkKurulumForm f(other.databasePath());
        f.AdEd->setText(QStringLiteral("MÜDÜR"));
        f.SifreEd->setText(QStringLiteral("abc"));
        f.Sifre2Ed->setText(QStringLiteral("abd"));
        // Passwords that differ are refused with a message.
        QVERIFY(!f.create());
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Girilen Şifreler Aynı Değil.."));
        f.SifreEd->setText(QStringLiteral("   "));
        f.Sifre2Ed->setText(QStringLiteral("   "));
        // Passwords of blanks only are refused as well, and no database file is made by either
        // refused attempt.
        QVERIFY(!f.create());
        QVERIFY(!QFile::exists(other.databasePath()));
        f.SifreEd->setText(QStringLiteral("abc"));
        f.Sifre2Ed->setText(QStringLiteral("abc"));
        // With matching passwords the database is created. Its cashier 0 is the typed name,
        // YONETICI is 'E', and the password is stored as a hash that verifies as "abc".
        QVERIFY(f.create());
        db::Connection c;
        c.open(other.params());
        const auto rs = c.query(
            QStringLiteral("SELECT KASIYER_ADI, KASIYER_SIFRE, YONETICI FROM KASIYER WHERE KASIYER_ID=0"));
        QCOMPARE(rs.first(QStringLiteral("KASIYER_ADI")).toString(), QStringLiteral("MÜDÜR"));
        QCOMPARE(rs.first(QStringLiteral("YONETICI")).toString(), QStringLiteral("E"));
        QVERIFY(Password::isHash(rs.first(QStringLiteral("KASIYER_SIFRE")).toString()));
        QVERIFY(
            Password::verify(rs.first(QStringLiteral("KASIYER_SIFRE")).toString(), QStringLiteral("abc")));
    }

    // Two cashiers of the same name: the password of one does not open the
    // other's account, and the one chosen in the list is the one logged in.
    void sameNameOnlyTheChosenCashier()
    {
        // Both MEHMETs are added with plain passwords. "bir" belongs to the first one, so using it
        // on the second must fail. This shows the check goes by the entry chosen in the list and
        // not by the name.
        addPlainCashier(QStringLiteral("MEHMET"), QStringLiteral("bir"));
        addPlainCashier(QStringLiteral("MEHMET"), QStringLiteral("iki"));
        MesajKaydi kayit;
        auto f = connectedForm();
        // Cashiers added by earlier cases stay; the two MEHMETs are the last.
        const int ikinciMehmet = f->KasiyerCb->count() - 1;
        QCOMPARE(f->KasiyerCb->itemText(ikinciMehmet), QStringLiteral("MEHMET"));
        QCOMPARE(f->KasiyerCb->itemText(ikinciMehmet - 1), QStringLiteral("MEHMET"));
        f->KasiyerCb->setCurrentIndex(ikinciMehmet);
        f->SifreEd->setText(QStringLiteral("bir"));
        QTest::keyClick(f->SifreEd, Qt::Key_Return);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Kasiyer Adı veya Şifresi Yanlış.."));
        QVERIFY(!f->session().loggedIn);
        f->SifreEd->setText(QStringLiteral("iki"));
        QTest::keyClick(f->SifreEd, Qt::Key_Return);
        QVERIFY(f->session().loggedIn);
        db::Connection c;
        c.open(m_home.params());
        // MAX gives the second MEHMET, because each added cashier takes a higher generator value.
        const QString ikinci =
            c.query(QStringLiteral("SELECT MAX(KASIYER_ID) FROM KASIYER WHERE KASIYER_ADI='MEHMET'"))
                .rows.at(0)
                .at(0)
                .toString();
        QCOMPARE(f->session().cashierId, ikinci);
    }

    // A database of the earlier layout, opened without "Versiyon Geçiş
    // İşlemi", is brought to the current layout at start: the day's sale
    // number can be taken at once.
    void olderDatabaseUpgradedAtStart()
    {
        TestHome other;
        // The other home gets the earlier layout. eksikler being non-empty confirms that it lacks
        // parts of the current layout.
        Schema::createOldLayout(other.params());
        {
            db::Connection c;
            c.open(other.params());
            QVERIFY(!SemaDenetimi::eksikler(c).isEmpty());
            // A cashier inserted without YONETICI, as the old layout allows.
            c.execute(QStringLiteral(
                "INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE) VALUES (7, 'ESKİ', 'x')"));
        }
        MesajKaydi kayit;
        auto f = connectedForm();
        // Connecting upgrades the database without a message and lists its one cashier.
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(f->KasiyerCb->count(), 1);
        // The form and its connection are destroyed before a new connection checks the layout.
        f.reset();
        db::Connection c;
        c.open(other.params());
        QCOMPARE(SemaDenetimi::eksikler(c), QStringList());
        // The day's sale number query runs right away on the upgraded database and gives 1, the
        // first sale of today.
        QCOMPARE(c.execute(Schema::takeSaleNumberSql(), {QDate::currentDate()}).value(0).toInt(), 1);
    }
};

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
