/*
 * Converts between Turkish day.month.year text and Qt dates; isValid() is parse() checked for a
 * result.
 */
#include "core/TurkishDate.h"

#include <QRegularExpression>
#include <QTime>

namespace TurkishDate {

QDateTime parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4})(?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return {};
    // Day and month may have one or two digits; QDate rejects impossible days such as day 31 of a
    // 30-day month, which gives an invalid QDateTime.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return {};
    // Without a time the result is midnight; seconds default to 0, and an hour of 24 fails QTime.
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        time =
            QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!time.isValid()) return {};
    }
    return QDateTime(date, time);
}

bool isValid(const QString& text)
{
    return parse(text).isValid();
}

QString toText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace TurkishDate
