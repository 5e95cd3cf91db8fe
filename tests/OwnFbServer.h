#pragma once

// A Firebird server of a test's own, started with scripts/fbserver.sh on a
// port and folder of its own (never the shared loopback server), with other
// settings than the shared one: run as another user, or offering only the
// legacy sign-in. Stopped when the object goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>

class OwnFbServer
{
public:
    // settings: FB_TEST_RUN_AS, FB_TEST_LEGACY, FB_TEST_ADDRESS and the like.
    OwnFbServer(const QString& dir, int port, const QProcessEnvironment& settings = {})
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("FB_TEST_DIR"), dir);
        m_env.insert(QStringLiteral("FB_TEST_PORT"), QString::number(port));
        for (const QString& k : settings.keys())
            m_env.insert(k, settings.value(k));
        m_port = port;
        m_dir = dir;
        m_address = m_env.value(QStringLiteral("FB_TEST_ADDRESS"), QStringLiteral("127.0.0.1"));
    }
    ~OwnFbServer()
    {
        if (m_started) run(QStringLiteral("stop"));
    }
    OwnFbServer(const OwnFbServer&) = delete;
    OwnFbServer& operator=(const OwnFbServer&) = delete;

    // Empty on success, else what the script said.
    QString start()
    {
        const QString out = run(QStringLiteral("start"));
        QFile env(m_dir + QStringLiteral("/env.sh"));
        if (!env.open(QIODevice::ReadOnly)) return out;
        m_started = true;
        static const QRegularExpression re(QStringLiteral("MELTANA_TEST_FBPASSWORD=(\\S+)"));
        const auto m = re.match(QString::fromUtf8(env.readAll()));
        m_password = m.captured(1);
        return {};
    }

    QString server() const { return QStringLiteral("%1/%2").arg(m_address).arg(m_port); }
    QString password() const { return m_password; }

private:
    QString run(const QString& what)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(MELTANA_SOURCE_DIR "/scripts/fbserver.sh"), what});
        p.waitForFinished(60000);
        return QString::fromLocal8Bit(p.readAll());
    }

    QProcessEnvironment m_env;
    QString m_dir;
    QString m_address;
    QString m_password;
    int m_port = 0;
    bool m_started = false;
};
