#include "Backup.h"

#include "DatabaseName.h"
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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
    // Only the loopback address the server is set up on (127.0.0.1) counts:
    // another address, even a loopback one, stands for another machine.
    return h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1") || h == QLatin1String("::1") ||
           h == QLatin1String("[::1]") || h == QSysInfo::machineHostName().toLower();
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

namespace {

// Runs one service action (filled in by fill) and hands its verbose lines
// to onLine until the output ends.
void runAction(const QString& serviceManager, const ConnectParams& signIn,
               const std::function<void(IXpbBuilder*, ThrowStatusWrapper&)>& fill,
               const Backup::LineHandler& onLine)
{
    ServiceCall c;
    try {
        IUtil* util = c.master->getUtilInterface();
        c.attachSpb = util->getXpbBuilder(&c.st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        addSignIn(c.attachSpb, ParamBlock::Service, signIn);
        // Paths and names are sent as UTF-8 whatever this machine's code page.
        c.attachSpb->insertTag(&c.st, isc_spb_utf8_filename);
        c.provider = c.master->getDispatcher();
        c.service = c.provider->attachServiceManager(&c.st, serviceManager.toUtf8().constData(),
                                                     c.attachSpb->getBufferLength(&c.st),
                                                     c.attachSpb->getBuffer(&c.st));
        c.attachSpb->dispose();
        c.attachSpb = nullptr;

        c.startSpb = util->getXpbBuilder(&c.st, IXpbBuilder::SPB_START, nullptr, 0);
        fill(c.startSpb, c.st);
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

} // namespace

QString Backup::Job::nameThere(const QString& path) const
{
    static const QString svc = QStringLiteral("service_mgr");
    if (!serviceManager.endsWith(svc)) return path;
    return serviceManager.chopped(svc.size()) + path;
}

QString Backup::besideDatabase(const QString& databasePath, const QString& stem)
{
    const bool backslash = databasePath.contains(QLatin1Char('\\'));
    const QChar sep = backslash ? QLatin1Char('\\') : QLatin1Char('/');
    const int at = databasePath.lastIndexOf(sep);
    const QString folder = at >= 0 ? databasePath.left(at + 1) : QString();
    return folder + QStringLiteral("%1_%2_%3.fdb")
                        .arg(stem)
                        .arg(QDateTime::currentMSecsSinceEpoch())
                        .arg(QRandomGenerator::global()->bounded(1000000));
}

QString Backup::run(const Job& job, const QString& user, const QString& password, const LineHandler& onLine)
{
    ConnectParams p;
    p.user = user;
    p.password = password;
    return run(job, p, onLine);
}

QString Backup::makeServerFile(Job& job, const ConnectParams& signIn)
{
    const QString first = job.backupFile;
    const int dot = first.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? first.left(dot) : first;
    // A name already there is never overwritten: the server refuses to
    // create a database over an existing file, so the next name is tried.
    for (int n = 1;; ++n) {
        job.backupFile = n == 1 ? first : QStringLiteral("%1_%2.fbk").arg(stem).arg(n);
        ConnectParams p = signIn;
        p.database = job.nameThere(job.backupFile);
        try {
            Connection::createDatabase(p);
            return job.backupFile;
        } catch (const DbError&) {
            if (n >= 9) throw;
        }
    }
}

QString Backup::run(const Job& original, const ConnectParams& signIn, const LineHandler& onLine)
{
    Job job = original;
    if (job.fileOnThisMachine)
        makeBackupFile(job.backupFile, job.database);
    else
        makeServerFile(job, signIn);
    try {
        runService(job, signIn, onLine);
    } catch (const DbError&) {
        // A backup cut short (a full disk) is worse than none: it looks like
        // a backup. Whatever was written goes, and frees the disk again.
        if (job.fileOnThisMachine) QFile::remove(job.backupFile);
        throw;
    }
    return job.backupFile;
}

void Backup::restore(const QString& serviceManager, const QString& backupFile, const QString& database,
                     const ConnectParams& signIn, const LineHandler& onLine)
{
    // The engine inside this process asks on its standard input for the
    // next volume when a backup file ends too soon ("Press return to reopen
    // that file"): it is given an empty input while it restores, so that it
    // gives up instead of waiting for a key nobody presses.
    int savedStdin = -1;
    if (!serviceManager.contains(QLatin1Char(':'))) {
        const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (devNull >= 0) {
            savedStdin = ::dup(STDIN_FILENO);
            ::dup2(devNull, STDIN_FILENO);
            ::close(devNull);
        }
    }
    bool finished = false;
    QString failure;
    try {
        runAction(
            serviceManager, signIn,
            [&](IXpbBuilder* spb, ThrowStatusWrapper& st) {
                spb->insertTag(&st, isc_action_svc_restore);
                spb->insertString(&st, isc_spb_bkp_file, backupFile.toUtf8().constData());
                spb->insertString(&st, isc_spb_dbname, database.toUtf8().constData());
                spb->insertTag(&st, isc_spb_verbose);
                spb->insertInt(&st, isc_spb_options, isc_spb_res_create);
            },
            [&](const QString& line) {
                // A restore that stops early does not always end with an
                // error status: it is whole only when gbak says it finished,
                // with no error on the way.
                if (line.contains(QLatin1String("ERROR:")) && failure.isEmpty()) failure = line;
                if (line.contains(QLatin1String("finishing, closing, and going home"))) finished = true;
                if (onLine) onLine(line);
            });
    } catch (...) {
        if (savedStdin >= 0) {
            ::dup2(savedStdin, STDIN_FILENO);
            ::close(savedStdin);
        }
        throw;
    }
    if (savedStdin >= 0) {
        ::dup2(savedStdin, STDIN_FILENO);
        ::close(savedStdin);
    }
    if (!failure.isEmpty() || !finished)
        throw DbError(failure.isEmpty() ? QStringLiteral("Yedek sonuna kadar okunamadı..") : failure);
}

bool Backup::dropDatabase(const QString& name, const ConnectParams& signIn)
{
    IMaster* master = Connection::master();
    IStatus* raw = master->getStatus();
    CheckStatusWrapper st(raw);
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    bool dropped = false;
    if (!(st.getState() & IStatus::STATE_ERRORS)) {
        try {
            ConnectParams p = signIn;
            p.database = name;
            addSignIn(dpb, ParamBlock::Database, p);
            dpb->insertTag(&st, isc_dpb_utf8_filename);
            IProvider* prov = master->getDispatcher();
            IAttachment* att = prov->attachDatabase(&st, name.toUtf8().constData(), dpb->getBufferLength(&st),
                                                    dpb->getBuffer(&st));
            if (att && !(st.getState() & IStatus::STATE_ERRORS)) {
                att->dropDatabase(&st);
                dropped = !(st.getState() & IStatus::STATE_ERRORS);
                if (!dropped) {
                    st.init();
                    att->detach(&st);
                }
            }
            prov->release();
        } catch (...) {
            dropped = false;
        }
        dpb->dispose();
    }
    raw->dispose();
    return dropped;
}

void Backup::verify(const Job& job, const ConnectParams& signIn, const LineHandler& onLine)
{
    const QString temp = besideDatabase(job.database, QStringLiteral("yedek_denetim"));
    try {
        restore(job.serviceManager, job.backupFile, temp, signIn, onLine);
    } catch (const DbError&) {
        if (!dropDatabase(job.nameThere(temp), signIn) && job.nameThere(temp) == temp) QFile::remove(temp);
        throw;
    }
    if (!dropDatabase(job.nameThere(temp), signIn) && job.nameThere(temp) == temp) QFile::remove(temp);
}

void Backup::runService(const Job& job, const ConnectParams& signIn, const LineHandler& onLine)
{
    runAction(
        job.serviceManager, signIn,
        [&](IXpbBuilder* spb, ThrowStatusWrapper& st) {
            spb->insertTag(&st, isc_action_svc_backup);
            spb->insertString(&st, isc_spb_dbname, job.database.toUtf8().constData());
            spb->insertString(&st, isc_spb_bkp_file, job.backupFile.toUtf8().constData());
            spb->insertTag(&st, isc_spb_verbose);
            // Old record versions are left for the server to collect later: the
            // backup then only reads, and ends sooner.
            spb->insertInt(&st, isc_spb_options, isc_spb_bkp_no_garbage_collect);
        },
        onLine);
}

} // namespace db
