#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

// A fresh program folder for one test: MELTANA_HOME points at it while the
// object lives.
class SettingsHome
{
public:
    SettingsHome() : m_dir(std::make_unique<QTemporaryDir>())
    {
        qputenv("MELTANA_HOME", m_dir->path().toLocal8Bit());
    }
    ~SettingsHome() { qunsetenv("MELTANA_HOME"); }

    QString path() const { return m_dir->path(); }
    QString iniDir() const { return m_dir->path() + QStringLiteral("/IniFile"); }

    // Writes a file into IniFile/ byte for byte.
    QString putIni(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(iniDir());
        const QString p = iniDir() + QLatin1Char('/') + name;
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return p;
    }

    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
