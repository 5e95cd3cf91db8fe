#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A shop scale played by the test: socat joins two pseudo-terminals, the
// program reads from `port()` as from a serial port, and the test writes what
// a scale would send into the other end.
class SanalTerazi
{
public:
    SanalTerazi()
    {
        m_socat.setProgram(QStringLiteral("socat"));
        m_socat.setArguments({QStringLiteral("pty,raw,echo=0,link=") + port(),
                              QStringLiteral("pty,raw,echo=0,link=") + besleyici()});
        m_socat.start();
        if (!m_socat.waitForStarted(5000)) return;
        for (int i = 0; i < 500 && !(QFileInfo::exists(port()) && QFileInfo::exists(besleyici())); ++i)
            QTest::qWait(10);
        m_cikis.setFileName(besleyici());
        m_hazir = m_cikis.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        m_zamanlayici.setInterval(80);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this] { sonraki(); });
    }
    ~SanalTerazi()
    {
        m_zamanlayici.stop();
        m_cikis.close();
        m_socat.terminate();
        m_socat.waitForFinished(3000);
    }

    bool hazir() const { return m_hazir; }
    QString port() const { return m_dir.path() + QStringLiteral("/terazi"); }
    QString besleyici() const { return m_dir.path() + QStringLiteral("/besleyici"); }

    // Starts sending the pieces one every 80 ms after `gecikmeMs`, over and
    // over when `tekrar`, else once.
    void gonder(const QList<QByteArray>& parcalar, bool tekrar, int gecikmeMs = 150)
    {
        m_parcalar = parcalar;
        m_tekrar = tekrar;
        m_sira = 0;
        QTimer::singleShot(gecikmeMs, &m_zamanlayici, [this] {
            sonraki();
            m_zamanlayici.start();
        });
    }
    void durdur() { m_zamanlayici.stop(); }

private:
    void sonraki()
    {
        if (m_parcalar.isEmpty()) return;
        if (m_sira >= m_parcalar.size()) {
            if (!m_tekrar) {
                m_zamanlayici.stop();
                return;
            }
            m_sira = 0;
        }
        m_cikis.write(m_parcalar.at(m_sira++));
    }

    QTemporaryDir m_dir;
    QProcess m_socat;
    QFile m_cikis;
    QTimer m_zamanlayici;
    QList<QByteArray> m_parcalar;
    bool m_tekrar = false;
    qsizetype m_sira = 0;
    bool m_hazir = false;
};
