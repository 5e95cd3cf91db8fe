/*
 * Turns workbook number formats and day serials into display texts. formatKind() scans the first
 * section of a format code for date and time letters, and builtinKind() maps Excel's built-in
 * format ids. A caller first finds the Kind of a cell's format from either of these. It then
 * passes the cell's number and that kind to text(), which gives dd.MM.yyyy, HH:mm:ss or both for
 * the 1900 or 1904 date system.
 */
#include "SheetDates.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace SheetDates {

namespace {
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString timeFormat = QStringLiteral("HH:mm:ss");
} // namespace

Kind formatKind(const QString& formatCode)
{
    // Only the first section counts; quoted texts, escaped characters and
    // bracketed parts (colours, locales) say nothing about dates, except the
    // elapsed-time brackets such as [h].
    const QString first = formatCode.section(QLatin1Char(';'), 0, 0);
    bool y = false, m = false, d = false, h = false, s = false;
    bool quoted = false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QChar c = first[i];
        if (quoted) {
            if (c == QLatin1Char('"')) quoted = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            continue;
        }
        // A backslash escapes the next character, and '_' and '*' take the next character as
        // padding; that character is skipped so it cannot count as a date letter.
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype end = first.indexOf(QLatin1Char(']'), i);
            const QString inside = first.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            // A bracket counts only when it holds one repeated letter of h, m or s, as in "[hh]";
            // "[Red]" or a locale bracket is ignored.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() &&
                QStringLiteral("hms").contains(inside[0]))
                (inside[0] == QLatin1Char('h') ? h : inside[0] == QLatin1Char('m') ? m : s) = true;
            // An unclosed bracket ends the scan.
            if (end < 0) break;
            i = end;
            continue;
        }
        switch (c.toLower().unicode()) {
        case 'y':
            y = true;
            break;
        case 'm':
            m = true;
            break;
        case 'd':
            d = true;
            break;
        case 'h':
            h = true;
            break;
        case 's':
            s = true;
            break;
        default:
            break;
        }
    }
    // 'm' means month or minute by its company: "dd.mm.yyyy" gives Date, "mm:ss" gives Time,
    // "dd.mm.yyyy hh:mm" gives DateTime, while a lone "m" and "#,##0.00" give None.
    if ((y || d) && h) return Kind::DateTime;
    if ((y && m) || (m && d)) return Kind::Date;
    if ((h && m) || (m && s) || h) return Kind::Time;
    return Kind::None;
}

Kind builtinKind(int id)
{
    // Any other id, including 0 to 13 and custom ids, gives None.
    if (id >= 14 && id <= 17) return Kind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return Kind::Time;
    if (id == 22) return Kind::DateTime;
    return Kind::None;
}

QString text(double serial, Kind kind, bool date1904)
{
    // Non-finite, negative or too large serials give an empty text.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.999999) return {};
    double days = std::floor(serial);
    // The fraction is rounded to whole seconds; a result of 86400 carries into the next day, so
    // 1.999999999 reads as day 2 at 00:00:00.
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(static_cast<qint64>(days));
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days)); // past Excel's 29.02.1900
    else
        date = QDate(1899, 12, 31).addDays(static_cast<qint64>(days));
    // After the carry, seconds stays below 86400, so it fits in int.
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    switch (kind) {
    case Kind::Date:
        return date.toString(dateFormat);
    case Kind::DateTime:
        return date.toString(dateFormat) + QLatin1Char(' ') + time.toString(timeFormat);
    case Kind::Time:
        return time.toString(timeFormat);
    case Kind::None:
        break;
    }
    // Kind::None gives an empty text, as an out-of-range serial does.
    return {};
}

} // namespace SheetDates
