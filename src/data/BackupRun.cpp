/*
 * Carries out one backup from start to finish and reports the outcome. Backup::prepare and
 * Backup::run write the file, and Backup::verify test-restores it. Only a backup that was both
 * written and checked is copied to the second folder and lets older ones be pruned. When the file
 * lies on this machine, the outcome is logged in the backup folder. copyToSecond writes through a
 * .part file and keeps its last failure message in a marker file in the backup folder, so the same
 * message is returned only once.
 */
#include "BackupRun.h"

#include "BackupPolicy.h"
#include "BackupRestore.h"
#include "DbError.h"
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

QString noticeMarker()
{
    return QDir(AppPaths::backupDir()).filePath(QStringLiteral("kopya_uyarisi"));
}

QString readMarker()
{
    QFile f(noticeMarker());
    if (!f.open(QIODevice::ReadOnly)) return {};
    // At most 4096 bytes are read. A missing marker reads as empty, which means no notice has been
    // given.
    return QString::fromUtf8(f.read(4096));
}

void writeMarker(const QString& text)
{
    QFile f(noticeMarker());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

} // namespace

// Reports the first stage that failed: not written, written but not restored, or both done.
QString BackupRun::Result::summary() const
{
    const QString name = QFileInfo(file).fileName();
    if (!written) return QStringLiteral("Veritabanı yedeklenemedi: %1").arg(error);
    if (!checked) return QStringLiteral("Yedek alındı ama denetimde okunamadı (%1): %2").arg(name, error);
    return QStringLiteral("Yedek alındı ve denetlendi: %1").arg(name);
}

QString BackupRun::copyToSecond(const QString& file, const BackupSettings& settings, const QDate& today,
                                bool* failed)
{
    if (failed) *failed = false;
    // With no second folder configured there is nothing to do, and the marker is left as it is.
    if (settings.ikinciKlasor.isEmpty()) return {};
    const QString target = settings.ikinciKlasor;
    QString problem;
    // A folder that is not there, such as an unplugged stick, is reported rather than created.
    if (!QFileInfo(target).isDir()) {
        problem = QStringLiteral("İkinci yedek klasörü bulunamadı (takılı değil mi?): %1")
                      .arg(QDir::toNativeSeparators(target));
    } else {
        const QString dest = QDir(target).filePath(QFileInfo(file).fileName());
        // Copying under a .part name means a partial copy never carries a name that timeOf or
        // prune would accept. A leftover .part is removed first because QFile::copy does not
        // overwrite.
        const QString part = dest + QStringLiteral(".part");
        QFile::remove(part);
        // A size mismatch counts as a failed copy. The old dest is removed before the rename
        // because QFile::rename does not replace an existing file; only the rename's result
        // decides success.
        if (!QFile::copy(file, part) || QFileInfo(part).size() != QFileInfo(file).size() ||
            !(QFile::remove(dest), QFile::rename(part, dest))) {
            QFile::remove(part);
            problem = QStringLiteral("İkinci yedek klasörüne yazılamadı (dolu ya da yazmaya kapalı): %1")
                          .arg(QDir::toNativeSeparators(target));
        } else {
            // The second folder is pruned with the same day and week counts, keeping the file just
            // copied.
            BackupPolicy::prune(target, today, settings.gunluk, settings.haftalik,
                                QFileInfo(dest).fileName());
        }
    }
    if (problem.isEmpty()) {
        // Success clears the marker, so the next failure is reported again.
        QFile::remove(noticeMarker());
        return {};
    }
    if (failed) *failed = true;
    // Told once: the cashier cannot plug the stick in at every backup.
    if (readMarker() == problem) return {};
    // A new problem text replaces the stored one and is returned.
    writeMarker(problem);
    return problem;
}

bool BackupRun::dailyDue(const ConnectParams& params, const BackupSettings& settings, const QDateTime& now,
                         BackupSettings::Zaman moment)
{
    // Kapali never triggers, and a backup set for the other moment does not run at this one.
    if (settings.otomatik != moment || moment == BackupSettings::Zaman::Kapali) return false;
    QString notHere;
    // The error text is not used: a database on another host simply means no daily backup here.
    if (BackupRestore::localPath(params, &notHere).isEmpty()) return false;
    return BackupPolicy::dailyDue(AppPaths::backupDir(), now.date());
}

BackupRun::Result BackupRun::run(const ConnectParams& params, const BackupSettings& settings,
                                 const QDateTime& now, const Backup::LineHandler& onLine)
{
    Result r;
    Backup::Job job;
    try {
        job = Backup::prepare(params, now);
        r.file = Backup::run(job, params, onLine);
        job.backupFile = r.file;
        r.written = true;
    } catch (const DbError& e) {
        r.serverText = e.text();
        // The server's own (English) text goes to the log, not to the cashier.
        r.error = e.text().contains(QLatin1String("No space left"), Qt::CaseInsensitive) ||
                          e.text().contains(QLatin1String("disk space exhausted"), Qt::CaseInsensitive)
                      ? QStringLiteral("diskte yer kalmadı; yarım kalan dosya silindi..")
                      : QStringLiteral("yedek yazılamadı (ayrıntı Yedek/yedek.log dosyasında)..");
    }
    if (r.written) {
        try {
            if (onLine) onLine(QStringLiteral("Yedek denetleniyor (geri yükleme denemesi)..."));
            // verify gets no line handler, so its own progress lines are not passed on; only the
            // fixed lines around it reach onLine.
            Backup::verify(job, params, {});
            r.checked = true;
            if (onLine) onLine(QStringLiteral("Yedek sağlam."));
        } catch (const DbError& e) {
            r.serverText = e.text();
            r.error = QStringLiteral("yedek geri okunamadı");
            if (onLine) onLine(QStringLiteral("Yedek denetimde okunamadı."));
        }
    }
    const QString folder = AppPaths::backupDir();
    // Size, copy, prune and log run only when the file lies on this machine. For a file on another
    // machine the result keeps size -1 and nothing is logged.
    if (job.fileOnThisMachine) {
        if (r.written) r.size = QFileInfo(r.file).size();
        bool copyFailed = false;
        // Copy and prune run only after a successful check, so a damaged backup never causes older
        // good ones to be deleted.
        if (r.ok()) r.copyNotice = copyToSecond(r.file, settings, now.date(), &copyFailed);
        if (r.ok())
            r.removed = BackupPolicy::prune(folder, now.date(), settings.gunluk, settings.haftalik,
                                            QFileInfo(r.file).fileName());
        BackupPolicy::Entry e;
        e.at = now;
        // A failed write still gets a log line, under the name the file would have had.
        e.file = r.written ? QFileInfo(r.file).fileName() : Backup::fileName(now);
        e.size = r.size;
        e.check = r.ok()      ? BackupPolicy::saglam()
                  : r.written ? QStringLiteral("Bozuk: %1").arg(r.serverText)
                              : QStringLiteral("Yazılamadı: %1").arg(r.serverText);
        // copy stays empty when no second folder is configured.
        if (!settings.ikinciKlasor.isEmpty())
            e.copy = copyFailed ? QStringLiteral("Kopyalanamadı") : QStringLiteral("Kopyalandı");
        // The backup folder is created if needed; if that fails, the outcome is not logged.
        if (QDir().mkpath(folder)) BackupPolicy::log(folder, e);
    }
    return r;
}

} // namespace db
