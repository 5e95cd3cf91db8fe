#include "Backup.h"

#include "core/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <firebird/Interface.h>
#include <ibase.h>

using namespace Firebird;

namespace db {

namespace {

// A database name split the way the client library reads it.
struct Location
{
    QString host;    // empty for a file opened by the engine inside this process
    QString service; // the service manager that serves that host
    QString path;    // the database path on that host
};

Location locate(const QString& name)
{
    Location loc;
    if (name.startsWith(QStringLiteral("inet://"), Qt::CaseInsensitive)) {
        // inet://host[:port]/path
        const QString rest = name.mid(7);
        const int slash = rest.indexOf(QLatin1Char('/'));
        if (slash > 0) {
            const QString hostPort = rest.left(slash);
            loc.host = hostPort.section(QLatin1Char(':'), 0, 0);
            loc.service = QStringLiteral("inet://") + hostPort + QStringLiteral("/service_mgr");
            loc.path = rest.mid(slash + 1);
            return loc;
        }
    }
    // host[/port]:path. One letter before the colon is a Windows drive.
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon > 1) {
        const QString hostPort = name.left(colon);
        loc.host = hostPort.section(QLatin1Char('/'), 0, 0);
        loc.service = hostPort + QStringLiteral(":service_mgr");
        loc.path = name.mid(colon + 1);
        return loc;
    }
    loc.service = QStringLiteral("service_mgr");
    loc.path = name;
    return loc;
}

bool isThisMachine(const QString& host)
{
    const QString h = host.toLower();
    return h == QLatin1String("localhost") || h.startsWith(QLatin1String("127.")) ||
           h == QLatin1String("::1") || h == QLatin1String("[::1]") ||
           h == QSysInfo::machineHostName().toLower();
}

// A file in the folder Yedek beside the program on the machine that holds
// the database: the database lies in Dovrak under the program's folder, so
// Yedek is a sibling of the database's folder. The path keeps that machine's
// separators.
QString serverBackupFile(const QString& databasePath, const QString& name)
{
    const bool backslash = databasePath.contains(QLatin1Char('\\'));
    const QChar sep = backslash ? QLatin1Char('\\') : QLatin1Char('/');
    const int fileSep = databasePath.lastIndexOf(sep);
    if (fileSep < 0)
        throw DbError(
            QStringLiteral("Yedek dosyasının yeri belirlenemiyor: veritabanı adında klasör yok (%1)..")
                .arg(databasePath));
    const QString dbFolder = databasePath.left(fileSep);
    const int parentSep = dbFolder.lastIndexOf(sep);
    const QString programFolder = parentSep >= 0 ? dbFolder.left(parentSep) : dbFolder;
    return programFolder + sep + QStringLiteral("Yedek") + sep + name;
}

// Holds the service and the parameter builders for the length of one backup.
struct ServiceCall
{
    IMaster* master = Connection::master();
    IStatus* raw = master->getStatus();
    ThrowStatusWrapper st{raw};
    IXpbBuilder* attachSpb = nullptr;
    IXpbBuilder* startSpb = nullptr;
    IProvider* provider = nullptr;
    IService* service = nullptr;

    ~ServiceCall()
    {
        if (service) {
            IStatus* s = master->getStatus();
            CheckStatusWrapper w(s);
            service->detach(&w);
            if (w.getState() & IStatus::STATE_ERRORS) service->release();
            s->dispose();
        }
        if (provider) provider->release();
        if (startSpb) startSpb->dispose();
        if (attachSpb) attachSpb->dispose();
        raw->dispose();
    }
};

int lengthAt(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

} // namespace

QString Backup::fileName(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("%1_%2_%3_%4_%5.fbk")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute());
}

QString Backup::freePath(const QString& folder, const QDateTime& at)
{
    if (!QDir().mkpath(folder))
        throw DbError(
            QStringLiteral("Yedek klasörü oluşturulamadı: %1..").arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);
    const QString plain = fileName(at);
    QString path = dir.absoluteFilePath(plain);
    // A second backup in the same minute keeps the first: the name gets a
    // running number, which no other minute's name can have (six parts).
    const QString stem = plain.chopped(4);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.absoluteFilePath(QStringLiteral("%1_%2.fbk").arg(stem).arg(n));
    return path;
}

Backup::Job Backup::prepare(const ConnectParams& params, const QDateTime& at)
{
    const Location loc = locate(params.database);
    Job job;
    job.serviceManager = loc.service;
    job.database = loc.path;
    if (loc.host.isEmpty() || isThisMachine(loc.host)) {
        // The engine inside this process, or this machine's own server (the
        // main machine of a shop with several tills): the file is written on
        // this machine, in Yedek beside the program.
        job.backupFile = freePath(AppPaths::backupDir(), at);
        job.fileOnThisMachine = true;
        return job;
    }
    // A terminal. The embedded engine cannot back up a database held by
    // another machine's server (its service manager reaches only files of
    // this process), and a server streams a backup to the client only
    // without verbose output. So the backup runs on the main machine's
    // service manager, next to the file, and lands in Yedek beside the
    // program there, where the main machine's own backups are. That folder
    // cannot be made or searched from here: a missing folder is reported by
    // the server, and a backup of the same minute there is replaced.
    job.backupFile = serverBackupFile(loc.path, fileName(at));
    job.fileOnThisMachine = false;
    return job;
}

void Backup::run(const Job& job, const QString& user, const QString& password, const LineHandler& onLine)
{
    ServiceCall c;
    try {
        IUtil* util = c.master->getUtilInterface();
        c.attachSpb = util->getXpbBuilder(&c.st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        if (!user.isEmpty()) c.attachSpb->insertString(&c.st, isc_spb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            c.attachSpb->insertString(&c.st, isc_spb_password, password.toUtf8().constData());
        // Paths and names are sent as UTF-8 whatever this machine's code page.
        c.attachSpb->insertTag(&c.st, isc_spb_utf8_filename);
        c.provider = c.master->getDispatcher();
        c.service = c.provider->attachServiceManager(&c.st, job.serviceManager.toUtf8().constData(),
                                                     c.attachSpb->getBufferLength(&c.st),
                                                     c.attachSpb->getBuffer(&c.st));
        c.attachSpb->dispose();
        c.attachSpb = nullptr;

        c.startSpb = util->getXpbBuilder(&c.st, IXpbBuilder::SPB_START, nullptr, 0);
        c.startSpb->insertTag(&c.st, isc_action_svc_backup);
        c.startSpb->insertString(&c.st, isc_spb_dbname, job.database.toUtf8().constData());
        c.startSpb->insertString(&c.st, isc_spb_bkp_file, job.backupFile.toUtf8().constData());
        c.startSpb->insertTag(&c.st, isc_spb_verbose);
        // Old record versions are left for the server to collect later: the
        // backup then only reads, and ends sooner.
        c.startSpb->insertInt(&c.st, isc_spb_options, isc_spb_bkp_no_garbage_collect);
        c.service->start(&c.st, c.startSpb->getBufferLength(&c.st), c.startSpb->getBuffer(&c.st));

        // One line per query; an empty line means the output has ended. A
        // line too long for the buffer comes in pieces, joined here.
        const unsigned char items[] = {isc_info_svc_line};
        std::vector<unsigned char> buf(16384);
        QByteArray pending;
        for (;;) {
            c.service->query(&c.st, 0, nullptr, sizeof items, items, static_cast<unsigned>(buf.size()),
                             buf.data());
            const unsigned char* p = buf.data();
            const unsigned char* end = p + buf.size();
            if (*p++ != isc_info_svc_line || end - p < 2) break;
            const int len = lengthAt(p);
            p += 2;
            if (len > end - p) break;
            const QByteArray piece(reinterpret_cast<const char*>(p), len);
            p += len;
            if (p < end && *p == isc_info_truncated) {
                pending += piece;
                continue;
            }
            if (piece.isEmpty() && pending.isEmpty()) break;
            pending += piece;
            const QString line = QString::fromUtf8(pending).trimmed();
            pending.clear();
            if (onLine) onLine(line);
        }
    } catch (const FbException& e) {
        throwStatus(e.getStatus());
    }
}

} // namespace db
