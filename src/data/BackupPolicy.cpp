/*
 * Decides, from backup file names and the log beside them, which backups a folder keeps and
 * whether today's backup is still due. timeOf reads the moment a backup was made from its name.
 * toPrune groups backups by Monday-start week and keeps the recent days plus each recent week's
 * newest, and prune deletes the rest from disk. log adds a tab-separated line to yedek.log, and
 * list joins those lines with the .fbk files actually present, so dailyDue sees each file's last
 * recorded check.
 */
#include "BackupPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace db {

namespace {

// The log keeps about a year of daily lines; past that its oldest half goes.
constexpr qint64 kLogLimit = 256 * 1024;

// QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, so this steps back to the Monday of
// d's week: a Thursday (4) goes back 3 days, and a Monday stays where it is.
QDate weekStart(const QDate& d)
{
    return d.addDays(1 - d.dayOfWeek());
}

// A tab would split a log line into extra fields, and a line break into extra lines, when list()
// reads it back, so each becomes a space.
QString clean(QString s)
{
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

} // namespace

QDateTime BackupPolicy::timeOf(const QString& fileName)
{
    // The pattern is built once. Its fields are year, month, day, hour, minute and an optional 1
    // to 3 digit part read as milliseconds. So 2024_3_5_9_7_2.fbk is 09:07:00.002 and sorts after
    // 2024_3_5_9_7.fbk. When the last part is absent, captured(6) is empty and toInt gives 0.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})_(\\d{1,2})_(\\d{1,2})_(\\d{1,2})_(\\d{1,2})(?:_(\\d{1,3}))?\\.fbk$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(fileName);
    if (!m.hasMatch()) return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), 0, m.captured(6).toInt());
    // Out-of-range numbers such as month 13 or hour 25 still match the pattern, but they give an
    // invalid date or time, so the name is treated as no backup.
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
}

bool BackupPolicy::dailyDue(const QString& folder, const QDate& today)
{
    // A backup of the day that did not restore in its check does not count.
    for (const Entry& e : list(folder))
        if (timeOf(e.file).date() == today && !e.check.startsWith(QLatin1String("Bozuk"))) return false;
    // An empty folder, or one holding only other days' backups or today's failed ones, leaves the
    // daily backup due.
    return true;
}

QStringList BackupPolicy::toPrune(const QStringList& names, const QDate& today, int days, int weeks)
{
    // The newest backup of each week.
    QHash<QDate, QPair<QDateTime, QString>> newestOfWeek;
    // First pass: for each week, keyed by its Monday, remember the latest timestamp and its name.
    // On equal timestamps the first name seen stays.
    for (const QString& n : names) {
        const QDateTime at = timeOf(n);
        if (!at.isValid()) continue;
        auto& slot = newestOfWeek[weekStart(at.date())];
        if (slot.second.isEmpty() || at > slot.first) slot = {at, n};
    }
    // days=14 sets firstDay 13 days before today, so today and the 13 days before it are kept
    // whole.
    const QDate firstDay = today.addDays(1 - days);
    // weeks=8 puts firstWeek at the Monday seven weeks before this week's Monday, covering this
    // week and seven earlier ones. With weeks=0 the weeks>0 test below keeps no week at all.
    const QDate firstWeek = weekStart(today).addDays(-7 * (weeks - 1));
    QStringList out;
    for (const QString& n : names) {
        const QDateTime at = timeOf(n);
        if (!at.isValid()) continue;
        if (at.date() >= firstDay) continue;
        const QDate w = weekStart(at.date());
        // A backup older than the daily window survives only if it is its week's newest and that
        // week lies within range.
        if (weeks > 0 && w >= firstWeek && newestOfWeek.value(w).second == n) continue;
        out << n;
    }
    return out;
}

QStringList BackupPolicy::prune(const QString& folder, const QDate& today, int days, int weeks,
                                const QString& keep)
{
    const QDir dir(folder);
    QStringList removed;
    // keep protects the file just made. Only the files QFile::remove actually deleted are
    // reported; a failed delete is skipped.
    for (const QString& n :
         toPrune(dir.entryList({QStringLiteral("*.fbk")}, QDir::Files), today, days, weeks))
        if (n != keep && QFile::remove(dir.filePath(n))) removed << n;
    return removed;
}

QString BackupPolicy::logPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("yedek.log"));
}

void BackupPolicy::log(const QString& folder, const Entry& e)
{
    const QString path = logPath(folder);
    QByteArray old;
    {
        QFile in(path);
        // At most kLogLimit+1 bytes are read, and that one extra byte is how an over-size log is
        // detected.
        if (in.open(QIODevice::ReadOnly)) old = in.read(kLogLimit + 1);
    }
    if (old.size() > kLogLimit) {
        // An over-size read holds 262145 bytes. Only what follows the first line break past byte
        // 131072 is kept, so the kept half starts on a whole line. With no later line break,
        // nothing old is kept.
        const int cut = old.indexOf('\n', old.size() / 2);
        old = cut >= 0 ? old.mid(cut + 1) : QByteArray();
    }
    // The fields are time, file, size, check and copy, in the order list() reads them back.
    const QString line = QStringList{e.at.toString(Qt::ISODate), clean(e.file), QString::number(e.size),
                                     clean(e.check), clean(e.copy)}
                             .join(QLatin1Char('\t')) +
                         QLatin1Char('\n');
    // QSaveFile writes to a temporary file and replaces the log only on commit, so a write that
    // fails leaves the old log in place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(old);
    out.write(line.toUtf8());
    out.commit();
}

QList<BackupPolicy::Entry> BackupPolicy::list(const QString& folder)
{
    // Entries are keyed by file name, so a later line for the same file overwrites an earlier one
    // and each backup ends up with its last logged check.
    QHash<QString, Entry> logged;
    QFile in(logPath(folder));
    if (in.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = in.read(kLogLimit + 1).split('\n');
        for (const QByteArray& l : lines) {
            const QStringList f = QString::fromUtf8(l).split(QLatin1Char('\t'));
            // Lines with fewer than four fields are skipped, including the empty piece after the
            // final line break. The copy field is optional.
            if (f.size() < 4) continue;
            Entry e;
            e.at = QDateTime::fromString(f.at(0), Qt::ISODate);
            e.file = f.at(1);
            e.size = f.at(2).toLongLong();
            e.check = f.at(3);
            e.copy = f.value(4);
            logged.insert(e.file, e);
        }
    }
    QList<Entry> out;
    // Only files present on disk are listed: a log line for a file since pruned is dropped, and a
    // file never logged starts from a default Entry.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.fbk")}, QDir::Files);
    for (const QFileInfo& fi : files) {
        Entry e = logged.value(fi.fileName());
        e.file = fi.fileName();
        e.size = fi.size();
        const QDateTime at = timeOf(fi.fileName());
        // Names that timeOf cannot read fall back to the file's modification time.
        e.at = at.isValid() ? at : fi.lastModified();
        if (e.check.isEmpty()) e.check = denetlenmedi();
        out << e;
    }
    // Newest first, by the time chosen above.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.at > b.at; });
    return out;
}

} // namespace db
