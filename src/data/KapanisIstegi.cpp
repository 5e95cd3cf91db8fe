#include "KapanisIstegi.h"

#include "FbConnection.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <mutex>

using namespace Firebird;

namespace db {

namespace {
// Every listener of this program, so that a post counts as its own for the
// listeners on the posting connection: the server delivers a post to the
// poster too, and those listeners let it pass.
std::mutex g_kilit;
QList<KapanisDinleyici*> g_dinleyiciler;

} // namespace

void KapanisIstegi::gonder(Connection& connection)
{
    KapanisDinleyici::kendiIstegi(connection, 1);
    try {
        connection.execute(
            QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT '%1'; END").arg(QLatin1String(olayAdi)));
    } catch (...) {
        KapanisDinleyici::kendiIstegi(connection, -1);
        throw;
    }
}

void KapanisDinleyici::kendiIstegi(const Connection& connection, int fark)
{
    std::lock_guard<std::mutex> kilit(g_kilit);
    for (KapanisDinleyici* d : std::as_const(g_dinleyiciler))
        if (&d->m_conn == &connection) d->m_kendi = quint32(qMax(0, int(d->m_kendi) + fark));
}

quint32 KapanisDinleyici::kendindenAl(quint32 adet)
{
    std::lock_guard<std::mutex> kilit(g_kilit);
    const quint32 alinan = qMin(adet, m_kendi);
    m_kendi -= alinan;
    return alinan;
}

// The callback the client library calls on its own thread. It keeps no
// pointer into the listener: it posts the counts to the listener's thread
// through a QPointer checked there, and stops posting once cut off.
class KapanisDinleyici::Geri final : public IEventCallbackImpl<Geri, ThrowStatusWrapper>
{
public:
    explicit Geri(KapanisDinleyici* sahip) : m_sahip(sahip) {}

    void addRef() override {}
    int release() override { return 1; }

    void eventCallbackFunction(unsigned length, const unsigned char* events) override
    {
        std::lock_guard<std::mutex> kilit(m_kilit);
        if (m_kesik || length == 0 || !events) return;
        const QByteArray sayimlar(reinterpret_cast<const char*>(events), int(length));
        QPointer<KapanisDinleyici> sahip = m_sahip;
        QMetaObject::invokeMethod(
            m_sahip,
            [sahip, sayimlar] {
                if (sahip) sahip->geldi(sayimlar);
            },
            Qt::QueuedConnection);
    }
    void kes()
    {
        std::lock_guard<std::mutex> kilit(m_kilit);
        m_kesik = true;
    }
    void bagla()
    {
        std::lock_guard<std::mutex> kilit(m_kilit);
        m_kesik = false;
    }

private:
    KapanisDinleyici* m_sahip;
    std::mutex m_kilit;
    bool m_kesik = false;
};

KapanisDinleyici::KapanisDinleyici(Connection& connection, QObject* parent)
    : QObject(parent), m_conn(connection), m_geri(new Geri(this))
{
    {
        std::lock_guard<std::mutex> kilit(g_kilit);
        g_dinleyiciler.append(this);
    }
    m_izleme.setInterval(1000);
    connect(&m_izleme, &QTimer::timeout, this, &KapanisDinleyici::izle);
    m_izleme.start();
    izle();
}

KapanisDinleyici::~KapanisDinleyici()
{
    {
        std::lock_guard<std::mutex> kilit(g_kilit);
        g_dinleyiciler.removeOne(this);
    }
    birak();
    delete m_geri;
    bloguBirak();
}

void KapanisDinleyici::bloguBirak()
{
    if (m_olay) isc_free(reinterpret_cast<ISC_SCHAR*>(m_olay));
    if (m_sonuc) isc_free(reinterpret_cast<ISC_SCHAR*>(m_sonuc));
    m_olay = m_sonuc = nullptr;
}

void KapanisDinleyici::izle()
{
    if (m_conn.handle() == m_att && (m_events || !m_att)) return;
    birak();
    // On a new attachment the counts are taken afresh: a new event block
    // (counts zero) is answered at once with the server's counts.
    bloguBirak();
    ISC_UCHAR* olay = nullptr;
    ISC_UCHAR* sonuc = nullptr;
    m_uzunluk = short(isc_event_block(&olay, &sonuc, 1, KapanisIstegi::olayAdi));
    m_olay = olay;
    m_sonuc = sonuc;
    m_ilk = true;
    kur();
}

void KapanisDinleyici::kur()
{
    IAttachment* att = m_conn.handle();
    if (!att || !m_olay) return;
    IStatus* raw = Connection::master()->getStatus();
    CheckStatusWrapper w(raw);
    m_geri->bagla();
    IEvents* ev = att->queEvents(&w, m_geri, unsigned(m_uzunluk), m_olay);
    if (w.getState() & IStatus::STATE_ERRORS) ev = nullptr;
    raw->dispose();
    if (!ev) {
        m_geri->kes();
        return; // tried again at the next check
    }
    att->addRef();
    m_att = att;
    m_events = ev;
}

void KapanisDinleyici::birak()
{
    m_geri->kes();
    if (m_events) {
        IStatus* raw = Connection::master()->getStatus();
        CheckStatusWrapper w(raw);
        // Fails harmlessly when the attachment is already gone.
        m_events->cancel(&w);
        if (w.getState() & IStatus::STATE_ERRORS) m_events->release();
        raw->dispose();
        m_events = nullptr;
    }
    if (m_att) {
        m_att->release();
        m_att = nullptr;
    }
}

void KapanisDinleyici::geldi(const QByteArray& sayimlar)
{
    if (!m_events) return; // cancelled meanwhile
    // The delivery ends this queueing: the events go back to the server with
    // the counts now known, so a post in between is delivered at once.
    IEvents* biten = m_events;
    m_events = nullptr;
    biten->release();
    std::memcpy(m_sonuc, sayimlar.constData(), size_t(qMin<qsizetype>(sayimlar.size(), m_uzunluk)));
    ISC_ULONG farklar[ISC_STATUS_LENGTH] = {0};
    isc_event_counts(farklar, m_uzunluk, m_olay, m_sonuc);
    const bool ilk = m_ilk;
    m_ilk = false;
    if (m_att) {
        m_att->release();
        m_att = nullptr;
    }
    kur();
    // The first delivery only tells the counts as they stood when listening
    // began.
    if (ilk || farklar[0] == 0) return;
    if (kendindenAl(quint32(farklar[0])) >= quint32(farklar[0])) return;
    emit istendi();
}

} // namespace db
