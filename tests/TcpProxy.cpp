/*
 * Relays TCP connections from a loopback port to one target server on a background thread, with
 * switches that the test thread flips through atomics. The constructor binds a free loopback port
 * and starts loop. Each turn, loop applies close-all, drops closed pairs and polls the listening
 * socket and both sockets of every pair. It then accepts and connects new pairs and copies bytes
 * each way, honouring the freeze, refuse and cut switches. Only the loop thread touches m_pairs
 * until the destructor has stopped and joined it, so the pairs need no lock.
 */
#include "TcpProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int connectTo(const QString& host, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The host must be a dotted IPv4 address, as inet_pton does no name lookup.
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host.toLatin1().constData(), &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    // TCP_NODELAY is set on both legs so that small protocol packets are forwarded without Nagle
    // delay.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Sends all of buf; false when the other end is gone.
bool sendAll(int fd, const char* buf, ssize_t n)
{
    while (n > 0) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE,
        // which would end the test process.
        const ssize_t w = ::send(fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        buf += w;
        n -= w;
    }
    return true;
}

} // namespace

TcpProxy::TcpProxy(const QString& targetHost, int targetPort)
    : m_targetHost(targetHost), m_targetPort(targetPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    a.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 16) != 0)
        throw std::runtime_error("proxy: cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { loop(); });
}

TcpProxy::~TcpProxy()
{
    // The loop checks m_stop each turn and polls with a 20 ms timeout, so the join usually waits
    // about one turn.
    m_stop = true;
    m_thread.join();
    for (Pair& p : m_pairs)
        closePair(p);
    ::close(m_listen);
}

QString TcpProxy::server() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

void TcpProxy::closePair(Pair& p)
{
    if (p.client >= 0) {
        ::shutdown(p.client, SHUT_RDWR);
        ::close(p.client);
    }
    if (p.server >= 0) {
        ::shutdown(p.server, SHUT_RDWR);
        ::close(p.server);
    }
    // Marking the pair -1 lets the next erase_if drop it and keeps a second closePair from closing
    // the sockets again.
    p.client = p.server = -1;
}

void TcpProxy::loop()
{
    std::vector<char> buf(65536);
    while (!m_stop) {
        if (m_closeAll.exchange(false)) {
            for (Pair& p : m_pairs)
                closePair(p);
        }
        // Pairs closed on the previous turn are removed before fds is built, so fds entries 2k+1
        // and 2k+2 always belong to m_pairs[k].
        std::erase_if(m_pairs, [](const Pair& p) { return p.client < 0; });

        std::vector<pollfd> fds;
        fds.push_back({m_listen, POLLIN, 0});
        // The flag is read once so the fds built here and the check after poll agree on whether
        // pair sockets were polled.
        const bool frozen = m_frozen;
        if (!frozen) {
            for (const Pair& p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
        }
        // A timeout or error just starts the next turn, so the switches are seen at least every 20
        // ms.
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;

        if (fds[0].revents & POLLIN) {
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c >= 0) {
                // When refusing, the client is still accepted and then closed at once, so it sees
                // its line dropped rather than refused at connect.
                const int s = m_refuseNew ? -1 : connectTo(m_targetHost, m_targetPort);
                if (s < 0) {
                    ::close(c);
                } else {
                    const int one = 1;
                    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    // The new pair is appended after fds was built, so the forwarding loop below,
                    // bounded by fds.size(), leaves it until the next turn.
                    m_pairs.push_back({c, s});
                }
            }
        }
        // Frozen while poll waited: bytes that came after the freeze stay
        // where they are.
        if (frozen || m_frozen) continue;
        // The loop walks fds two entries at a time after the listening socket; with two pairs fds
        // has five entries and i takes 0 and 2.
        for (size_t i = 0; i + 1 < fds.size(); i += 2) {
            Pair& p = m_pairs[i / 2];
            const pollfd& fc = fds[i + 1];
            const pollfd& fs = fds[i + 2];
            if (p.client < 0) continue;
            if (fc.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.client, buf.data(), buf.size(), 0);
                if (n <= 0 || !sendAll(p.server, buf.data(), n)) {
                    closePair(p);
                    continue;
                }
            }
            if (fs.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.server, buf.data(), buf.size(), 0);
                // Only a reply that carries data triggers the cut. exchange clears the flag, so
                // exactly one line is cut, and the bytes read are dropped.
                if (n > 0 && m_cutOnReply.exchange(false)) {
                    ++m_cuts;
                    closePair(p);
                    continue;
                }
                // A recv of 0 means the server hung up; closing both ends passes that hang-up on
                // to the client.
                if (n <= 0 || !sendAll(p.client, buf.data(), n)) closePair(p);
            }
        }
    }
}
