#pragma once

#include "sheet/SheetBudget.h"
#include "sheet/SheetData.h"

#include <QByteArray>
#include <QLocale>
#include <cstddef>
#include <cstdint>

// One fuzz input read as a whole workbook file by `read`, with the budget
// the program uses; the cells read are then touched, so that a bad text or
// number shows up here too, and a refusal must say why.
template <typename Read> int fuzzSheet(const uint8_t* data, size_t size, Read read)
{
    static const bool once = [] {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        return true;
    }();
    (void)once;
    // The input's own bytes, not a copy: a read past its end is caught.
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SheetData sheet;
    SheetBudget budget;
    QString error;
    if (read(file, &sheet, &error, budget)) {
        sheet.finish();
        qsizetype chars = 0;
        for (int r = 0; r < sheet.rowCount() && r < 70000; ++r)
            chars += sheet.text(r, 0).size() + sheet.text(r, sheet.columnCount() - 1).size();
        const QList<QStringList> all =
            qint64(sheet.rowCount()) * sheet.columnCount() < 10000 ? sheet.texts() : QList<QStringList>();
        chars += all.size();
        if (chars < 0) __builtin_trap();
    } else if (error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
