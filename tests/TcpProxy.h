#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP proxy on loopback between a till and the Firebird server, for the
// tests of what a till does when its line fails. It forwards both ways on a
// thread of its own and can, on request:
//   - cut every line as soon as the server answers (the answer is dropped):
//     the till sent its commit, the server stored it, the till never hears;
//   - freeze every line: nothing is forwarded any more, the sockets stay
//     open (a till whose cable was pulled or whose power failed);
//   - refuse new lines (the server cannot be reached again).
class TcpProxy
{
public:
    TcpProxy(const QString& targetHost, int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int port() const { return m_port; }
    // "127.0.0.1/port": the host part of a database name through the proxy.
    QString server() const;

    // The next bytes the server sends on any line are dropped and that line
    // is closed at both ends. Fires once.
    void cutOnNextReply() { m_cutOnReply = true; }
    void setFrozen(bool frozen) { m_frozen = frozen; }
    void setRefuseNew(bool refuse) { m_refuseNew = refuse; }
    // Closes every line at both ends at once.
    void closeAll() { m_closeAll = true; }
    int cuts() const { return m_cuts; }

private:
    struct Pair
    {
        int client = -1;
        int server = -1;
    };
    void loop();
    void closePair(Pair& p);

    int m_listen = -1;
    int m_port = 0;
    QString m_targetHost;
    int m_targetPort = 0;
    std::vector<Pair> m_pairs;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cutOnReply{false};
    std::atomic<bool> m_frozen{false};
    std::atomic<bool> m_refuseNew{false};
    std::atomic<bool> m_closeAll{false};
    std::atomic<int> m_cuts{0};
};
