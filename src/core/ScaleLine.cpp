/*
 * Parses the scale's serial text in two steps: secondToLast() and stableLine() pick a settled line
 * from the buffer, weight() turns it into kilograms, and saleable() bounds the result.
 */
#include "core/ScaleLine.h"

#include <QRegularExpression>
#include <QStringList>

namespace ScaleLine {

std::optional<QString> secondToLast(const QString& received)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = received.split(breaks);
    // Example: "S 1.2kg\r\nS 1.3k" splits into two lines and gives "S 1.2kg"; a trailing break
    // leaves an empty last element, which is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() < 2) return std::nullopt;
    return lines.at(lines.size() - 2);
}

std::optional<QString> stableLine(const QString& received)
{
    const std::optional<QString> line = secondToLast(received);
    if (line && line->startsWith(QLatin1Char('S'))) return line;
    return std::nullopt;
}

std::optional<double> weight(const QString& line)
{
    QString t = line.trimmed();
    if (t.endsWith(QLatin1String("kg"), Qt::CaseInsensitive)) t.chop(2);
    // mid(1) drops the first character whatever it is; the regex also accepts "", "." or "-",
    // hence the digit check that follows.
    t = t.mid(1).trimmed();
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]*[.,]?[0-9]*$"));
    if (!number.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    bool ok = false;
    const double value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool saleable(double kg)
{
    return kg > 0 && kg < maxKg;
}

} // namespace ScaleLine
