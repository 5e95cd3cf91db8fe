/*
 * Runs the daily backup at start on a worker thread, owned by the main window, and reports the
 * outcome in a label over that window. acilistaPlanla fires acilistaBaslat from a timer;
 * acilistaBaslat checks the saved settings and starts a thread that fills m_sonuc. When the thread
 * finishes, bitir runs on this object's thread: it joins the thread, builds the text, shows it
 * through bildir and emits bitti. The destructor joins any running thread, because the thread's
 * code writes into this object.
 */
#include "YedekOtomatik.h"

#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// A notice that closes when clicked.
class Bildirim : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }
};

} // namespace

YedekOtomatik::YedekOtomatik(const db::ConnectParams& params, QWidget* window)
    : QObject(window), m_params(params), m_window(window)
{
    setObjectName(QStringLiteral("YedekOtomatik"));
}

YedekOtomatik::~YedekOtomatik()
{
    bekle();
    delete m_bildirim;
}

void YedekOtomatik::acilistaPlanla(int gecikmeMs)
{
    // The timer has this object as its context, so if the object is gone before the delay ends,
    // the call is dropped. The default argument takes the time at the moment it fires.
    QTimer::singleShot(gecikmeMs, this, [this] { acilistaBaslat(); });
}

bool YedekOtomatik::acilistaBaslat(const QDateTime& now)
{
    // Only one backup runs at a time; a call while the thread exists returns false.
    if (m_thread) return false;
    const db::BackupSettings ayar = db::BackupSettings::load();
    if (!db::BackupRun::dailyDue(m_params, ayar, now, db::BackupSettings::Zaman::Acilista)) return false;
    // The thread gets its own copies of the parameters, settings and time. It writes only m_sonuc,
    // which bitir reads after the thread has ended.
    const db::ConnectParams params = m_params;
    m_thread = QThread::create([this, params, ayar, now] {
        try {
            m_sonuc = db::BackupRun::run(params, ayar, now, {});
        } catch (const std::exception&) {
            // Any std::exception leaves a default result carrying only this error text.
            m_sonuc = {};
            m_sonuc.error = QStringLiteral("beklenmeyen bir hata oluştu..");
        }
    });
    // Queued, so bitir runs on this object's thread and not on the worker's.
    connect(m_thread, &QThread::finished, this, &YedekOtomatik::bitir, Qt::QueuedConnection);
    m_thread->start(QThread::LowPriority);
    return true;
}

void YedekOtomatik::bekle()
{
    if (!m_thread) return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void YedekOtomatik::bitir()
{
    // If bekle has already joined the thread, this queued call does nothing and no notice appears.
    if (!m_thread) return;
    bekle();
    QString metin = QStringLiteral("Günlük yedek: ") + m_sonuc.summary();
    if (!m_sonuc.copyNotice.isEmpty()) metin += QLatin1Char('\n') + m_sonuc.copyNotice;
    // A non-empty copyNotice counts as hata even when the backup itself is ok, so that notice also
    // stays until it is clicked.
    bildir(metin, !m_sonuc.ok() || !m_sonuc.copyNotice.isEmpty());
    emit bitti();
}

void YedekOtomatik::bildir(const QString& metin, bool hata)
{
    // Any earlier notice is removed before the new one appears.
    delete m_bildirim;
    auto* l = new Bildirim(metin, m_window);
    m_bildirim = l;
    l->setObjectName(QStringLiteral("YedekBildirimi"));
    l->setWordWrap(true);
    l->setMargin(8);
    l->setFocusPolicy(Qt::NoFocus);
    l->setAttribute(Qt::WA_ShowWithoutActivating);
    l->setStyleSheet(hata ? QStringLiteral("QLabel { background: #b3261e; color: white; font-weight: bold; "
                                           "border: 1px solid #601410; }")
                          : QStringLiteral("QLabel { background: #1e6b34; color: white; border: 1px solid "
                                           "#0f3a1b; }"));
    if (hata) l->setToolTip(QStringLiteral("Kapatmak için tıklayın"));
    // A child of the main window's area, at its foot on the right: it takes
    // no focus and no keys, so selling goes on under it.
    const int w = qMin(460, m_window->width() - 20);
    l->setFixedWidth(w);
    l->adjustSize();
    l->move(m_window->width() - w - 10, m_window->height() - l->height() - 10);
    l->raise();
    l->show();
    // Only success notices close by themselves, after 20 s.
    if (!hata) QTimer::singleShot(20000, l, &QWidget::close);
}
