/*
 * Builds the version text from MELTANA_VERSION, which is empty when the build does not define it.
 */
#include "core/AppVersion.h"

#include <QStringList>

#ifndef MELTANA_VERSION
#define MELTANA_VERSION ""
#endif

namespace AppVersion {

QString normalized(const QString& raw)
{
    const QStringList parts = raw.trimmed().split(QLatin1Char('.'));
    if (raw.trimmed().isEmpty() || parts.size() > 4) return {};
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok || numbers[i] < 0) return {};
    }
    return QStringLiteral("%1.%2.%3.%4").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]).arg(numbers[3]);
}

QString text()
{
    return normalized(QStringLiteral(MELTANA_VERSION));
}

QString labelText()
{
    return QStringLiteral("Sürüm : ") + text();
}

} // namespace AppVersion
