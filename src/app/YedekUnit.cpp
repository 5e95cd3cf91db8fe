/*
 * Modal dialog that runs db::BackupRun on a worker thread a second after it is first shown. The
 * server's lines stream into the memo through the queued lineArrived signal. The thread writes
 * m_result, m_failed and m_error; finish reads them only after joining the thread, then accepts or
 * rejects the dialog and warns over the parent where needed. Until m_finished is set, closing,
 * keys and reject are all swallowed, so the dialog cannot end while the backup runs.
 */
#include "YedekUnit.h"

#include "ui/Afis.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 285;

// The window's picture: a database drum with an arrow into a box.
QPixmap drawPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Afis::zemin(p, pm.rect());
    // A database drum with an arrow into a box: the backup.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(255, 255, 255, 50));
    // The drum is 46×56 at (24,20). Its body is that rect cut by 8 at top and bottom (y 28 to 68).
    // The two 16-high ellipses (y 20 to 36 and 60 to 76) form its ends.
    const QRectF drum(24, 20, 46, 56);
    p.drawRect(drum.adjusted(0, 8, 0, -8));
    p.drawEllipse(QRectF(drum.left(), drum.top(), drum.width(), 16));
    p.drawEllipse(QRectF(drum.left(), drum.bottom() - 16, drum.width(), 16));
    // The arrow runs from x 80 to 104 at y 48, the drum's mid-height, with two 6-pixel barbs. The
    // box follows at x 112 to 152.
    p.drawLine(QPointF(80, 48), QPointF(104, 48));
    p.drawLine(QPointF(98, 42), QPointF(104, 48));
    p.drawLine(QPointF(98, 54), QPointF(104, 48));
    p.drawRect(QRectF(112, 30, 40, 36));
    // The title starts at x 166 and leaves 14 pixels on the right.
    Afis::yazi(p, QRect(166, 18, size.width() - 180, 34), 16, QRect(166, 50, size.width() - 180, 22),
               QStringLiteral("Veritabanı Yedekleme"), 10, Qt::AlignLeft | Qt::AlignVCenter);
    return pm;
}

} // namespace

TYedekForm::TYedekForm(const db::ConnectParams& params, QWidget* parent) : QDialog(parent), m_params(params)
{
    setObjectName(QStringLiteral("YedekForm"));
    setWindowTitle(QStringLiteral("Meltana Barkodlu Satış"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);

    auto* picture = new QLabel(this);
    // The picture label fills the whole window as its background. It is made first, so the later
    // children stack above it.
    picture->setGeometry(0, 0, kWidth, kHeight);
    picture->setPixmap(drawPicture(QSize(kWidth, kHeight)));

    YedekMemo = new QPlainTextEdit(this);
    YedekMemo->setObjectName(QStringLiteral("YedekMemo"));
    // The memo sits below the drawing, which ends at y 76. For 400×285 it spans (16,92) with size
    // 368×177.
    YedekMemo->setGeometry(16, 92, kWidth - 32, kHeight - 108);
    YedekMemo->setFrameShape(QFrame::NoFrame);
    YedekMemo->setReadOnly(true);
    YedekMemo->setFocusPolicy(Qt::NoFocus);
    YedekMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    YedekMemo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: rgba(255,255,255,215); color: #123; }"));
    YedekMemo->setPlainText(QStringLiteral("Bekleniyor...."));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        // startBackup is also public. Its guard stops a second run if the timer fires after a
        // direct call.
        startBackup();
    });
    // Lines are emitted on the worker thread; the queued connection appends them on the window's
    // thread, in order.
    connect(this, &TYedekForm::lineArrived, this, &TYedekForm::appendLine, Qt::QueuedConnection);
}

TYedekForm::~TYedekForm()
{
    // The window does not close while the backup runs; should it be freed
    // anyway, the backup is allowed to end first.
    if (m_thread) {
        // The thread's code writes into this object, so it must be joined before the object goes.
        m_thread->wait();
        delete m_thread;
    }
}

void TYedekForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show centres the dialog and starts the timer; showing it again does not start
    // a second backup.
    if (m_shownOnce) return;
    m_shownOnce = true;
    if (QWidget* p = parentWidget()) {
        const QRect pr = p->window()->frameGeometry();
        // Centred on the frame of the parent's top-level window.
        move(pr.center() - rect().center());
    }
    Timer1->start();
}

void TYedekForm::startBackup()
{
    // A second call, or a call after the end, does nothing.
    if (m_thread || m_finished) return;
    const db::ConnectParams params = m_params;
    m_thread = QThread::create([this, params] {
        try {
            // The callback runs on the worker thread and only emits the signal.
            m_result = db::BackupRun::run(params, db::BackupSettings::load(), QDateTime::currentDateTime(),
                                          [this](const QString& line) { emit lineArrived(line); });
            // A result that is not ok is a failure, with its summary as the error text.
            if (!m_result.ok()) {
                m_failed = true;
                m_error = m_result.summary();
            }
        } catch (const db::DbError& e) {
            m_failed = true;
            m_error = e.text();
        } catch (const std::exception& e) {
            m_failed = true;
            m_error = QString::fromLocal8Bit(e.what());
        }
    });
    // Queued behind the lines the thread sent, so every line is shown first.
    connect(m_thread, &QThread::finished, this, &TYedekForm::finish, Qt::QueuedConnection);
    m_thread->start();
}

void TYedekForm::appendLine(const QString& line)
{
    m_lines << line;
    YedekMemo->appendPlainText(line);
    YedekMemo->verticalScrollBar()->setValue(YedekMemo->verticalScrollBar()->maximum());
}

void TYedekForm::finish()
{
    if (m_thread) {
        // finished has already been emitted, so this wait returns at once.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // Set before accept or reject, so the overridden reject and closeEvent let the dialog close.
    m_finished = true;
    if (!m_failed) {
        accept();
        // The copy notice appears over the parent after the dialog is accepted, so the backup
        // counts as a success even if the copy gave a notice.
        if (!m_result.copyNotice.isEmpty()) Mesaj::uyari(parentWidget(), m_result.copyNotice);
        return;
    }
    QDialog::reject();
    QString text = QStringLiteral("Veritabanı Yedeklenemedi..");
    if (!m_error.isEmpty()) text += QStringLiteral("\n\n") + m_error;
    Mesaj::uyari(parentWidget(), text);
}

void TYedekForm::keyPressEvent(QKeyEvent* e)
{
    // The window takes every key and acts on none: Escape must not leave a
    // backup half done.
    e->accept();
}

void TYedekForm::closeEvent(QCloseEvent* e)
{
    if (m_finished) {
        QDialog::closeEvent(e);
        return;
    }
    // Closing while the backup runs, or before it starts, is ignored.
    e->ignore();
}

void TYedekForm::reject()
{
    // Escape and other calls to reject close the dialog only after the backup has ended.
    if (m_finished) QDialog::reject();
}
