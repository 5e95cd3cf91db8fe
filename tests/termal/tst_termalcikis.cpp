// Handing bytes to thermal printers through the real ways: a socat
// listener for a network printer, a plain file and a pseudo-terminal for a
// device file, the private test CUPS with a raw queue; and the failures:
// a closed port, an unreachable host, a listener that never reads, a
// pseudo-terminal nobody reads, a missing device, a refused CUPS job. Every
// error comes within the bound.
#include "TermalTest.h"
#include "TestHome.h"
#include "print/TermalCikis.h"
#include "print/TermalYazici.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most an error may take: the bound and a margin for a loaded machine.
constexpr int kEnFazlaMs = TermalCikis::kSureMs + 1500;

QByteArray ornek()
{
    return QByteArray("\x1b@\x1bt\x0d") + Pc857::kodla(QStringLiteral("İıŞşĞğÇçÖöÜü\n")) +
           QByteArray("\x1d"
                      "VB\x00",
                      4);
}

// A TCP listener that accepts nothing and reads nothing: the kernel takes
// the connection and fills its buffer, as a printer that stopped reading.
class OkumayanDinleyici
{
public:
    explicit OkumayanDinleyici(int kuyruk = 4)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, kuyruk);
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
    }
    ~OkumayanDinleyici() { ::close(m_fd); }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A queue of the private test CUPS, named by its facts file or, on a server
// started before the raw queues were listed there, by its usual name.
QString kuyruk(const char* degisken, const QString& olagan)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) return {};
    const QString ad = qEnvironmentVariable(degisken, olagan);
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), ad});
    if (!p.waitForFinished(5000) || p.exitCode() != 0) return {};
    return ad;
}

QString gonderSure(const QString& ad, const QByteArray& veri, qint64& sure, bool durum = false)
{
    TermalYazici y = TermalYazici::coz(ad);
    y.durumSor = durum;
    QElapsedTimer t;
    t.start();
    const QString hata = TermalCikis::gonder(y, veri);
    sure = t.elapsed();
    return hata;
}

} // namespace

class TstTermalCikis : public QObject
{
    Q_OBJECT
    TestHome m_home;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        if (TermalTest::socat().isEmpty()) QSKIP("socat is not installed");
    }

    void tcpToSocatListener()
    {
        const quint16 port = TermalTest::bosPort();
        const QString dosya = m_dir.filePath(QStringLiteral("tcp.bin"));
        TermalTest::SocatYazici yazici(port, dosya);
        QVERIFY(yazici.calisiyor());
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(port), ornek(), sure);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(yazici.alinan(), ornek());
    }

    // A printer name that points at an ordinary file never writes into it
    // (the department printers come from the shared database).
    void plainFileIsRefused()
    {
        const QString dosya = m_dir.filePath(QStringLiteral("lp0"));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski");
        f.close();
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:") + dosya, ornek(), sure);
        QVERIFY2(hata.contains(QStringLiteral("aygıtı değil")), qPrintable(hata));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
    }

    // A named pipe read by another program stands for a printer port too.
    void deviceIsNamedPipe()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("lpfifo"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        QProcess cat;
        cat.start(QStringLiteral("cat"), {fifo});
        QVERIFY(cat.waitForStarted());
        QThread::msleep(200); // cat has the reading end open
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:") + fifo, ornek(), sure);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(cat.waitForFinished(5000));
        QCOMPARE(cat.readAllStandardOutput(), ornek());
    }

    // A serial or USB printer seen as a terminal: socat reads the other end.
    void deviceIsPseudoTerminal()
    {
        const QString pty = m_dir.filePath(QStringLiteral("ttyYazici"));
        const QString dosya = m_dir.filePath(QStringLiteral("pty.bin"));
        QProcess p;
        p.start(TermalTest::socat(), {QStringLiteral("-u"), QStringLiteral("PTY,link=%1,rawer").arg(pty),
                                      QStringLiteral("OPEN:%1,creat").arg(dosya)});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pty), 5000);
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:") + pty, ornek(), sure);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(dosya).size(), qint64(ornek().size()), 5000);
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ornek());
        p.terminate();
        p.waitForFinished();
    }

    void failuresComeWithinTheBound_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("parca");
        QTest::newRow("missing device")
            << QStringLiteral("escpos:/dev/usb/lp9") << QStringLiteral("bağlı değil");
        QTest::newRow("closed port") << QStringLiteral("escpos:127.0.0.1:%1").arg(TermalTest::bosPort())
                                     << QStringLiteral("bağlanılamadı");
        QTest::newRow("unknown host") << QStringLiteral("escpos:yok.invalid:9100") << QStringLiteral("adres");
        QTest::newRow("missing CUPS queue")
            << QStringLiteral("escpos:cups:MeltanaYok") << QStringLiteral("CUPS");
    }
    void failuresComeWithinTheBound()
    {
        QFETCH(QString, ad);
        QFETCH(QString, parca);
        qint64 sure = 0;
        const QString hata = gonderSure(ad, ornek(), sure);
        QVERIFY(!hata.isEmpty());
        QVERIFY2(hata.contains(parca, Qt::CaseInsensitive), qPrintable(hata));
        QVERIFY2(sure < kEnFazlaMs, qPrintable(QString::number(sure)));
    }

    // A host that never answers: a listener whose queue of connections is
    // full drops the next one's handshake, as a switched-off network printer
    // behind a switch does.
    void hostThatNeverAnswers()
    {
        OkumayanDinleyici d(0);
        QTcpSocket dolduran;
        dolduran.connectToHost(QHostAddress::LocalHost, d.port());
        QVERIFY(dolduran.waitForConnected(2000));
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(d.port()), ornek(), sure);
        QVERIFY2(hata.contains(QStringLiteral("yanıt yok")), qPrintable(hata));
        QVERIFY2(sure >= TermalCikis::kSureMs - 200 && sure < kEnFazlaMs, qPrintable(QString::number(sure)));
    }

    // A receipt too large for the buffers on the way (a long raster) to a
    // listener that reads nothing.
    void listenerThatNeverReads()
    {
        OkumayanDinleyici d;
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(d.port()),
                                        QByteArray(32 * 1024 * 1024, '\0'), sure);
        QVERIFY2(hata.contains(QStringLiteral("almıyor")), qPrintable(hata));
        QVERIFY2(sure >= TermalCikis::kSureMs - 200 && sure < kEnFazlaMs, qPrintable(QString::number(sure)));
    }

    // With the state question on, even a small receipt finds out.
    void stateQuestionToSilentListener()
    {
        OkumayanDinleyici d;
        qint64 sure = 0;
        const QString hata =
            gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(d.port()), ornek(), sure, true);
        QVERIFY2(hata.contains(QStringLiteral("yanıt vermiyor")), qPrintable(hata));
        QVERIFY(sure < kEnFazlaMs);
    }

    // The state question answered by a printer: online with paper, or out of paper.
    void stateQuestionAnswered_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("hata");
        QTest::newRow("ready") << QByteArray("\x16\x12") << QString();
        QTest::newRow("paper out") << QByteArray("\x1e\x72") << QStringLiteral("Yazıcının kağıdı bitmiş..");
    }
    void stateQuestionAnswered()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, hata);
        const quint16 port = TermalTest::bosPort();
        const QString dosya = m_dir.filePath(QStringLiteral("durum.bin"));
        QFile::remove(dosya);
        const QString cevapDosya = m_dir.filePath(QStringLiteral("cevap.bin"));
        QFile c(cevapDosya);
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write(cevap);
        c.close();
        // Answers the two state bytes, then keeps what it is sent.
        QProcess p;
        p.start(TermalTest::socat(), {QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(port),
                                      QStringLiteral("SYSTEM:cat '%1'; cat > '%2'").arg(cevapDosya, dosya)});
        QVERIFY(p.waitForStarted());
        QThread::msleep(300);
        qint64 sure = 0;
        QCOMPARE(gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(port), ornek(), sure, true), hata);
        if (hata.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dosya).size() >= 6 + ornek().size(), 5000);
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("\x10\x04\x01\x10\x04\x04") + ornek());
        }
        p.waitForFinished(3000);
        p.kill();
        p.waitForFinished();
    }

    // A terminal nobody reads fills up; the error comes at the bound.
    void pseudoTerminalNobodyReads()
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(::ptsname(master));
        qint64 sure = 0;
        const QString hata =
            gonderSure(QStringLiteral("escpos:") + slave, QByteArray(1024 * 1024, 'A'), sure);
        ::close(master);
        QVERIFY2(hata.contains(QStringLiteral("almıyor")), qPrintable(hata));
        QVERIFY(sure < kEnFazlaMs);
    }

    // The raw queue of the private test CUPS hands the bytes unchanged to a
    // socket printer, here a socat listener on the queue's port.
    void cupsRawQueue()
    {
        const QString ham = kuyruk("MELTANA_TEST_CUPS_RAW", QStringLiteral("MeltanaRaw"));
        const int p = qEnvironmentVariableIntValue("MELTANA_TEST_CUPS_RAW_PORT");
        const quint16 port = quint16(p ? p : 19157);
        if (ham.isEmpty()) QSKIP("no private CUPS test server with a raw queue (scripts/cups.sh)");
        const QString dosya = m_dir.filePath(QStringLiteral("cups.bin"));
        TermalTest::SocatYazici yazici(port, dosya);
        QVERIFY(yazici.calisiyor());
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:cups:") + ham, ornek(), sure);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(sure < kEnFazlaMs);
        QCOMPARE(yazici.alinan(), ornek());
    }

    // A queue that takes no jobs (cupsreject): the cashier hears it at once.
    void cupsQueueRefuses()
    {
        const QString red = kuyruk("MELTANA_TEST_CUPS_RED", QStringLiteral("MeltanaRawRed"));
        if (red.isEmpty()) QSKIP("no private CUPS test server with a refusing queue (scripts/cups.sh)");
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:cups:") + red, ornek(), sure);
        QVERIFY2(hata.contains(QStringLiteral("kuyruğu fişi almadı")), qPrintable(hata));
        QVERIFY(sure < kEnFazlaMs);
    }
};

QTEST_MAIN(TstTermalCikis)
#include "tst_termalcikis.moc"
