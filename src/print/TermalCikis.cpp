#include "print/TermalCikis.h"

#include "print/TermalYazici.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>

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
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString almiyor()
{
    return QStringLiteral("Yazıcı veriyi almıyor: kapalı, kağıdı bitmiş ya da kapağı açık olabilir..");
}

int kalanMs(const QDeadlineTimer& son)
{
    return int(std::max<qint64>(0, son.remainingTime()));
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
    if (cevap.size() < 2) return QStringLiteral("Yazıcı yanıt vermiyor: kapalı ya da meşgul olabilir..");
    const auto yazici = static_cast<unsigned char>(cevap[0]);
    const auto kagit = static_cast<unsigned char>(cevap[1]);
    if (kagit & 0x60) return QStringLiteral("Yazıcının kağıdı bitmiş..");
    if (yazici & 0x08)
        return QStringLiteral("Yazıcı çevrim dışı: kapağı açık ya da kağıdı bitmiş olabilir..");
    return {};
}

QString tcpGonder(const TermalYazici& y, const QByteArray& veri, const QDeadlineTimer& son)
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
    if (y.durumSor) {
        const QString hata = durumSor(s, son);
        if (!hata.isEmpty()) {
            s.abort();
            return hata;
        }
    }
    s.write(veri);
    while (s.bytesToWrite() > 0) {
        if (son.hasExpired() || !s.waitForBytesWritten(kalanMs(son))) {
            s.abort();
            return s.state() == QAbstractSocket::ConnectedState || son.hasExpired()
                       ? almiyor()
                       : QStringLiteral("Yazıcı bağlantıyı kesti..");
        }
    }
    // Every byte is with the system now, which sends it and closes the
    // connection behind it; nothing left to wait for.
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

QString gonderBekle(const TermalYazici& yazici, const QByteArray& veri, int sureMs)
{
    if (!yazici.hata.isEmpty()) return yazici.hata;
    const QDeadlineTimer son(sureMs);
    switch (yazici.baglanti) {
    case TermalYazici::Baglanti::Aygit:
        return aygitaYaz(yazici, veri, son);
    case TermalYazici::Baglanti::Tcp:
        return tcpGonder(yazici, veri, son);
    case TermalYazici::Baglanti::Cups:
        return cupsGonder(yazici, veri, son);
    }
    return {};
}

QString gonder(const TermalYazici& yazici, const QByteArray& veri, int sureMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return gonderBekle(yazici, veri, sureMs);

    struct Durum
    {
        std::atomic<bool> bitti{false};
        std::mutex kilit;
        QString hata;
    };
    auto durum = std::make_shared<Durum>();
    // A QThread, so that the socket's own timers work in it.
    QThread* is = QThread::create([durum, yazici, veri, sureMs] {
        const QString h = gonderBekle(yazici, veri, sureMs);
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
