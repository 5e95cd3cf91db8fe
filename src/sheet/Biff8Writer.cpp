#include "Biff8Writer.h"

#include "SheetValue.h"

#include <QHash>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

// Record numbers of the BIFF8 records written here.
enum : quint16 {
    RecBof = 0x0809,
    RecEof = 0x000A,
    RecCodepage = 0x0042,
    RecDatemode = 0x0022,
    RecWindow1 = 0x003D,
    RecFont = 0x0031,
    RecFormat = 0x041E,
    RecXf = 0x00E0,
    RecStyle = 0x0293,
    RecBoundsheet = 0x0085,
    RecSst = 0x00FC,
    RecContinue = 0x003C,
    RecExtsst = 0x00FF,
    RecDimensions = 0x0200,
    RecNumber = 0x0203,
    RecLabelSst = 0x00FD,
    RecWindow2 = 0x023E,
};

constexpr int MaxRecordData = 8224;
constexpr quint16 CellXf = 15;             // the first cell format after the 15 style formats
constexpr quint16 FirstCustomFormat = 164; // numbers below are Excel's built-in formats

void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void putDouble(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char c[8];
    qToLittleEndian(bits, c);
    b.append(c, 8);
}

void set32(QByteArray& b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

void record(QByteArray& out, quint16 type, const QByteArray& data)
{
    put16(out, type);
    put16(out, static_cast<quint16>(data.size()));
    out.append(data);
}

bool fitsLatin1(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// A text with a one-byte length (sheet and font names).
QByteArray shortString(const QString& s)
{
    QByteArray b;
    b.append(static_cast<char>(s.size()));
    b.append('\0');
    b.append(s.toLatin1());
    return b;
}

QByteArray bof(quint16 kind)
{
    QByteArray d;
    put16(d, 0x0600); // BIFF8
    put16(d, kind);   // 0x0005 workbook globals, 0x0010 worksheet
    put16(d, 0x0DBB); // build
    put16(d, 0x07CC); // year
    put32(d, 0x00000000);
    put32(d, 0x00000006);
    return d;
}

QByteArray font()
{
    QByteArray d;
    put16(d, 200);    // 10 pt in twips
    put16(d, 0);      // no attributes
    put16(d, 0x7FFF); // automatic colour
    put16(d, 400);    // normal weight
    put16(d, 0);      // no super/subscript
    d.append('\0');   // no underline
    d.append('\0');   // family
    d.append('\0');   // character set
    d.append('\0');
    d.append(shortString(QStringLiteral("Arial")));
    return d;
}

// A cell or style format; numberFormat 0 is General.
QByteArray xf(bool style, quint16 numberFormat = 0)
{
    QByteArray d;
    put16(d, 0);                       // font 0
    put16(d, numberFormat);            // number format
    put16(d, style ? 0xFFF5 : 0x0001); // locked; style formats have no parent
    d.append(char(0x20));              // aligned to the bottom
    d.append('\0');                    // no rotation
    d.append('\0');                    // no indent
    // Which attributes a cell format sets itself rather than taking them
    // from its style: a number format of its own.
    d.append(style ? char(0xF4) : (numberFormat ? char(0x04) : '\0'));
    d.append(QByteArray(8, '\0')); // no borders
    put16(d, 0x20C0);              // default pattern colours
    return d;
}

// The shared-string table: SST with CONTINUE records as it grows past one
// record, and the EXTSST index of every bucket's first string.
class SstBuilder
{
public:
    SstBuilder(QByteArray& out, quint32 total, const QStringList& strings) : m_out(out)
    {
        const int n = static_cast<int>(strings.size());
        m_perBucket = std::max(8, (n + 127) / 128);
        beginRecord(RecSst);
        put32(m_out, total);
        put32(m_out, static_cast<quint32>(n));
        m_len += 8;
        for (int i = 0; i < n; ++i)
            add(strings[i], i % m_perBucket == 0);
        endRecord();

        QByteArray ext;
        put16(ext, static_cast<quint16>(m_perBucket));
        for (const auto& [pos, offset] : m_buckets) {
            put32(ext, pos);
            put16(ext, offset);
            put16(ext, 0);
        }
        record(m_out, RecExtsst, ext);
    }

private:
    void beginRecord(quint16 type)
    {
        m_recStart = m_out.size();
        put16(m_out, type);
        put16(m_out, 0);
        m_len = 0;
    }
    void endRecord() { qToLittleEndian(static_cast<quint16>(m_len), m_out.data() + m_recStart + 2); }
    void nextRecord()
    {
        endRecord();
        beginRecord(RecContinue);
    }

    void add(const QString& s, bool bucketStart)
    {
        const bool wide = !fitsLatin1(s);
        const int charSize = wide ? 2 : 1;
        // The length and flags never split; a text starts where at least
        // one of its characters fits too, and where its rest fits into the
        // next record (readers such as FreeXL join at most two parts).
        const int bytes = static_cast<int>(s.size()) * charSize;
        const int here = std::max(0, (MaxRecordData - m_len - 3) / charSize * charSize);
        const int nextRoom = (MaxRecordData - 1) / charSize * charSize;
        if (m_len + 3 + (s.isEmpty() ? 0 : charSize) > MaxRecordData || bytes - here > nextRoom) nextRecord();
        if (bucketStart)
            m_buckets.append(
                {static_cast<quint32>(m_out.size()), static_cast<quint16>(m_out.size() - m_recStart)});
        put16(m_out, static_cast<quint16>(s.size()));
        m_out.append(wide ? char(1) : char(0));
        m_len += 3;
        qsizetype done = 0;
        while (done < s.size()) {
            qsizetype room = (MaxRecordData - m_len) / charSize;
            if (room == 0) {
                // The rest goes on in a CONTINUE record that repeats the flags.
                nextRecord();
                m_out.append(wide ? char(1) : char(0));
                m_len = 1;
                continue;
            }
            const qsizetype n = std::min(room, s.size() - done);
            const QStringView part = QStringView(s).mid(done, n);
            if (wide) {
                for (QChar c : part)
                    put16(m_out, c.unicode());
            } else {
                m_out.append(part.toLatin1());
            }
            m_len += static_cast<int>(n * charSize);
            done += n;
        }
    }

    QByteArray& m_out;
    qsizetype m_recStart = 0;
    int m_len = 0;
    int m_perBucket = 8;
    QList<QPair<quint32, quint16>> m_buckets;
};

struct SheetPart
{
    QString name;
    qsizetype firstRow = 0; // index into rows
    qsizetype rowCount = 0;
};

} // namespace

QByteArray Biff8Writer::build(const QStringList& headersIn, const QList<QVariantList>& rows, QString* error,
                              const QStringList& formats)
{
    auto tooLong = [&](int row, int col) {
        if (error)
            *error = QStringLiteral("%1. satırın %2. sütunundaki yazı %3 karakterden uzun; .xls dosyasına "
                                    "sığmıyor. Dosyayı .xlsx olarak kaydediniz..")
                         .arg(row)
                         .arg(col)
                         .arg(MaxTextLength);
        return QByteArray();
    };
    const QStringList headers = headersIn.mid(0, MaxColumns);
    int columns = static_cast<int>(headers.size());
    for (const QVariantList& r : rows)
        columns = std::max(columns, static_cast<int>(std::min<qsizetype>(r.size(), MaxColumns)));

    // One cell format per distinct number format; cellXf[c] is column c's.
    QStringList formatCodes;
    QVector<quint16> cellXf(columns, CellXf);
    for (int c = 0; c < std::min<int>(columns, static_cast<int>(formats.size())); ++c) {
        const QString f = formats[c].trimmed();
        if (f.isEmpty() || f.size() > 255) continue;
        qsizetype i = formatCodes.indexOf(f);
        if (i < 0) {
            i = formatCodes.size();
            formatCodes.append(f);
        }
        cellXf[c] = static_cast<quint16>(CellXf + 1 + i);
    }

    // Shared strings, each text once, in order of first use.
    QStringList strings;
    QHash<QString, quint32> index;
    quint32 total = 0;
    auto sst = [&](const QString& text) {
        ++total;
        auto it = index.constFind(text);
        if (it != index.constEnd()) return *it;
        const auto i = static_cast<quint32>(strings.size());
        strings.append(text);
        index.insert(text, i);
        return i;
    };

    // Split the rows over sheets: the header row, then up to MaxRows - 1 rows.
    const qsizetype perSheet = MaxRows - 1;
    QList<SheetPart> parts;
    for (qsizetype start = 0; start < rows.size() || parts.isEmpty(); start += perSheet) {
        SheetPart p;
        p.name = QStringLiteral("Sayfa%1").arg(parts.size() + 1);
        p.firstRow = start;
        p.rowCount = std::min(perSheet, rows.size() - start);
        parts.append(p);
        if (rows.isEmpty()) break;
    }

    // Sheet streams first, so that the strings are numbered by the time the
    // globals (which hold the string table) are written.
    QList<QByteArray> sheets;
    for (int s = 0; s < parts.size(); ++s) {
        const SheetPart& p = parts[s];
        QByteArray out;
        record(out, RecBof, bof(0x0010));
        const quint32 usedRows = static_cast<quint32>(p.rowCount + (headers.isEmpty() ? 0 : 1));
        QByteArray dim;
        put32(dim, 0);
        put32(dim, usedRows);
        put16(dim, 0);
        put16(dim, static_cast<quint16>(usedRows ? columns : 0));
        put16(dim, 0);
        record(out, RecDimensions, dim);

        auto label = [&](quint16 row, quint16 col, const QString& text) {
            QByteArray d;
            put16(d, row);
            put16(d, col);
            put16(d, CellXf);
            put32(d, sst(text));
            record(out, RecLabelSst, d);
        };
        quint16 row = 0;
        if (!headers.isEmpty()) {
            for (int c = 0; c < headers.size(); ++c) {
                if (headers[c].size() > MaxTextLength) return tooLong(1, c + 1);
                if (!headers[c].isEmpty()) label(row, static_cast<quint16>(c), headers[c]);
            }
            ++row;
        }
        for (qsizetype i = p.firstRow; i < p.firstRow + p.rowCount; ++i, ++row) {
            const QVariantList& r = rows[i];
            const int n = static_cast<int>(std::min<qsizetype>(r.size(), MaxColumns));
            for (int c = 0; c < n; ++c) {
                const QVariant& v = r[c];
                if (SheetValue::isNumber(v)) {
                    const double d = v.toDouble();
                    if (!std::isfinite(d)) continue;
                    QByteArray cell;
                    put16(cell, row);
                    put16(cell, static_cast<quint16>(c));
                    put16(cell, cellXf[c]);
                    putDouble(cell, d);
                    record(out, RecNumber, cell);
                } else {
                    const QString t = SheetValue::text(v);
                    if (t.size() > MaxTextLength)
                        return tooLong(static_cast<int>(i) + (headers.isEmpty() ? 1 : 2), c + 1);
                    if (!t.isEmpty()) label(row, static_cast<quint16>(c), t);
                }
            }
        }

        QByteArray w2;
        put16(w2, s == 0 ? 0x06B6 : 0x00B6); // grid, headings, zeros; the first sheet selected
        put16(w2, 0);
        put16(w2, 0);
        put16(w2, 0x40); // default heading colour
        put16(w2, 0);
        put16(w2, 0);
        put16(w2, 0);
        put32(w2, 0);
        record(out, RecWindow2, w2);
        record(out, RecEof, {});
        sheets.append(out);
    }

    QByteArray g;
    record(g, RecBof, bof(0x0005));
    {
        QByteArray d;
        put16(d, 1200); // texts are UTF-16
        record(g, RecCodepage, d);
    }
    {
        QByteArray d;
        put16(d, 0); // dates count from 1900
        record(g, RecDatemode, d);
    }
    {
        QByteArray d;
        put16(d, 0);
        put16(d, 0);
        put16(d, 0x3000);
        put16(d, 0x2000);
        put16(d, 0x0038);
        put16(d, 0); // active sheet
        put16(d, 0);
        put16(d, 1);
        put16(d, 0x0258);
        record(g, RecWindow1, d);
    }
    for (int i = 0; i < 4; ++i)
        record(g, RecFont, font());
    for (int i = 0; i < formatCodes.size(); ++i) {
        QByteArray d;
        put16(d, static_cast<quint16>(FirstCustomFormat + i));
        const QString& f = formatCodes[i];
        put16(d, static_cast<quint16>(f.size()));
        if (fitsLatin1(f)) {
            d.append('\0');
            d.append(f.toLatin1());
        } else {
            d.append(char(1));
            for (QChar ch : f)
                put16(d, ch.unicode());
        }
        record(g, RecFormat, d);
    }
    for (int i = 0; i < 15; ++i)
        record(g, RecXf, xf(true));
    record(g, RecXf, xf(false));
    for (int i = 0; i < formatCodes.size(); ++i)
        record(g, RecXf, xf(false, static_cast<quint16>(FirstCustomFormat + i)));
    {
        QByteArray d;
        put16(d, 0x8000); // built-in style on format 0
        d.append('\0');   // "Normal"
        d.append(char(0xFF));
        record(g, RecStyle, d);
    }
    QList<qsizetype> sheetOffsetAt;
    for (const SheetPart& p : parts) {
        QByteArray d;
        put32(d, 0); // stream position of the sheet, set below
        d.append('\0');
        d.append('\0');
        d.append(shortString(p.name));
        sheetOffsetAt.append(g.size() + 4);
        record(g, RecBoundsheet, d);
    }
    SstBuilder(g, total, strings);
    record(g, RecEof, {});

    qsizetype pos = g.size();
    for (int s = 0; s < sheets.size(); ++s) {
        set32(g, sheetOffsetAt[s], static_cast<quint32>(pos));
        pos += sheets[s].size();
    }
    QByteArray stream = g;
    for (const QByteArray& s : sheets)
        stream.append(s);
    return compoundFile(stream);
}

namespace {
constexpr int SectorSize = 512;
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;

QByteArray dirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e;
    if (!name.isEmpty()) {
        for (QChar c : name)
            put16(e, c.unicode());
        put16(e, 0);
    }
    e.append(QByteArray(64 - e.size(), '\0'));
    put16(e, name.isEmpty() ? 0 : static_cast<quint16>((name.size() + 1) * 2));
    e.append(static_cast<char>(type));
    e.append(char(1)); // black
    put32(e, NoStream);
    put32(e, NoStream);
    put32(e, child);
    e.append(QByteArray(16 + 4 + 8 + 8, '\0')); // class id, state, times
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}
} // namespace

QByteArray Biff8Writer::compoundFile(const QByteArray& workbookStream)
{
    // Streams under 4096 bytes would belong in the mini stream; padding the
    // workbook keeps every stream in ordinary sectors. FreeXL takes a stream of
    // exactly 4096 bytes for a mini stream too, so pad one sector further.
    constexpr qsizetype minStream = 4096 + SectorSize;
    QByteArray wb = workbookStream;
    if (wb.size() < minStream) wb.append(QByteArray(minStream - wb.size(), '\0'));
    const quint32 wbSectors = static_cast<quint32>((wb.size() + SectorSize - 1) / SectorSize);

    // Sectors: workbook, one directory sector, FAT sectors, DIFAT sectors.
    quint32 fat = 1, difat = 0;
    for (;;) {
        const quint32 total = wbSectors + 1 + fat + difat;
        const quint32 needFat = (total + 127) / 128;
        const quint32 needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
        if (needFat == fat && needDifat == difat) break;
        fat = needFat;
        difat = needDifat;
    }
    const quint32 dirSector = wbSectors;
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fat;

    QVector<quint32> table(fat * 128, FreeSect);
    for (quint32 i = 0; i < wbSectors; ++i)
        table[i] = i + 1 < wbSectors ? i + 1 : EndOfChain;
    table[dirSector] = EndOfChain;
    for (quint32 i = 0; i < fat; ++i)
        table[firstFat + i] = FatSect;
    for (quint32 i = 0; i < difat; ++i)
        table[firstDifat + i] = DifSect;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(SectorSize) * (1 + wbSectors + 1 + fat + difat));
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(QByteArray(16, '\0'));
    put16(out, 0x003E);
    put16(out, 0x0003);
    put16(out, 0xFFFE);
    put16(out, 9); // 512-byte sectors
    put16(out, 6); // 64-byte mini sectors
    out.append(QByteArray(6, '\0'));
    put32(out, 0); // directory sectors (version 3 keeps this 0)
    put32(out, fat);
    put32(out, dirSector);
    put32(out, 0);
    put32(out, 4096);
    put32(out, EndOfChain); // no mini FAT
    put32(out, 0);
    put32(out, difat ? firstDifat : EndOfChain);
    put32(out, difat);
    for (quint32 i = 0; i < 109; ++i)
        put32(out, i < fat ? firstFat + i : FreeSect);

    out.append(wb);
    out.append(QByteArray(static_cast<qsizetype>(wbSectors) * SectorSize - wb.size(), '\0'));

    QByteArray dir;
    dir.append(dirEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0));
    dir.append(dirEntry(QStringLiteral("Workbook"), 2, NoStream, 0, static_cast<quint32>(wb.size())));
    dir.append(dirEntry({}, 0, NoStream, 0, 0));
    dir.append(dirEntry({}, 0, NoStream, 0, 0));
    out.append(dir);

    for (quint32 v : table)
        put32(out, v);

    for (quint32 d = 0; d < difat; ++d) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 f = 109 + d * 127 + i;
            put32(out, f < fat ? firstFat + f : FreeSect);
        }
        put32(out, d + 1 < difat ? firstDifat + d + 1 : EndOfChain);
    }
    return out;
}
