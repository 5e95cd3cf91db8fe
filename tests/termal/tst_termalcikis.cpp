// Handing bytes to thermal printers through the real ways: a socat
// listener for a network printer, a plain file and a pseudo-terminal for a
// device file, the private test CUPS with a raw queue; and the failures:
// a closed port, an unreachable host, a listener that never reads, a
// pseudo-terminal nobody reads, a missing device, a refused CUPS job. Every
// error comes within the bound.
#include "TermalTest.h"
#include "TestHome.h"
#include "print/EscPos.h"
#include "print/TermalCikis.h"
#include "print/TermalYazici.h"

#include <QImage>

#include <QTemporaryDir>
#include <QtTest>

#include <future>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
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
    // alimTamponu > 0: the receive buffer of each connection, as small as a
    // printer's own.
    explicit OkumayanDinleyici(int kuyruk = 4, int alimTamponu = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (alimTamponu > 0) ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &alimTamponu, sizeof alimTamponu);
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

    // The printer reads again: takes the next connection (waiting up to
    // sureMs for it) and reads it to its end, a close or a reset.
    QByteArray oku(int sureMs = 10000) const
    {
        QByteArray b;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, sureMs) <= 0) return b;
        const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return b;
        char tampon[8192];
        for (;;) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, sureMs) <= 0) break;
            const ssize_t n = ::read(c, tampon, sizeof tampon);
            if (n <= 0) break;
            b.append(tampon, n);
        }
        ::close(c);
        return b;
    }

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

// A receipt printed as a picture: a pattern whose bytes hold every kind of
// value, commands and line feeds included, as a real picture's do.
QByteArray resimliFis(int yukseklik)
{
    QImage img(576, yukseklik, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < yukseklik; ++y)
        for (int x = 0; x < 576; ++x)
            if ((x * 7 + y * 13 + x * y) % 5 < 2) img.setPixel(x, y, qRgb(0, 0, 0));
    return EscPos::baslat() + EscPos::raster(img) + EscPos::kes();
}

// What a printer makes of a byte stream: commands, raster bands and the
// text it would print, as an ESC/POS printer reads it.
struct Okuma
{
    int bantlar = 0;         // raster bands begun
    int sonBantlar = 0;      // whole bands after the last ESC @
    int kesimler = 0;        // cuts
    qsizetype metin = 0;     // bytes printed as text
    bool bantIcinde = false; // the stream ended inside a band
};

Okuma yaziciOkur(const QByteArray& b)
{
    Okuma o;
    qsizetype kalan = 0;
    qsizetype i = 0;
    const auto u = [&](qsizetype k) { return k < b.size() ? int(uchar(b[k])) : 0; };
    while (i < b.size()) {
        if (kalan > 0) {
            const qsizetype al = std::min(kalan, b.size() - i);
            i += al;
            kalan -= al;
            if (kalan == 0) ++o.sonBantlar;
            continue;
        }
        const int c = u(i);
        if (c == 0x1B) {
            const int k = u(i + 1);
            if (k == '@') {
                o.sonBantlar = 0;
                i += 2;
            } else {
                i += k == 'p' ? 5 : 3;
            }
        } else if (c == 0x1D) {
            const int k = u(i + 1);
            if (k == 'v') {
                kalan = qsizetype(u(i + 4) + 256 * u(i + 5)) * (u(i + 6) + 256 * u(i + 7));
                ++o.bantlar;
                i += 8;
            } else if (k == 'V') {
                ++o.kesimler;
                i += 4;
            } else {
                i += 3;
            }
        } else if (c == 0x10) {
            i += u(i + 1) == 0x14 ? 5 : 3;
        } else {
            if (c != 0) ++o.metin;
            ++i;
        }
    }
    o.bantIcinde = kalan > 0;
    return o;
}

QString gonderSure(const QString& ad, const QByteArray& veri, qint64& sure, bool durum = false,
                   bool cekmece = false)
{
    TermalYazici y = TermalYazici::coz(ad);
    y.durumSor = durum;
    QElapsedTimer t;
    t.start();
    const QString hata = TermalCikis::gonder(y, veri, TermalCikis::kSureMs, cekmece);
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
        // cat may have ended already, while the sending's wait let events in.
        if (cat.state() != QProcess::NotRunning) QVERIFY(cat.waitForFinished(5000));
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
        QVERIFY2(hata.contains(QStringLiteral("almıyor")), qPrintable(hata));
        QVERIFY(sure < kEnFazlaMs);
        // Read again afterwards, the line holds nothing of the failed receipt.
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        char tampon[4096];
        qsizetype gec = 0;
        for (ssize_t n; (n = ::read(master, tampon, sizeof tampon)) > 0;)
            gec += n;
        ::close(master);
        // At most what the other end had already taken in (its line
        // discipline's own buffer); the queue on the way is gone.
        QVERIFY2(gec <= 4096, qPrintable(QString::number(gec)));
    }

    // A printer that stops reading in the middle of a picture receipt and
    // reads again after the cashier was told: nothing more of the failed
    // receipt reaches it (what the system still held is thrown away), and
    // the next receipt comes out whole, its picture read as a picture, even
    // though the failed one broke off inside a raster band.
    void stalledPrinterGetsNothingLateAndRecovers()
    {
        OkumayanDinleyici d(4, 4096);
        // A printer without a Turkish code page: its receipts are pictures.
        TermalYazici y = TermalYazici::coz(QStringLiteral("escpos:127.0.0.1:%1").arg(d.port()));
        y.resim = true;
        y.nokta = 576;
        const QByteArray ilk = resimliFis(2000);
        QElapsedTimer t;
        t.start();
        const QString hata = TermalCikis::gonder(y, ilk);
        QVERIFY2(hata.contains(QStringLiteral("almıyor")), qPrintable(hata));
        QVERIFY(t.elapsed() < kEnFazlaMs);

        // The printer reads again.
        const QByteArray gec = d.oku(3000);
        QVERIFY2(gec.size() < 32 * 1024, qPrintable(QString::number(gec.size())));

        const QByteArray ikinci = resimliFis(600);
        auto okuyan = std::async(std::launch::async, [&d] { return d.oku(); });
        const QString hata2 = TermalCikis::gonder(y, ikinci);
        QVERIFY2(hata2.isEmpty(), qPrintable(hata2));
        const QByteArray alinan = okuyan.get();
        QVERIFY(alinan.endsWith(ikinci));

        const Okuma o = yaziciOkur(gec + alinan);
        QCOMPARE(o.metin, qsizetype(0));
        QVERIFY(!o.bantIcinde);
        QCOMPARE(o.sonBantlar, yaziciOkur(ikinci).bantlar);
        QVERIFY(o.kesimler >= 1);
    }

    // A printer that stops reading is noticed for a small receipt too: it
    // has not taken the receipt until it has acknowledged every byte.
    void smallReceiptToPrinterThatStoppedReading()
    {
        OkumayanDinleyici d(4, 2048);
        QByteArray fis = ornek();
        while (fis.size() < 6 * 1024)
            fis += Pc857::kodla(QStringLiteral("ÇAY 1000 G %20                      *80,91\n"));
        qint64 sure = 0;
        const QString hata = gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(d.port()), fis, sure);
        QVERIFY2(hata.contains(QStringLiteral("almıyor")), qPrintable(hata));
        QVERIFY(sure < kEnFazlaMs);
    }

    // A serial printer on a terminal left at its default line settings
    // (which turn LF into CR LF): the line is set raw, 8N1, at the
    // printer's speed, and the bytes arrive unchanged.
    void serialLineIsRawAtItsSpeed_data()
    {
        QTest::addColumn<int>("hiz");
        QTest::addColumn<int>("kod");
        QTest::newRow("9600") << 9600 << int(B9600);
        QTest::newRow("38400") << 38400 << int(B38400);
        QTest::newRow("115200") << 115200 << int(B115200);
    }
    void serialLineIsRawAtItsSpeed()
    {
        QFETCH(int, hiz);
        QFETCH(int, kod);
        const QString pty = m_dir.filePath(QStringLiteral("ttySeri%1").arg(hiz));
        const QString dosya = m_dir.filePath(QStringLiteral("seri%1.bin").arg(hiz));
        QProcess p;
        p.start(TermalTest::socat(), {QStringLiteral("-u"), QStringLiteral("PTY,link=%1").arg(pty),
                                      QStringLiteral("OPEN:%1,creat").arg(dosya)});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pty), 5000);
        // Held open here too, so the line keeps what was set on it.
        const int tut = ::open(pty.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(tut >= 0);
        termios once{};
        QVERIFY(::tcgetattr(tut, &once) == 0);
        QVERIFY(once.c_oflag & ONLCR); // the default that spoils pictures

        const QByteArray veri = ornek() + resimliFis(40);
        QVERIFY(veri.contains('\n'));
        TermalYazici y = TermalYazici::coz(QStringLiteral("escpos:") + pty);
        y.hiz = hiz;
        const QString hata = TermalCikis::gonder(y, veri);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dosya).size() >= veri.size(), 5000);
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), veri);

        termios t{};
        QVERIFY(::tcgetattr(tut, &t) == 0);
        ::close(tut);
        QCOMPARE(int(::cfgetospeed(&t)), kod);
        QVERIFY(!(t.c_oflag & OPOST));
        QVERIFY(!(t.c_lflag & (ICANON | ECHO)));
        QCOMPARE(int(t.c_cflag & (CSIZE | PARENB | CSTOPB)), int(CS8));
        p.terminate();
        p.waitForFinished();
    }

    // Out of paper, the receipt is not sent, but a cash sale's drawer still
    // gets the real-time pulse: the cashier has change to give.
    void paperOutStillOpensTheDrawer_data()
    {
        QTest::addColumn<bool>("cekmece");
        QTest::newRow("cash") << true;
        QTest::newRow("card") << false;
    }
    void paperOutStillOpensTheDrawer()
    {
        QFETCH(bool, cekmece);
        const quint16 port = TermalTest::bosPort();
        const QString dosya = m_dir.filePath(QStringLiteral("kagitsiz.bin"));
        QFile::remove(dosya);
        const QString cevapDosya = m_dir.filePath(QStringLiteral("kagitsiz-cevap.bin"));
        QFile c(cevapDosya);
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write(QByteArray("\x1e\x72"));
        c.close();
        QProcess p;
        p.start(TermalTest::socat(), {QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(port),
                                      QStringLiteral("SYSTEM:cat '%1'; cat > '%2'").arg(cevapDosya, dosya)});
        QVERIFY(p.waitForStarted());
        QThread::msleep(300);
        qint64 sure = 0;
        QCOMPARE(gonderSure(QStringLiteral("escpos:127.0.0.1:%1").arg(port),
                            ornek().insert(2, EscPos::cekmeceAc()), sure, true, cekmece),
                 QStringLiteral("Yazıcının kağıdı bitmiş.."));
        QVERIFY(p.waitForFinished(5000));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray soru("\x10\x04\x01\x10\x04\x04", 6);
        QCOMPARE(f.readAll(), cekmece ? soru + EscPos::cekmeceAnlik() : soru);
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
