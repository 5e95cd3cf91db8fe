#include "print/TermalCikis.h"

#include "print/EscPos.h"
#include "print/TermalYazici.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>

#include <QSet>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString almiyor()
{
    return QStringLiteral("Yazıcı veriyi almıyor: kapalı, kağıdı bitmiş ya da kapağı açık olabilir..");
}

QString yanitYok()
{
    return QStringLiteral("Yazıcı yanıt vermiyor: kapalı ya da meşgul olabilir..");
}

int kalanMs(const QDeadlineTimer& son)
{
    return int(std::max<qint64>(0, son.remainingTime()));
}

speed_t hizKodu(int hiz)
{
    switch (hiz) {
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

QString aygitaYaz(const TermalYazici& y, const QByteArray& veri, const QDeadlineTimer& son)
{
    const QByteArray yol = y.hedef.toLocal8Bit();
    // Non-blocking: a printer that takes no data must not hold this thread
    // past the bound.
    const int fd = ::open(yol.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENODEV || e == ENXIO)
            return QStringLiteral("Yazıcı bağlı değil ya da kapalı (%1 bulunamadı)..").arg(y.hedef);
        if (e == EACCES || e == EPERM)
            return QStringLiteral("%1 yazıcısına yazma izni yok (kullanıcı \"lp\" grubunda olmalı)..")
                .arg(y.hedef);
        return QStringLiteral("%1 açılamadı: %2..").arg(y.hedef, QString::fromLocal8Bit(std::strerror(e)));
    }
    // Only a device (a printer port, a terminal, a pipe): a printer name
    // that points at an ordinary file must never write into it, whatever
    // the settings or the department list say.
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        ::close(fd);
        return QStringLiteral("%1 bir yazıcı aygıtı değil; fiş yazılmadı..").arg(y.hedef);
    }
    // A serial line (or anything else seen as a terminal) carries the bytes
    // unchanged: raw, 8N1 at the printer's speed, no flow control. Left at
    // its defaults, a terminal turns every LF into CR LF, which shifts a
    // picture by a byte.
    const bool terminal = ::isatty(fd) == 1;
    if (terminal) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            t.c_cflag &= ~tcflag_t(CSTOPB | PARENB | CRTSCTS | CSIZE);
            t.c_cflag |= CS8 | CLOCAL | CREAD;
            ::cfsetispeed(&t, hizKodu(y.hiz));
            ::cfsetospeed(&t, hizKodu(y.hiz));
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    qsizetype yazilan = 0;
    QString hata;
    while (yazilan < veri.size()) {
        const ssize_t n = ::write(fd, veri.constData() + yazilan, size_t(veri.size() - yazilan));
        if (n > 0) {
            yazilan += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            hata = QStringLiteral("%1 yazıcısına yazılamadı: %2..")
                       .arg(y.hedef, QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, kalanMs(son));
        if (r == 0 || son.hasExpired()) {
            hata = almiyor();
            break;
        }
        if (r > 0 && (p.revents & (POLLERR | POLLHUP))) {
            hata = QStringLiteral("%1 yazıcısının bağlantısı kesildi..").arg(y.hedef);
            break;
        }
    }
    // A serial line has sent everything when its output queue is empty.
    while (hata.isEmpty() && terminal) {
        int kalan = 0;
        if (::ioctl(fd, TIOCOUTQ, &kalan) != 0 || kalan <= 0) break;
        if (son.hasExpired()) {
            hata = almiyor();
            break;
        }
        ::usleep(10000);
    }
    // What a failed receipt left in the line's queue never reaches the
    // printer later.
    if (!hata.isEmpty() && terminal) ::tcflush(fd, TCOFLUSH);
    ::close(fd);
    return hata;
}

// DLE EOT 1 (printer state) and DLE EOT 4 (paper sensor): real-time
// requests a printer answers even when it is offline.
QString durumSor(QTcpSocket& s, const QDeadlineTimer& son)
{
    s.write(QByteArray("\x10\x04\x01\x10\x04\x04", 6));
    QByteArray cevap;
    while (cevap.size() < 2 && !son.hasExpired()) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(kalanMs(son))) break;
        cevap += s.read(2 - cevap.size());
    }
    if (cevap.size() < 2) return yanitYok();
    const auto yazici = static_cast<unsigned char>(cevap[0]);
    const auto kagit = static_cast<unsigned char>(cevap[1]);
    if (kagit & 0x60) return QStringLiteral("Yazıcının kağıdı bitmiş..");
    if (yazici & 0x08)
        return QStringLiteral("Yazıcı çevrim dışı: kapağı açık ya da kağıdı bitmiş olabilir..");
    return {};
}

// Drops the connection at once: what the system still holds for the
// printer is thrown away (an RST instead of sending it on), so nothing of a
// failed receipt comes out when the printer reads again.
void kes(QTcpSocket& s)
{
    const qintptr fd = s.socketDescriptor();
    if (fd >= 0) {
        const linger l{1, 0};
        ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    s.abort();
}

// Bytes sent but not yet acknowledged by the printer; -1 when unknown.
int onaysiz(const QTcpSocket& s)
{
    int n = 0;
    if (::ioctl(int(s.socketDescriptor()), SIOCOUTQ, &n) != 0) return -1;
    return n;
}

QString tcpGonder(const TermalYazici& y, const QByteArray& onEk, const QByteArray& veri,
                  const QDeadlineTimer& son, bool cekmece)
{
    QTcpSocket s;
    s.connectToHost(y.hedef, y.port);
    if (!s.waitForConnected(kalanMs(son))) {
        const bool sure = s.error() == QAbstractSocket::SocketTimeoutError ||
                          s.state() != QAbstractSocket::UnconnectedState;
        s.abort();
        if (sure)
            return QStringLiteral("%1 adresindeki yazıcıya ulaşılamadı (yanıt yok)..").arg(y.hedefMetni());
        if (s.error() == QAbstractSocket::HostNotFoundError)
            return QStringLiteral("Yazıcının adresi bulunamadı: %1..").arg(y.hedef);
        return QStringLiteral("%1 adresindeki yazıcıya bağlanılamadı: kapalı ya da ağa bağlı değil..")
            .arg(y.hedefMetni());
    }
    // A small send buffer: a printer that stops reading shows within the bound.
    s.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
    // First what brings the printer back from an earlier receipt cut off
    // on its way, so that it hears the state question as one.
    s.write(onEk);
    if (y.durumSor) {
        const QString hata = durumSor(s, son);
        if (!hata.isEmpty()) {
            // Out of paper or cover open, the cashier still gives change:
            // the real-time pulse opens the drawer all the same.
            if (cekmece && hata != yanitYok()) {
                s.write(EscPos::cekmeceAnlik());
                s.waitForBytesWritten(std::min(500, kalanMs(son)));
                s.disconnectFromHost();
                if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(200);
                return hata;
            }
            kes(s);
            return hata;
        }
    }
    s.write(veri);
    while (s.bytesToWrite() > 0) {
        if (son.hasExpired() || !s.waitForBytesWritten(kalanMs(son))) {
            const bool bagli = s.state() == QAbstractSocket::ConnectedState;
            kes(s);
            return bagli || son.hasExpired() ? almiyor() : QStringLiteral("Yazıcı bağlantıyı kesti..");
        }
    }
    // Taken only when the printer has acknowledged every byte: a printer that
    // stopped reading leaves them with the system however small the receipt.
    for (;;) {
        const bool bagli = s.state() == QAbstractSocket::ConnectedState;
        const int kalan = bagli ? onaysiz(s) : -1;
        if (kalan == 0 || (bagli && kalan < 0)) break;
        if (!bagli) {
            kes(s);
            return QStringLiteral("Yazıcı bağlantıyı kesti..");
        }
        if (son.hasExpired()) {
            kes(s);
            return almiyor();
        }
        s.waitForReadyRead(std::min(10, kalanMs(son)));
    }
    s.disconnectFromHost();
    return {};
}

QString cupsGonder(const TermalYazici& y, const QByteArray& veri, const QDeadlineTimer& son)
{
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return QStringLiteral("CUPS'un \"lp\" komutu bulunamadı (cups-client kurulu değil)..");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The program keeps SIGTERM and SIGHUP blocked in all its threads (they
    // reach it through a waiting thread); lp must not inherit that.
    p.setChildProcessModifier([] {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGTERM);
        sigaddset(&s, SIGHUP);
        ::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    });
    // Arguments go to lp as they are (no shell); the queue name was checked.
    p.start(lp, {QStringLiteral("-d"), y.hedef, QStringLiteral("-o"), QStringLiteral("raw"),
                 QStringLiteral("-t"), QStringLiteral("SatFis")});
    if (!p.waitForStarted(kalanMs(son))) return QStringLiteral("CUPS'a fiş gönderilemedi (lp çalışmadı)..");
    p.write(veri);
    p.closeWriteChannel();
    if (!p.waitForFinished(kalanMs(son))) {
        p.kill();
        p.waitForFinished(500);
        return QStringLiteral("CUPS yanıt vermiyor (%1)..").arg(y.hedefMetni());
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString cikti = QString::fromLocal8Bit(p.readAll()).trimmed();
        return QStringLiteral("CUPS \"%1\" kuyruğu fişi almadı..%2")
            .arg(y.hedef, cikti.isEmpty() ? QString() : QStringLiteral("\n") + cikti);
    }
    return {};
}

} // namespace

namespace TermalCikis {

namespace {

// The printers whose last receipt failed on its way: part of it may have
// reached them, maybe half a raster band. Kept for the run of the program.
std::mutex g_kilit;
QSet<QString> g_yarim;

} // namespace

QString gonderBekle(const TermalYazici& yazici, const QByteArray& veri, int sureMs, bool cekmece)
{
    if (!yazici.hata.isEmpty()) return yazici.hata;
    const QDeadlineTimer son(sureMs);
    // A CUPS queue takes whole jobs or none.
    const QString anahtar = yazici.baglanti == TermalYazici::Baglanti::Cups ? QString() : yazici.hedefMetni();
    bool toparla = false;
    if (!anahtar.isEmpty()) {
        std::lock_guard<std::mutex> l(g_kilit);
        toparla = g_yarim.contains(anahtar);
    }
    // Every receipt starts with ESC @; after a failed one, the printer is
    // first brought out of whatever command it was left in.
    const QByteArray onEk = toparla ? EscPos::toparla(yazici.resim ? yazici.nokta : 0) : QByteArray();
    QString hata;
    switch (yazici.baglanti) {
    case TermalYazici::Baglanti::Aygit:
        hata = aygitaYaz(yazici, onEk + veri, son);
        break;
    case TermalYazici::Baglanti::Tcp:
        hata = tcpGonder(yazici, onEk, veri, son, cekmece);
        break;
    case TermalYazici::Baglanti::Cups:
        hata = cupsGonder(yazici, veri, son);
        break;
    }
    if (!anahtar.isEmpty()) {
        std::lock_guard<std::mutex> l(g_kilit);
        if (hata.isEmpty())
            g_yarim.remove(anahtar);
        else
            g_yarim.insert(anahtar);
    }
    return hata;
}

QString gonder(const TermalYazici& yazici, const QByteArray& veri, int sureMs, bool cekmece)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return gonderBekle(yazici, veri, sureMs, cekmece);

    struct Durum
    {
        std::atomic<bool> bitti{false};
        std::mutex kilit;
        QString hata;
    };
    auto durum = std::make_shared<Durum>();
    // A QThread, so that the socket's own timers work in it.
    QThread* is = QThread::create([durum, yazici, veri, sureMs, cekmece] {
        const QString h = gonderBekle(yazici, veri, sureMs, cekmece);
        std::lock_guard<std::mutex> l(durum->kilit);
        durum->hata = h;
        durum->bitti = true;
    });
    QObject::connect(is, &QThread::finished, is, &QObject::deleteLater);

    QEventLoop dongu;
    QObject::connect(is, &QThread::finished, &dongu, &QEventLoop::quit);
    // The sending bounds itself; this is only the last guard.
    QTimer::singleShot(sureMs + 1000, &dongu, &QEventLoop::quit);
    is->start();
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    // A thread that outlives the guard ends by itself and frees itself.
    if (!durum->bitti) return almiyor();
    std::lock_guard<std::mutex> l(durum->kilit);
    return durum->hata;
}

} // namespace TermalCikis
