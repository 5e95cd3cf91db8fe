#include "Backup.h"

#include "DatabaseName.h"
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <fcntl.h>
#include <firebird/Interface.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Firebird;

namespace db {

namespace {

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

// The backup holds every sale and the cashiers' password hashes, so it is
// made as closed as the database file itself: its mode (never executable)
// and its group. The program makes the file before the service writes it,
// so a server that runs as its own user (a shop's main machine: user and
// group firebird) writes into a file of that group even where it may not
// create files itself (Yedek belongs to the till's user). A database whose
// file cannot be read here gives a file for the program's user only.
void makeBackupFile(const QString& backupFile, const QString& database)
{
    mode_t mode = S_IRUSR | S_IWUSR;
    gid_t group = static_cast<gid_t>(-1);
    struct stat db;
    if (::stat(QFile::encodeName(database).constData(), &db) == 0) {
        mode = db.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO) & ~(S_IXUSR | S_IXGRP | S_IXOTH);
        group = db.st_gid;
    }
    const int fd = ::open(QFile::encodeName(backupFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw DbError(
            QStringLiteral("Yedek dosyası oluşturulamadı: %1..").arg(QDir::toNativeSeparators(backupFile)));
    // Only a member of the group may hand the file to it; otherwise the file
    // stays with the program's own group (and a server of another user then
    // reports that it cannot open it).
    if (group != static_cast<gid_t>(-1) && ::fchown(fd, static_cast<uid_t>(-1), group) != 0) mode &= ~S_IRWXG;
    ::fchmod(fd, mode);
    ::close(fd);
}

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
    const DatabaseName loc = DatabaseName::parse(params.database);
    Job job;
    job.serviceManager = loc.serviceManager();
    job.database = loc.path;
    if (loc.isLocal() || isThisMachine(loc.host)) {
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
    ConnectParams p;
    p.user = user;
    p.password = password;
    run(job, p, onLine);
}

void Backup::run(const Job& job, const ConnectParams& signIn, const LineHandler& onLine)
{
    if (job.fileOnThisMachine) makeBackupFile(job.backupFile, job.database);
    try {
        runService(job, signIn, onLine);
    } catch (const DbError&) {
        // Nothing written: no empty file is left behind.
        if (job.fileOnThisMachine && QFileInfo(job.backupFile).size() == 0) QFile::remove(job.backupFile);
        throw;
    }
}

void Backup::runService(const Job& job, const ConnectParams& signIn, const LineHandler& onLine)
{
    ServiceCall c;
    try {
        IUtil* util = c.master->getUtilInterface();
        c.attachSpb = util->getXpbBuilder(&c.st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        addSignIn(c.attachSpb, ParamBlock::Service, signIn);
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
