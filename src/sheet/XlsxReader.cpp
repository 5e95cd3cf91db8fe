/*
 * Reads the first worksheet of an .xlsx package into a SheetData, cell by cell. Package wraps the
 * zip archive: small parts (relationships, workbook, styles) come back whole through part(), while
 * the shared strings and the sheet go through parse(), which feeds a QXmlStreamReader from a
 * PartDevice that counts every unpacked byte against the budget. readPackage takes the steps in
 * order: the root relationships lead to the workbook, the workbook gives the first sheet's id and
 * the date system, and its relationships lead to the sheet, shared strings and styles. Strings and
 * cell formats are gathered before the sheet because cells refer to them by index.
 */
#include "XlsxReader.h"

#include "SheetBudget.h"
#include "SheetDates.h"
#include "SheetReader.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>
#include <optional>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <vector>

namespace XlsxReader {

namespace {

// Small parts (the workbook, relationships, styles) are read whole up to
// this size; a sheet and its shared strings are read as a stream, within
// SheetLimits.
constexpr qint64 SmallPartBytes = 16ll * 1024 * 1024;
// The highest 1-based row and column a reference may name; parseReference refuses anything beyond
// them, and the sheet loop drops cells placed by counting at or past them.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// A part unpacked as it is read: no more than it says it holds, and every
// byte counted against the budget, so that a part that unpacks to gigabytes
// stops at the bound instead of filling the memory.
class PartDevice : public QIODevice
{
public:
    // Opens itself read-only at once so a QXmlStreamReader can read from it directly; the
    // QuaZipFile is held by reference, so it must already be open and must outlive the device.
    PartDevice(QuaZipFile& file, qint64 declared, SheetBudget& budget)
        : m_file(file), m_declared(declared), m_budget(budget)
    {
        open(QIODevice::ReadOnly);
    }
    // The unpacked stream cannot seek or report its size, so readers must take its bytes strictly
    // in order.
    bool isSequential() const override { return true; }
    bool broken() const { return m_broken; }

protected:
    // Once broken, every later call fails too, so the XML reader sees a device error rather than a
    // document that merely ends early. The declared size is checked after the bytes arrive: with
    // 100 declared, reads of 64 and 64 bring m_read to 128, and the second read returns -1 instead
    // of its bytes.
    qint64 readData(char* data, qint64 max) override
    {
        if (m_broken) return -1;
        const qint64 n = m_file.read(data, max);
        if (n < 0 || m_file.getZipError() != UNZ_OK) {
            m_broken = true;
            return -1;
        }
        m_read += n;
        if (m_read > m_declared || !m_budget.unpacked(n)) {
            m_broken = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QuaZipFile& m_file;
    qint64 m_declared;
    qint64 m_read = 0;
    SheetBudget& m_budget;
    bool m_broken = false;
};

struct Relationship
{
    QString type;   // the last part of the relationship type ("worksheet", "sharedStrings" ...)
    QString target; // the part's name inside the package, without a leading "/"
};

// Holds the archive, opened from a path or from a device that must outlive the Package;
// readPackage calls open() first and stops at once when it fails.
class Package
{
public:
    Package(const QString& path, SheetBudget& budget) : m_zip(path), m_budget(budget) {}
    Package(QIODevice* device, SheetBudget& budget) : m_zip(device), m_budget(budget) {}
    bool open() { return m_zip.open(QuaZip::mdUnzip); }

    // Part names are compared without regard to letter case, as the package
    // format says. Calls `parse` with a stream reader over the part as it
    // unpacks; false when the part is missing, larger than the bounds or
    // damaged (the budget says which bound).
    bool parse(const QString& name, const std::function<void(QXmlStreamReader&)>& parse)
    {
        // Each call makes its part the archive's current entry, so only one part is open at a
        // time.
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive)) return false;
        QuaZipFileInfo64 info;
        if (!m_zip.getCurrentFileInfo(&info)) return false;
        const qint64 declared = static_cast<qint64>(info.uncompressedSize);
        // The declared size goes to the budget before any byte is unpacked; PartDevice then holds
        // the stream to that size.
        if (declared < 0 || !m_budget.part(declared)) return false;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) return false;
        PartDevice device(file, declared, m_budget);
        QXmlStreamReader xml(&device);
        parse(xml);
        // The callback may stop early without error; success needs an unbroken device, XML that
        // was well-formed as far as it was read, and a budget that has not tripped.
        const bool ok = !device.broken() && !xml.hasError() && !m_budget.failed();
        file.close();
        return ok && file.getZipError() == UNZ_OK;
    }

    // Unlike parse, the size a part declares is bounded only by SmallPartBytes; the budget counts
    // the bytes actually unpacked.
    std::optional<QByteArray> part(const QString& name)
    {
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive)) return std::nullopt;
        QuaZipFileInfo64 info;
        if (!m_zip.getCurrentFileInfo(&info)) return std::nullopt;
        const qint64 declared = static_cast<qint64>(info.uncompressedSize);
        if (declared < 0 || declared > SmallPartBytes) return std::nullopt;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        // No more than the part says it holds (a damaged or crafted file may unpack to more).
        QByteArray data = file.read(declared + 1);
        // Asking for one byte beyond the declared size reveals a part that unpacks to more: with
        // 10 declared, getting 11 bytes refuses the part.
        const bool ok =
            file.getZipError() == UNZ_OK && data.size() <= declared && m_budget.unpacked(data.size());
        file.close();
        if (!ok || file.getZipError() != UNZ_OK) return std::nullopt;
        return data;
    }

    // The relationships of a part: "xl/workbook.xml" has them in
    // "xl/_rels/workbook.xml.rels"; targets are relative to the part's folder
    // unless they start with "/".
    QHash<QString, Relationship> relationships(const QString& partName)
    {
        QHash<QString, Relationship> out;
        // For "xl/workbook.xml" the folder is "xl", the file "workbook.xml" and the relationships
        // part "xl/_rels/workbook.xml.rels"; an empty name gives slash -1, an empty folder and
        // file, and so "_rels/.rels", the package's own relationships.
        const int slash = static_cast<int>(partName.lastIndexOf(QLatin1Char('/')));
        const QString folder = slash < 0 ? QString() : partName.left(slash);
        const QString file = partName.mid(slash + 1);
        const QString relsName = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                                 QStringLiteral("_rels/") + file + QStringLiteral(".rels");
        const std::optional<QByteArray> data = part(relsName);
        // A missing or oversized relationships part gives an empty hash, not a failure; callers
        // decide what that means.
        if (!data) return out;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
            QString target = a.value(QLatin1String("Target")).toString();
            // Targets may be percent-encoded: "sheet%201.xml" becomes "sheet 1.xml" before it is
            // looked up.
            target = QUrl::fromPercentEncoding(target.toUtf8());
            if (target.startsWith(QLatin1Char('/')))
                target = target.mid(1);
            else if (!folder.isEmpty())
                target = folder + QLatin1Char('/') + target;
            // Resolves "." and ".." segments: with folder "xl", the target "../docProps/app.xml"
            // joins to "xl/../docProps/app.xml" and becomes "docProps/app.xml".
            target = QDir::cleanPath(target);
            if (target.startsWith(QLatin1String("./"))) target = target.mid(2);
            // Only the last segment of the Type URI is kept, so ".../relationships/worksheet"
            // becomes "worksheet". A repeated Id replaces the earlier entry.
            const QString type = a.value(QLatin1String("Type")).toString().section(QLatin1Char('/'), -1);
            out.insert(a.value(QLatin1String("Id")).toString(), {type, target});
        }
        return out;
    }

private:
    QuaZip m_zip;
    SheetBudget& m_budget;
};

// The text of a <si> or <is> element: its <t> texts joined, phonetic runs
// (<rPh>) left out. The reader stands on the start element.
QString stringItem(QXmlStreamReader& xml)
{
    // Phonetic runs may nest, so a depth counter rather than a flag keeps any <t> inside them out:
    // <si><t>Ab</t><rPh><t>x</t></rPh></si> gives "Ab". The loop ends on the end tag of the
    // starting element, leaving the caller's loop to continue after the item.
    QString text;
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

// "B12" -> row 11, column 1; false for anything else.
bool parseReference(QStringView ref, int* row, int* column)
{
    // Letters form a base-26 column with A as 1: "AB" is 1*26+2 = 28, column 27 from zero, and
    // "XFD" is 24*676+6*26+4 = 16384, the last allowed. Only ASCII letters count, and the bound is
    // checked after each letter so a long run of letters cannot overflow.
    int i = 0, col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > MaxColumns) return false;
        ++i;
    }
    // A letter and a number are both required: "B" and "12" fail, and toInt refuses "B12x" since
    // the rest must be wholly a number.
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > MaxRows) return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

// A number written as plain whole digits, kept as its own text: a barcode
// of 20 digits keeps every digit although the double holds only 17.
bool wholeDigits(const QString& v)
{
    // Accepts an optional minus and then 1 to 30 digits with no leading zero: "0" and "-12" pass,
    // "007", "1.5" and "1e5" fail, and "-0" passes the loop but is refused at the end.
    qsizetype i = v.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i >= v.size() || v.size() - i > 30 || (v[i] == QLatin1Char('0') && v.size() - i > 1)) return false;
    for (; i < v.size(); ++i)
        if (v[i] < QLatin1Char('0') || v[i] > QLatin1Char('9')) return false;
    return v != QLatin1String("-0");
}

// Excel writes a text such as "_x000D_" for characters XML cannot carry.
QString unescapeXlsx(const QString& s)
{
    // Text without "_x" is returned unchanged, skipping the regular expression.
    if (!s.contains(QLatin1String("_x"))) return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Text between matches is copied as it stands and each exact _xHHHH_ becomes one UTF-16
        // unit: "a_x0041_b" becomes "aAb", while "_x41_" is left alone.
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    return out;
}

} // namespace

namespace {

// On any failure the sheet is cleared, and *error, when given, gets the budget's message if a
// bound was passed, otherwise the text handed to fail.
bool readPackage(Package& pkg, SheetData* sheet, QString* error, SheetBudget& budget)
{
    auto fail = [&](const QString& text) {
        if (error) *error = budget.failed() ? budget.message() : text;
        sheet->clear();
        return false;
    };
    const QString damaged = QStringLiteral("Excel dosyası okunamadı; dosya bozuk ya da bir .xlsx çalışma "
                                           "kitabı değil..");
    if (!pkg.open()) return fail(damaged);

    // The package's main part, usually xl/workbook.xml.
    QString workbookName = QStringLiteral("xl/workbook.xml");
    // Any officeDocument relationship replaces the usual name; a package without one is still
    // tried at "xl/workbook.xml".
    for (const Relationship& r : pkg.relationships(QString()))
        if (r.type == QLatin1String("officeDocument")) workbookName = r.target;
    const std::optional<QByteArray> workbook = pkg.part(workbookName);
    if (!workbook) return fail(damaged);

    QString firstSheetId;
    bool date1904 = false;
    {
        QXmlStreamReader xml(*workbook);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                // Only "1" or "true" select the 1904 date system; any other value or no workbookPr
                // keeps the 1900 system.
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && firstSheetId.isEmpty()) {
                // Attributes are matched by local name, so the relationship id is found whatever
                // namespace prefix it carries; only the first <sheet> is taken.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id")) firstSheetId = a.value().toString();
            }
        }
        if (xml.hasError()) return fail(damaged);
    }
    if (firstSheetId.isEmpty()) return fail(QStringLiteral("Excel dosyasında sayfa yok.."));

    const QHash<QString, Relationship> rels = pkg.relationships(workbookName);
    // A missing id gives an empty Relationship, whose empty target is caught on the next line.
    const Relationship sheetRel = rels.value(firstSheetId);
    if (sheetRel.target.isEmpty()) return fail(damaged);
    QString stringsName, stylesName;
    for (const Relationship& r : rels) {
        if (r.type == QLatin1String("sharedStrings")) stringsName = r.target;
        if (r.type == QLatin1String("styles")) stylesName = r.target;
    }

    // The shared strings, counted as they are read (the count the part
    // declares is not trusted).
    std::vector<QString> strings;
    if (!stringsName.isEmpty()) {
        const bool ok = pkg.parse(stringsName, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd() && budget.alive()) {
                xml.readNext();
                // Items are kept in document order, so the index in a cell's <v> matches its
                // position here; reading stops when the budget refuses another string or its text.
                if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                    QString t = unescapeXlsx(stringItem(xml));
                    if (!budget.string() || !budget.text(t.size())) return;
                    strings.push_back(std::move(t));
                }
            }
        });
        // The read fails here only when the budget tripped; otherwise the sheet is read with the
        // strings gathered so far, and a cell whose index lies beyond them comes out empty.
        if (!ok && budget.failed()) return fail(damaged);
    }

    // Which cell formats show dates: cellXfs in order, each naming a number format.
    std::vector<SheetDates::Kind> styleKinds;
    // A missing or oversized styles part leaves styleKinds empty, and every numeric cell then
    // stays a number.
    if (!stylesName.isEmpty()) {
        const std::optional<QByteArray> data = pkg.part(stylesName);
        if (data) {
            QHash<int, SheetDates::Kind> custom;
            QXmlStreamReader xml(*data);
            bool inCellXfs = false;
            // A cell's s attribute is a position in cellXfs, so the kinds are pushed in that order
            // and the list stops at SheetLimits::Styles.
            while (!xml.atEnd() && styleKinds.size() < SheetLimits::Styles) {
                xml.readNext();
                if (xml.isStartElement()) {
                    const QXmlStreamAttributes a = xml.attributes();
                    if (xml.name() == QLatin1String("numFmt")) {
                        // Lookups happen as each xf is met, so only numFmt elements that come
                        // before cellXfs affect it; a custom id replaces the built-in meaning of
                        // the same number.
                        if (custom.size() < SheetLimits::Styles)
                            custom.insert(
                                a.value(QLatin1String("numFmtId")).toInt(),
                                SheetDates::formatKind(a.value(QLatin1String("formatCode")).toString()));
                    } else if (xml.name() == QLatin1String("cellXfs")) {
                        inCellXfs = true;
                    } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                        const int id = a.value(QLatin1String("numFmtId")).toInt();
                        styleKinds.push_back(custom.contains(id) ? custom.value(id)
                                                                 : SheetDates::builtinKind(id));
                    }
                } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                    // Cleared at </cellXfs> so xf elements of other lists, such as cellStyleXfs,
                    // are not taken as cell formats.
                    inCellXfs = false;
                }
            }
        }
    }

    sheet->clear();
    bool refused = false; // a reference the sheet cannot hold
    const bool ok = pkg.parse(sheetRel.target, [&](QXmlStreamReader& xml) {
        // row is zero-based; a <row> without a usable r is taken as the one after the last, so
        // after r="5" (row 4) it becomes row 5. nextColumn places cells without a reference right
        // after the previous cell.
        int row = -1, nextColumn = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            // Checked at every start element so a large sheet stops as soon as a bound is passed;
            // parse then reports failure through the budget.
            if (!budget.alive()) return;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                bool ok = false;
                const int n = r.toInt(&ok);
                row = ok && n >= 1 && n <= MaxRows ? n - 1 : row + 1;
                nextColumn = 0;
                continue;
            }
            if (xml.name() != QLatin1String("c")) continue;

            const QXmlStreamAttributes a = xml.attributes();
            // A cell met before any <row> goes to row 0.
            int r = std::max(row, 0), c = nextColumn;
            const QStringView ref = a.value(QLatin1String("r"));
            // A reference that is present but unreadable ends the whole read as damaged instead of
            // guessing a place for the cell.
            if (!ref.isEmpty() && !parseReference(ref, &r, &c)) {
                refused = true;
                return;
            }
            nextColumn = c + 1;
            if (c >= MaxColumns || r >= MaxRows) continue;
            const QString type = a.value(QLatin1String("t")).toString();
            // A missing s reads as 0, the first cellXfs entry.
            const int style = a.value(QLatin1String("s")).toInt();

            QString value, inlineText;
            bool hasInline = false;
            // Children are read until </c>; <f> and other elements are skipped whole so their text
            // is never taken as the value, and only the cached result in <v> is kept.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = stringItem(xml);
                        hasInline = true;
                    } else {
                        xml.skipCurrentElement(); // formulas and extensions
                    }
                } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                    break;
                }
            }

            SheetCell cell;
            // The shared text was already counted when the strings were read, so this branch does
            // not count text again; an index that is not a number or out of range leaves the text
            // empty and the cell is dropped below.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = value.toInt(&ok);
                if (ok && i >= 0 && static_cast<size_t>(i) < strings.size()) cell.text = strings[i];
            } else {
                if (type == QLatin1String("inlineStr")) {
                    cell.text = unescapeXlsx(hasInline ? inlineText : value);
                } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                    cell.text = unescapeXlsx(value);
                } else if (type == QLatin1String("d")) {
                    // An ISO date written as such (rare; some writers use it).
                    const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
                    // A value at midnight is shown as a date alone, any other time with date and
                    // time; a value that does not parse as ISO is kept as written.
                    cell.text = dt.isValid() ? (dt.time() == QTime(0, 0)
                                                    ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                                    : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
                                             : value;
                } else if (!value.trimmed().isEmpty()) { // "n", "b" and no type: a number
                    const QString v = value.trimmed();
                    bool ok = false;
                    const double d = v.toDouble(&ok);
                    if (!ok) {
                        cell.text = value;
                    } else {
                        const SheetDates::Kind kind =
                            style >= 0 && static_cast<size_t>(style) < styleKinds.size()
                                ? styleKinds[style]
                                : SheetDates::Kind::None;
                        if (kind != SheetDates::Kind::None && type != QLatin1String("b"))
                            cell.text = SheetDates::text(d, kind, date1904);
                        // SheetDates::text may give an empty text, and the value then falls back
                        // to a plain number.
                        if (cell.text.isEmpty()) {
                            cell.isNumber = true;
                            cell.number = d;
                            // wholeDigits keeps long codes exact: "12345678901234567890" stays as
                            // written, while its double would round the last digits.
                            cell.text = wholeDigits(v) ? v : SheetReader::numberText(d);
                        }
                    }
                }
                if (!budget.text(cell.text.size())) return;
            }
            // Empty non-numeric cells are dropped before they are counted against the budget.
            if (cell.text.isEmpty() && !cell.isNumber) continue;
            if (!budget.cell()) return;
            sheet->add(r, c, std::move(cell));
        }
    });
    // refused is kept apart because returning from the callback on a bad reference leaves no XML,
    // device or budget error behind.
    if (!ok || refused) return fail(damaged);
    return true;
}

} // namespace

bool read(const QString& path, SheetData* sheet, QString* error, SheetBudget& budget)
{
    Package pkg(path, budget);
    return readPackage(pkg, sheet, error, budget);
}

bool readBytes(const QByteArray& file, SheetData* sheet, QString* error, SheetBudget& budget)
{
    // QBuffer takes a non-const pointer, so the read goes through a local copy; the copy and the
    // buffer are declared before pkg and so outlive it.
    QByteArray copy = file;
    QBuffer buffer(&copy);
    Package pkg(&buffer, budget);
    return readPackage(pkg, sheet, error, budget);
}

} // namespace XlsxReader
