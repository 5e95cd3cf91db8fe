/*
 * Plays the error sound in two steps: a generated tone through an audio sink, then a wave file
 * through QSoundEffect after kSure ms. The sink, its buffer and the sound effect are created on
 * first use and reused. Every call of cal emits calindi before any device check.
 */
#include "HataSesi.h"

#include "core/AppPaths.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <numbers>

namespace {

constexpr int kOrnekHizi = 22050;

QByteArray tonVerisi()
{
    // At 22050 samples per second, 200 ms gives 22050*200/1000 = 4410 mono 16-bit samples, which
    // is 8820 bytes.
    const int n = kOrnekHizi * HataSesi::kSure / 1000;
    QByteArray b(n * int(sizeof(qint16)), Qt::Uninitialized);
    auto* p = reinterpret_cast<qint16*>(b.data());
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kOrnekHizi;
        // The amplitude is 0.4 of full scale, about 13100 at the peak.
        p[i] = static_cast<qint16>(0.4 * 32767 * std::sin(2 * std::numbers::pi * HataSesi::kFrekans * t));
    }
    return b;
}

} // namespace

HataSesi::HataSesi(QObject* parent) : QObject(parent) {}

HataSesi::~HataSesi()
{
    if (m_ton) m_ton->stop();
}

QString HataSesi::dosyaYolu()
{
    const QString ad = QStringLiteral("beep.wav");
    const QString evde = AppPaths::findCaseInsensitive(AppPaths::home(), ad);
    // A file in the home folder is used first; the executable's folder is searched only when none
    // exists there.
    if (QFileInfo::exists(evde)) return evde;
    return AppPaths::findCaseInsensitive(QCoreApplication::applicationDirPath(), ad);
}

void HataSesi::cal()
{
    emit calindi();
    const QAudioDevice cihaz = QMediaDevices::defaultAudioOutput();
    // Without an output device neither the tone nor the file plays, because this return comes
    // before the timer is started.
    if (cihaz.isNull()) return;

    QAudioFormat f;
    f.setSampleRate(kOrnekHizi);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    // An unsupported format skips only the tone; the wave file still follows.
    if (cihaz.isFormatSupported(f)) {
        if (!m_ton) {
            m_ton = new QAudioSink(cihaz, f, this);
            m_tonVerisi = new QBuffer(this);
            m_tonVerisi->setData(tonVerisi());
        }
        // Stopping the sink and reopening the buffer rewinds it, so a repeated call starts the
        // tone from its beginning.
        m_ton->stop();
        m_tonVerisi->close();
        m_tonVerisi->open(QIODevice::ReadOnly);
        m_ton->start(m_tonVerisi);
    }
    // The wave file follows the tone; the window does not wait for either,
    // so the message that comes with the sound shows at once.
    QTimer::singleShot(kSure, this, &HataSesi::dosyayiCal);
}

void HataSesi::dosyayiCal()
{
    const QString yol = dosyaYolu();
    if (!QFileInfo::exists(yol)) return;
    if (!m_dosya) {
        m_dosya = new QSoundEffect(this);
        // The source is set once, from the path found on first use.
        m_dosya->setSource(QUrl::fromLocalFile(yol));
    }
    m_dosya->play();
}
