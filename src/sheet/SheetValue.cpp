/*
 * Decides how a QVariant goes into a workbook cell. isNumber accepts only the built-in integer and
 * floating types, so booleans and numeric strings stay text. text writes dates and times day-first
 * and everything else through QVariant::toString.
 */
#include "SheetValue.h"

#include <QDate>
#include <QDateTime>

namespace SheetValue {

bool isNumber(const QVariant& value)
{
    // Invalid and null values count as neither; text gives an empty string for them.
    if (!value.isValid() || value.isNull()) return false;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString text(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace SheetValue
