#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>

// What a workbook may hold before it is refused. A shop's own files (a
// product list of 100,000 rows and 15 columns, a year's stock counts) stay
// far below every bound; a file beyond them is not a shop's list but a
// damaged or crafted one, and is refused with a Turkish message within
// seconds instead of filling the memory.
namespace SheetLimits {
// The workbook file itself.
constexpr qint64 FileBytes = 100ll * 1024 * 1024;
// One unpacked part of an .xlsx (its sheet, its shared strings ...).
constexpr qint64 PartBytes = 256ll * 1024 * 1024;
// Everything unpacked from one .xlsx together.
constexpr qint64 UnpackedBytes = 512ll * 1024 * 1024;
// Filled cells of the sheet that is read.
constexpr qint64 Cells = 2'000'000;
// Entries of the shared-string table.
constexpr qint64 Strings = 2'000'000;
// Characters of all texts together (shared strings and cell texts).
constexpr qint64 TextChars = 64ll * 1024 * 1024;
// Characters of one text: what Excel itself keeps in a cell.
constexpr qint64 CellChars = 32767;
// Records of the styles (cell formats and number formats).
constexpr qint64 Styles = 65536;
// Time for reading one workbook.
constexpr int Seconds = 60;
} // namespace SheetLimits

// Counts what a reader takes from a workbook against SheetLimits, and
// watches the clock and the caller's stop flag. The first bound crossed
// fails the budget with its Turkish message; the reader then stops.
class SheetBudget
{
public:
    explicit SheetBudget(const std::atomic_bool* stop = nullptr, int seconds = SheetLimits::Seconds);

    // One more filled cell.
    bool cell();
    // One more shared string.
    bool string();
    // Characters of a text that is kept.
    bool text(qint64 chars);
    // Bytes unpacked from an .xlsx part.
    bool unpacked(qint64 bytes);
    // The size an .xlsx part says it unpacks to.
    bool part(qint64 declaredBytes);
    // The clock and the stop flag; cheap enough to call for every record.
    bool alive();

    bool failed() const { return !m_message.isEmpty(); }
    const QString& message() const { return m_message; }
    // Fails with a message of the caller's (a damaged file) unless already failed.
    bool fail(const QString& message);

    static QString outOfMemoryMessage();
    static QString tooLargeFileMessage(qint64 bytes);

private:
    const std::atomic_bool* m_stop;
    int m_seconds;
    QElapsedTimer m_clock;
    qint64 m_cells = 0, m_strings = 0, m_chars = 0, m_unpacked = 0;
    unsigned m_calls = 0;
    QString m_message;
};
