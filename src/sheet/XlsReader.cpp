#include "XlsReader.h"

#include "SheetBudget.h"
#include "SheetDates.h"
#include "SheetReader.h"

#include <QFile>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace XlsReader {

namespace {

QString damagedMessage()
{
    return QStringLiteral("Excel dosyası okunamadı; dosya bozuk ya da desteklenmeyen bir biçimde..");
}

QString lockedMessage()
{
    return QStringLiteral("Excel dosyası şifreli; şifresiz kaydedip yeniden deneyiniz..");
}

// Thrown where the bytes do not hold what they must; the reader then
// reports the file as damaged (or the budget's message when a bound was
// crossed first).
struct Damaged
{
};

[[noreturn]] void damaged()
{
    throw Damaged{};
}

quint16 u16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

double f64(const char* p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// ---------------------------------------------------------------------------
// The compound file: sectors, the sector allocation table (FAT), the
// directory, the mini stream for streams under the cut-off size.

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray& file, SheetBudget& budget) : m_file(file), m_budget(budget) {}

    // Reads the header, the FAT, the directory and the mini FAT.
    void open()
    {
        if (m_file.size() < 512 ||
            std::memcmp(m_file.constData(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            damaged();
        const char* h = m_file.constData();
        const quint16 shift = u16(h + 0x1E);
        if (shift != 9 && shift != 12) damaged();
        m_sectorSize = 1 << shift;
        const quint16 miniShift = u16(h + 0x20);
        if (miniShift != 6) damaged();
        m_miniSize = 1 << miniShift;
        m_miniCutoff = u32(h + 0x38);
        if (m_miniCutoff != 4096) damaged();
        // Sectors follow the header, which takes the place of one sector;
        // a last sector cut short counts as a whole one padded with zeros.
        if (m_file.size() <= m_sectorSize) damaged();
        m_sectorCount =
            static_cast<quint32>((m_file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize);

        // The FAT's own sectors: 109 in the header, further ones in the
        // DIFAT sector chain.
        const quint32 fatSectors = u32(h + 0x2C);
        if (fatSectors > m_sectorCount) damaged();
        std::vector<quint32> fatIds;
        fatIds.reserve(fatSectors);
        for (int i = 0; i < 109 && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(u32(h + 0x4C + 4 * i));
        quint32 difat = u32(h + 0x44);
        const quint32 difatCount = u32(h + 0x48);
        if (difatCount > m_sectorCount) damaged();
        const quint32 perDifat = m_sectorSize / 4 - 1;
        for (quint32 n = 0; fatIds.size() < fatSectors; ++n) {
            if (n >= difatCount || difat >= m_sectorCount) damaged();
            const QByteArray s = sector(difat);
            for (quint32 i = 0; i < perDifat && fatIds.size() < fatSectors; ++i)
                fatIds.push_back(u32(s.constData() + 4 * i));
            difat = u32(s.constData() + 4 * perDifat);
        }
        m_fat.reserve(static_cast<size_t>(fatSectors) * (m_sectorSize / 4));
        for (quint32 id : fatIds) {
            if (id >= m_sectorCount) damaged();
            const QByteArray s = sector(id);
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(s.constData() + 4 * i));
        }

        // The directory: 128-byte entries in a chain of sectors.
        const QByteArray dir = chain(m_fat, u32(h + 0x30), -1, m_sectorSize, nullptr);
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const char* e = dir.constData() + at;
            Entry entry;
            const quint16 nameBytes = u16(e + 0x40);
            if (nameBytes >= 2 && nameBytes <= 64)
                entry.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at),
                                                nameBytes / 2 - 1);
            entry.type = static_cast<quint8>(e[0x42]);
            entry.start = u32(e + 0x74);
            entry.size = qFromLittleEndian<quint64>(e + 0x78);
            if (m_sectorSize == 512) entry.size &= 0xFFFFFFFFu; // version 3 keeps 32 bits
            m_entries.push_back(entry);
        }
        if (m_entries.empty() || m_entries.front().type != 5) damaged(); // the root comes first

        // The mini FAT, and the mini stream held by the root entry.
        const quint32 miniFatStart = u32(h + 0x3C);
        if (miniFatStart != EndOfChain && miniFatStart != FreeSector) {
            const QByteArray miniFat = chain(m_fat, miniFatStart, -1, m_sectorSize, nullptr);
            m_miniFat.reserve(static_cast<size_t>(miniFat.size() / 4));
            for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
                m_miniFat.push_back(u32(miniFat.constData() + i));
        }
    }

    // The stream named so (letter case aside), if the file holds one.
    std::optional<QByteArray> stream(const QString& name)
    {
        for (const Entry& e : m_entries) {
            if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0) continue;
            if (e.size > static_cast<quint64>(m_file.size()) * 64) damaged(); // more than the file can hold
            if (e.size < m_miniCutoff) {
                if (!m_miniLoaded) loadMiniStream();
                return chain(m_miniFat, e.start, static_cast<qint64>(e.size), m_miniSize, &m_miniStream);
            }
            return chain(m_fat, e.start, static_cast<qint64>(e.size), m_sectorSize, nullptr);
        }
        return std::nullopt;
    }

    bool has(const QString& name) const
    {
        for (const Entry& e : m_entries)
            if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

private:
    struct Entry
    {
        QString name;
        quint8 type = 0; // 1 storage, 2 stream, 5 root
        quint32 start = EndOfChain;
        quint64 size = 0;
    };

    // Sector `id` of the file (zeros past a cut-short end).
    QByteArray sector(quint32 id) const
    {
        const qint64 at = (static_cast<qint64>(id) + 1) * m_sectorSize;
        QByteArray s = m_file.mid(at, m_sectorSize);
        if (s.size() < m_sectorSize) s.append(QByteArray(m_sectorSize - s.size(), '\0'));
        return s;
    }

    void loadMiniStream()
    {
        m_miniLoaded = true;
        const Entry& root = m_entries.front();
        if (root.start == EndOfChain || root.size == 0) return;
        if (root.size > static_cast<quint64>(m_file.size())) damaged();
        m_miniStream = chain(m_fat, root.start, static_cast<qint64>(root.size), m_sectorSize, nullptr);
    }

    // The bytes of a chain of (mini) sectors from `start`, `size` bytes of it
    // (the whole chain when size < 0). Every link is checked to point inside
    // the table and the file, and a chain that comes back on itself is
    // refused.
    QByteArray chain(const std::vector<quint32>& table, quint32 start, qint64 size, int unit,
                     const QByteArray* container)
    {
        QByteArray out;
        const quint64 limit = container ? static_cast<quint64>(container->size()) / unit : m_sectorCount;
        if (size >= 0) {
            if (static_cast<quint64>(size) > limit * unit) damaged();
            out.reserve(size);
        }
        std::vector<bool> seen(std::min<quint64>(limit, table.size()), false);
        quint32 s = start;
        while (s != EndOfChain && (size < 0 || out.size() < size)) {
            if (s >= table.size() || s >= limit || seen[s]) damaged();
            seen[s] = true;
            if (container)
                out.append(container->constData() + static_cast<qint64>(s) * unit, unit);
            else
                out.append(sector(s));
            if (!m_budget.alive()) damaged();
            s = table[s];
        }
        if (size >= 0) {
            if (out.size() < size) damaged();
            out.truncate(size);
        }
        return out;
    }

    const QByteArray& m_file;
    SheetBudget& m_budget;
    int m_sectorSize = 512;
    int m_miniSize = 64;
    quint32 m_miniCutoff = 4096;
    quint32 m_sectorCount = 0;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
    bool m_miniLoaded = false;
};

// ---------------------------------------------------------------------------
// BIFF8 records of the Workbook stream.

enum : quint16 {
    RecBof = 0x0809,
    RecEof = 0x000A,
    RecFilepass = 0x002F,
    RecDatemode = 0x0022,
    RecBoundsheet = 0x0085,
    RecXf = 0x00E0,
    RecFormat = 0x041E,
    RecSst = 0x00FC,
    RecContinue = 0x003C,
    RecLabelSst = 0x00FD,
    RecLabel = 0x0204,
    RecRString = 0x00D6,
    RecNumber = 0x0203,
    RecRk = 0x027E,
    RecMulRk = 0x00BD,
    RecBoolErr = 0x0205,
    RecFormula = 0x0006,
    RecString = 0x0207,
};

struct Record
{
    quint16 id = 0;
    qsizetype at = 0; // where its data starts in the stream
    quint16 size = 0;
};

class Records
{
public:
    explicit Records(const QByteArray& s) : m_s(s) {}
    void seek(qsizetype at) { m_pos = at; }
    qsizetype pos() const { return m_pos; }
    // The next record; nothing at the stream's end.
    std::optional<Record> next()
    {
        if (m_pos + 4 > m_s.size()) return std::nullopt;
        Record r;
        r.id = u16(m_s.constData() + m_pos);
        r.size = u16(m_s.constData() + m_pos + 2);
        r.at = m_pos + 4;
        if (r.at + r.size > m_s.size()) damaged();
        m_pos = r.at + r.size;
        return r;
    }
    // The id of the record that follows, 0 at the end.
    quint16 peek() const { return m_pos + 4 <= m_s.size() ? u16(m_s.constData() + m_pos) : 0; }
    const char* data(const Record& r) const { return m_s.constData() + r.at; }

private:
    const QByteArray& m_s;
    qsizetype m_pos = 0;
};

// A record's data with the CONTINUE records after it, read as one run of
// bytes, except that characters of a string that cross into a CONTINUE
// record start there with a new flags byte (compressed or not).
class Continued
{
public:
    Continued(const QByteArray& stream, Records& records, const Record& first, SheetBudget& budget)
        : m_stream(stream), m_budget(budget)
    {
        m_parts.push_back(first);
        while (records.peek() == RecContinue) {
            m_parts.push_back(*records.next());
            if (!m_budget.alive()) damaged();
        }
    }

    bool atEnd()
    {
        settle();
        return m_part >= m_parts.size();
    }

    void skip(qint64 n)
    {
        while (n > 0) {
            settle();
            if (m_part >= m_parts.size()) damaged();
            const qint64 step = std::min<qint64>(n, left());
            m_off += step;
            n -= step;
        }
    }

    quint8 byte()
    {
        settle();
        if (m_part >= m_parts.size()) damaged();
        return static_cast<quint8>(m_stream.constData()[m_parts[m_part].at + m_off++]);
    }
    quint16 word()
    {
        const quint8 lo = byte();
        return static_cast<quint16>(lo | (byte() << 8));
    }
    quint32 dword()
    {
        const quint16 lo = word();
        return lo | (static_cast<quint32>(word()) << 16);
    }

    // An XLUnicodeString: a character count (16 bits, or 8 for the short
    // form), a flags byte, the rich-text and phonetic sizes, the characters,
    // then the rich-text runs and phonetic data, which are skipped.
    QString string(bool shortCount = false)
    {
        const quint32 count = shortCount ? byte() : word();
        quint8 flags = byte();
        const quint16 runs = (flags & 0x08) ? word() : 0;
        const quint32 extra = (flags & 0x04) ? dword() : 0;
        if (!m_budget.text(count)) damaged();
        QString text;
        text.reserve(count);
        quint32 done = 0;
        // The characters start in the current part (perhaps none fit there)
        // and go on in the next parts, each starting with flags of its own.
        for (bool first = true; done < count; first = false) {
            if (!first) {
                ++m_part;
                m_off = 0;
                if (m_part >= m_parts.size() || m_parts[m_part].size == 0) damaged();
                flags = byte();
            }
            const bool wide = flags & 0x01;
            const qint64 avail = m_part < m_parts.size() ? left() : 0;
            const quint32 take = static_cast<quint32>(std::min<qint64>(avail / (wide ? 2 : 1), count - done));
            if (take == 0) continue;
            const char* p = m_stream.constData() + m_parts[m_part].at + m_off;
            if (wide) {
                for (quint32 i = 0; i < take; ++i)
                    text.append(QChar(u16(p + 2 * i)));
                m_off += 2 * take;
            } else {
                for (quint32 i = 0; i < take; ++i)
                    text.append(QChar(static_cast<uchar>(p[i])));
                m_off += take;
            }
            done += take;
            if (!m_budget.alive()) damaged();
        }
        skip(4ll * runs);
        skip(extra);
        return text;
    }

private:
    qint64 left() const { return std::max<qint64>(0, m_parts[m_part].size - m_off); }
    // Moves past a used-up part.
    void settle()
    {
        while (m_part < m_parts.size() && m_off >= m_parts[m_part].size) {
            ++m_part;
            m_off = 0;
        }
    }

    const QByteArray& m_stream;
    SheetBudget& m_budget;
    std::vector<Record> m_parts;
    size_t m_part = 0;
    qint64 m_off = 0;
};

// The value an RK cell packs into 32 bits: a whole number of 30 bits or the
// upper 30 bits of a double, optionally divided by 100.
double rkValue(quint32 rk)
{
    double v;
    if (rk & 0x02) {
        v = static_cast<double>(static_cast<qint32>(rk) >> 2);
    } else {
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QStringLiteral("#ERR!");
    }
}

class Workbook
{
public:
    Workbook(const QByteArray& stream, SheetData& sheet, SheetBudget& budget)
        : m_stream(stream), m_records(stream), m_sheet(sheet), m_budget(budget)
    {
    }

    // False with *error set for an encrypted or older workbook.
    bool read(QString* error)
    {
        const std::optional<quint32> at = globals(error);
        if (!at) return false;
        cells(*at);
        return true;
    }

private:
    // The workbook's global part: encryption, the date system, the sheets,
    // the cell formats and the shared strings. Gives the first worksheet's
    // place in the stream.
    std::optional<quint32> globals(QString* error)
    {
        const std::optional<Record> bof = m_records.next();
        if (!bof || bof->id != RecBof || bof->size < 4) damaged();
        const quint16 version = u16(m_records.data(*bof));
        if (version != 0x0600) {
            *error = QStringLiteral("Excel dosyası çok eski bir biçimde (Excel 5.0/95 ya da öncesi); Excel "
                                    "97-2003 (.xls) ya da .xlsx olarak kaydedip yeniden deneyiniz..");
            return std::nullopt;
        }
        std::optional<quint32> firstSheet;
        std::vector<quint16> xfFormats;
        QHash<int, SheetDates::Kind> formats;
        while (const std::optional<Record> r = m_records.next()) {
            if (!m_budget.alive()) damaged();
            const char* d = m_records.data(*r);
            switch (r->id) {
            case RecEof:
                break;
            case RecFilepass:
                *error = lockedMessage();
                return std::nullopt;
            case RecDatemode:
                if (r->size >= 2) m_date1904 = u16(d) == 1;
                continue;
            case RecBoundsheet:
                // The first sheet that is a worksheet (not a chart or a macro sheet).
                if (r->size >= 6 && !firstSheet && static_cast<quint8>(d[5]) == 0) firstSheet = u32(d);
                continue;
            case RecXf:
                if (r->size >= 4 && xfFormats.size() < SheetLimits::Styles) xfFormats.push_back(u16(d + 2));
                continue;
            case RecFormat:
                if (r->size >= 5 && formats.size() < SheetLimits::Styles) {
                    Continued c(m_stream, m_records, *r, m_budget);
                    const quint16 id = c.word();
                    formats.insert(id, SheetDates::formatKind(c.string()));
                }
                continue;
            case RecSst:
                sharedStrings(*r);
                continue;
            default:
                continue;
            }
            break; // EOF
        }
        m_xfKinds.reserve(xfFormats.size());
        for (quint16 f : xfFormats)
            m_xfKinds.push_back(formats.contains(f) ? formats.value(f) : SheetDates::builtinKind(f));
        if (!firstSheet) {
            *error = QStringLiteral("Excel dosyasında sayfa yok..");
            return std::nullopt;
        }
        return firstSheet;
    }

    void sharedStrings(const Record& r)
    {
        Continued c(m_stream, m_records, r, m_budget);
        c.skip(4); // total count of references
        const quint32 unique = c.dword();
        // The count is not trusted for the memory: strings are added as read.
        for (quint32 i = 0; i < unique && !c.atEnd(); ++i) {
            if (!m_budget.string() || !m_budget.alive()) damaged();
            m_strings.push_back(c.string());
        }
    }

    SheetDates::Kind kindOf(quint16 xf) const
    {
        return xf < m_xfKinds.size() ? m_xfKinds[xf] : SheetDates::Kind::None;
    }

    void number(int row, int col, quint16 xf, double v)
    {
        SheetCell cell;
        const SheetDates::Kind kind = kindOf(xf);
        if (kind != SheetDates::Kind::None) {
            cell.text = SheetDates::text(v, kind, m_date1904);
            if (cell.text.isEmpty()) {
                cell.isNumber = true; // a number no date can stand for
                cell.number = v;
                cell.text = SheetReader::numberText(v);
            }
        } else {
            cell.isNumber = true;
            cell.number = v;
            cell.text = SheetReader::numberText(v);
        }
        put(row, col, std::move(cell));
    }

    // A boolean as 1 or 0, whatever the cell's format.
    void flag(int row, int col, bool v) { put(row, col, {QString::number(v ? 1 : 0), true, v ? 1.0 : 0.0}); }

    void text(int row, int col, QString t) { put(row, col, {std::move(t), false, 0}); }

    void put(int row, int col, SheetCell cell)
    {
        if (cell.text.isEmpty() && !cell.isNumber) return;
        if (!m_budget.cell()) damaged();
        m_sheet.add(row, col, std::move(cell));
    }

    // The cells of the worksheet whose BOF record is at `at`.
    void cells(quint32 at)
    {
        if (static_cast<qsizetype>(at) + 4 > m_stream.size()) damaged();
        m_records.seek(at);
        const std::optional<Record> bof = m_records.next();
        if (!bof || bof->id != RecBof) damaged();
        int depth = 0; // inside an embedded substream (a chart on the sheet)
        // A formula whose text result follows in a STRING record.
        int pendingRow = -1, pendingCol = -1; // -1: none
        while (const std::optional<Record> r = m_records.next()) {
            if (!m_budget.alive()) damaged();
            const char* d = m_records.data(*r);
            if (r->id == RecBof) {
                ++depth;
                continue;
            }
            if (r->id == RecEof) {
                if (depth == 0) return;
                --depth;
                continue;
            }
            if (depth > 0) continue;
            if (r->id == RecString) {
                if (pendingRow >= 0) {
                    Continued c(m_stream, m_records, *r, m_budget);
                    text(pendingRow, pendingCol, c.string());
                }
                pendingRow = -1;
                continue;
            }
            switch (r->id) {
            case RecLabelSst:
            case RecLabel:
            case RecRString:
            case RecNumber:
            case RecRk:
            case RecMulRk:
            case RecBoolErr:
            case RecFormula:
                pendingRow = -1;
                break;
            default:
                continue; // rows, formats, shared formulas, blanks ...
            }
            if (r->size < 6) damaged();
            const int row = u16(d);
            const int col = u16(d + 2);
            const quint16 xf = u16(d + 4);
            switch (r->id) {
            case RecLabelSst: {
                if (r->size < 10) damaged();
                const quint32 i = u32(d + 6);
                if (i < m_strings.size()) text(row, col, m_strings[i]);
                break;
            }
            case RecLabel:
            case RecRString: {
                Continued c(m_stream, m_records, *r, m_budget);
                c.skip(6);
                text(row, col, c.string());
                break;
            }
            case RecNumber:
                if (r->size < 14) damaged();
                number(row, col, xf, f64(d + 6));
                break;
            case RecRk:
                if (r->size < 10) damaged();
                number(row, col, xf, rkValue(u32(d + 6)));
                break;
            case RecMulRk: {
                // Column of the first cell, then (format, RK) pairs, then the last column.
                const int n = (r->size - 6) / 6;
                for (int i = 0; i < n; ++i)
                    number(row, col + i, u16(d + 4 + 6 * i), rkValue(u32(d + 6 + 6 * i)));
                break;
            }
            case RecBoolErr:
                if (r->size < 8) damaged();
                if (d[7] == 0)
                    flag(row, col, static_cast<quint8>(d[6]) != 0);
                else
                    text(row, col, errorText(static_cast<quint8>(d[6])));
                break;
            case RecFormula: {
                if (r->size < 14) damaged();
                // The result the workbook keeps: a double, or a marker
                // FFFF in the last two bytes with its kind in the first.
                if (u16(d + 12) != 0xFFFF) {
                    number(row, col, xf, f64(d + 6));
                    break;
                }
                switch (static_cast<quint8>(d[6])) {
                case 0: // text, in the STRING record that follows
                    pendingRow = row;
                    pendingCol = col;
                    break;
                case 1:
                    flag(row, col, static_cast<quint8>(d[8]) != 0);
                    break;
                case 2:
                    text(row, col, errorText(static_cast<quint8>(d[8])));
                    break;
                default: // an empty text
                    break;
                }
                break;
            }
            default:
                break;
            }
        }
    }

    const QByteArray& m_stream;
    Records m_records;
    SheetData& m_sheet;
    SheetBudget& m_budget;
    bool m_date1904 = false;
    std::vector<QString> m_strings;
    std::vector<SheetDates::Kind> m_xfKinds;
};

} // namespace

bool readBytes(const QByteArray& file, SheetData* sheet, QString* error, SheetBudget& budget)
{
    auto fail = [&](const QString& text) {
        if (error) *error = budget.failed() ? budget.message() : text;
        sheet->clear();
        return false;
    };
    sheet->clear();
    try {
        CompoundFile cf(file, budget);
        cf.open();
        // An Office file protected by a password holds an encrypted package
        // instead of a workbook (an .xlsx saved with a password).
        if (cf.has(QStringLiteral("EncryptedPackage"))) return fail(lockedMessage());
        std::optional<QByteArray> stream = cf.stream(QStringLiteral("Workbook"));
        if (!stream) {
            if (cf.has(QStringLiteral("Book")))
                return fail(QStringLiteral("Excel dosyası çok eski bir biçimde (Excel 5.0/95 ya da öncesi); "
                                           "Excel 97-2003 (.xls) ya da .xlsx olarak kaydedip yeniden "
                                           "deneyiniz.."));
            return fail(damagedMessage());
        }
        QString why;
        Workbook book(*stream, *sheet, budget);
        if (!book.read(&why)) return fail(why);
    } catch (const Damaged&) {
        return fail(damagedMessage());
    } catch (const std::bad_alloc&) {
        return fail(SheetBudget::outOfMemoryMessage());
    }
    sheet->finish();
    return true;
}

bool read(const QString& path, SheetData* sheet, QString* error, SheetBudget& budget)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = damagedMessage();
        return false;
    }
    if (f.size() > SheetLimits::FileBytes) {
        if (error) *error = SheetBudget::tooLargeFileMessage(f.size());
        return false;
    }
    QByteArray bytes;
    try {
        bytes = f.readAll();
    } catch (const std::bad_alloc&) {
        if (error) *error = SheetBudget::outOfMemoryMessage();
        return false;
    }
    return readBytes(bytes, sheet, error, budget);
}

} // namespace XlsReader
