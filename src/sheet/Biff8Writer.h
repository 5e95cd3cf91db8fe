#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// A small writer of Excel 97-2003 workbooks (BIFF8 inside a compound file):
// one or more worksheets of text and number cells, texts kept once in the
// shared-string table. Enough for every grid export of the program, and read
// by Excel, LibreOffice and FreeXL alike.
class Biff8Writer
{
public:
    // A BIFF8 sheet holds 65,536 rows; longer tables go on further sheets,
    // each starting with the header row.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    // Excel takes 32,767 characters in a cell, but FreeXL (and so this
    // program's own reader) reads a text only while it spans at most two
    // records of the string table; 8,000 characters always do.
    static constexpr int MaxTextLength = 8000;

    // The whole file's bytes. Numbers (int, double ...) become number cells,
    // invalid values blank cells, everything else a text cell. Empty with a
    // Turkish message in *error when a text is too long for the format.
    // formats[c], when given and not empty, is the number format of column
    // c's number cells in Excel's own notation ("#,##0.00"), which every
    // spreadsheet program shows in its own locale.
    static QByteArray build(const QStringList& headers, const QList<QVariantList>& rows, QString* error,
                            const QStringList& formats = {});

    // The compound file around a Workbook stream (exposed for the tests).
    static QByteArray compoundFile(const QByteArray& workbookStream);
};
