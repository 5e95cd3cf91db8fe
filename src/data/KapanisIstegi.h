#pragma once

#include <QObject>
#include <QTimer>

namespace Firebird {
class IAttachment;
class IEvents;
} // namespace Firebird

namespace db {

class Connection;

// The request a main machine sends to every other till before it restores
// the database: the database event MELTANA_KAPAT, posted in one committed
// statement and delivered by the server to every attachment listening.
namespace KapanisIstegi {
// The event's name (fixed: nothing from outside goes into the statement).
inline constexpr const char* olayAdi = "MELTANA_KAPAT";
// Posts the event. The listener on this same connection lets this post
// pass (the server delivers it to the poster too).
void gonder(Connection& connection);
} // namespace KapanisIstegi

// Listens for MELTANA_KAPAT on a connection's attachment and emits istendi()
// on the thread that made it (the window thread) when another till posts it.
//
// The server calls back on a thread of the client library; the callback
// only takes the counts and hands them over with a queued call. The events
// are queued again after each delivery, and again on the connection's new
// attachment when it has reconnected (checked every second); when the
// connection is closed they are cancelled. The callback object lives as long
// as this listener, and the listener cancels its events before it goes, so
// no callback can reach a destroyed object. The connection must outlive the
// listener.
class KapanisDinleyici : public QObject
{
    Q_OBJECT
public:
    explicit KapanisDinleyici(Connection& connection, QObject* parent = nullptr);
    ~KapanisDinleyici() override;

    // Whether events are queued on the connection's attachment now and the
    // server has answered with its counts: a request posted from now on is
    // told. (Until that first answer a post may be taken for the counts as
    // they stood when listening began.)
    bool dinliyor() const { return m_events != nullptr && !m_ilk; }

    // Counts posts of this program's own on a connection (fark -1 takes
    // back one that failed).
    static void kendiIstegi(const Connection& connection, int fark);

signals:
    void istendi();

private:
    class Geri;
    void izle();
    void kur();
    void birak();
    void bloguBirak();
    void geldi(const QByteArray& sayimlar);
    // Takes up to adet of the own posts not yet seen; returns how many.
    quint32 kendindenAl(quint32 adet);

    Connection& m_conn;
    Geri* m_geri = nullptr;
    Firebird::IAttachment* m_att = nullptr;
    Firebird::IEvents* m_events = nullptr;
    unsigned char* m_olay = nullptr;  // the event block: counts known so far
    unsigned char* m_sonuc = nullptr; // the block the server's counts come in
    short m_uzunluk = 0;
    bool m_ilk = true;
    quint32 m_kendi = 0; // own posts not yet delivered back (under a lock)
    QTimer m_izleme;
};

} // namespace db
