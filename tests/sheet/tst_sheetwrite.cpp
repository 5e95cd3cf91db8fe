// The workbook writer: .xls (our BIFF8 writer) and .xlsx (libxlsxwriter) read
// back through the program's own reader, python3-xlrd / openpyxl and LibreOffice.
#include "SheetTest.h"

#include "sheet/Biff8Writer.h"
#include "sheet/SheetExport.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A model that hands its rows out in pages, as the program's long lists do.
class PagedModel : public QAbstractTableModel
{
public:
    // Starts with no rows loaded; fetchMore reveals them in pages of 100, so a total of 1050 takes
    // ten full pages and a last one of 50.
    explicit PagedModel(int total) : m_total(total) {}
    // Reports only the rows loaded so far. An exporter that reads rowCount without calling
    // fetchMore would see zero rows. Any valid parent gets none, which keeps the model flat.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_loaded; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    // Column 0 gives a different value for the edit and display roles, so the export shows which
    // role the writer took. For row 2 the edit value is 3 and the display text is "shown 2".
    // Column 1 has only a display value.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (i.column() == 0 && role == Qt::EditRole) return i.row() * 1.5;
        if (i.column() == 0 && role == Qt::DisplayRole) return QStringLiteral("shown %1").arg(i.row());
        if (i.column() == 1 && role == Qt::DisplayRole) return QStringLiteral("Ürün %1").arg(i.row());
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return s == 0 ? QStringLiteral("FİYAT") : QStringLiteral("ADI");
        return {};
    }
    // Stays true until every one of m_total rows is loaded.
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && m_loaded < m_total; }
    void fetchMore(const QModelIndex& p) override
    {
        if (p.isValid()) return;
        // Takes at most one page of 100. With 1050 rows and 1000 already loaded, n is 50, and rows
        // 1000 to 1049 are announced.
        const int n = std::min(100, m_total - m_loaded);
        // beginInsertRows must come before m_loaded changes and endInsertRows after it, so
        // attached views and proxies see a consistent count.
        beginInsertRows({}, m_loaded, m_loaded + n - 1);
        m_loaded += n;
        endInsertRows();
    }

private:
    int m_total;
    int m_loaded = 0;
};

// Renders a value as the readers are expected to show it. Doubles use up to 15 significant digits,
// so 12.5 gives "12.5" and 1234567.891 gives "1234567.891". Dates use dd.MM.yyyy. Invalid or null
// values give an empty text. Integers and qlonglong go through toString, so 3 gives "3".
QString cellText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType().id() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

// What every reader must see: the header row, then each row's texts, with the
// trailing empty cells a reader may leave off.
QList<QStringList> expected(const QStringList& headers, const QList<QVariantList>& rows, int columns)
{
    // The header row comes first. It is padded with empty texts when there are fewer headers than
    // columns.
    QList<QStringList> out;
    QStringList h = headers;
    while (h.size() < columns)
        h.append(QString());
    out.append(h);
    for (const QVariantList& r : rows) {
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line.append(c < r.size() ? cellText(r[c]) : QString());
        out.append(line);
    }
    return out;
}

// Pads rows to the same width and drops empty trailing rows, so that readers
// which trim differently compare equal.
QList<QStringList> normalised(QList<QStringList> cells, int columns)
{
    // Pads each row to the column count. Cells beyond that count are dropped only while they are
    // empty, so a reader that returns extra blank columns still compares equal.
    for (QStringList& l : cells) {
        while (l.size() < columns)
            l.append(QString());
        while (l.size() > columns && l.last().isEmpty())
            l.removeLast();
    }
    // Drops trailing rows whose cells are all empty. A row counts as blank when its cells joined
    // together give an empty text.
    while (!cells.isEmpty() && cells.last().join(QString()).isEmpty())
        cells.removeLast();
    return cells;
}

QString escaped(QString s)
{
    // The backslash is replaced first so that the backslashes added for tab and newline are not
    // doubled again. For example, "a", tab, "b" becomes "a\tb" written with a literal backslash
    // and t.
    return s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QList<QStringList> escapedAll(QList<QStringList> cells)
{
    // Applied only to the expected lists before they are compared with the cells from the Python
    // readers; the program's own reader is compared unescaped.
    for (QStringList& l : cells)
        for (QString& s : l)
            s = escaped(s);
    return cells;
}

} // namespace

class TstSheetWrite : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Built once in initTestCase and shared by every test, so the tests must not change them.
    QStringList m_headers;
    // Each row holds five values that match m_headers.
    QList<QVariantList> m_rows;

    // Every output file lives in m_dir, which is removed together with the test object.
    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_headers = {QStringLiteral("BARKOD"), QStringLiteral("ÜRÜN ADI"), QStringLiteral("SATIŞ FİYATI"),
                     QStringLiteral("MİKTAR"), QStringLiteral("TARİH")};
        // The quotes inside the text must come through every writer unchanged.
        m_rows.append({QStringLiteral("8690000000011"), QStringLiteral("İÇEL ŞEKER \"TOZ\" 'KG'"), 12.5, 3,
                       QDate(2026, 12, 15)});
        m_rows.append(
            {QStringLiteral("2700042000000"), QStringLiteral("ığüşöç İĞÜŞÖÇ"), 0.1, -2.75, QVariant()});
        // An empty QString gives an empty cell. 9007199254740 is far below 2^53, so it stays exact
        // as a double and reads back as "9007199254740".
        m_rows.append({QStringLiteral("X"), QString(), 1234567.891, qlonglong(9007199254740), QVariant()});
        // Texts long enough to run over several string records (some split in
        // the middle), and enough different texts for several index buckets.
        m_rows.append({QStringLiteral("UZUN"), QString(8000, QChar(0x015F)), QString(5000, QLatin1Char('a')),
                       0, QStringLiteral("son")});
        // Adds 3000 numbered rows. Every one of them repeats the same text "tekrar" in the last
        // column, so repeated texts are written as well as distinct ones.
        for (int i = 0; i < 3000; ++i)
            m_rows.append({QStringLiteral("%1").arg(100000 + i), QStringLiteral("Ürün no %1 çeşit").arg(i),
                           i * 0.25, i, QStringLiteral("tekrar")});
    }

    void xlsReadsBackThroughOwnReader()
    {
        const QString path = file(QStringLiteral("liste.xls"));
        QString error;
        QVERIFY2(SheetExport::writeTable(path, m_headers, m_rows, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An .xls file must start with the compound file signature.
        QCOMPARE(f.read(4), QByteArray("\xD0\xCF\x11\xE0", 4));
        f.close();
        const QList<QStringList> got = SheetTest::xlsCells(path, &error);
        QVERIFY2(!got.isEmpty(), qPrintable(error));
        // The program's own reader is compared with no normalising or escaping. Its rows must
        // therefore already have all five columns.
        QCOMPARE(got, expected(m_headers, m_rows, 5));
    }

    void xlsReadsBackThroughXlrd()
    {
        if (!SheetTest::pythonHas(QStringLiteral("xlrd"))) QSKIP("python3-xlrd is not installed");
        const QString path = file(QStringLiteral("xlrd.xls"));
        QString error;
        QVERIFY2(SheetExport::writeTable(path, m_headers, m_rows, &error), qPrintable(error));
        const QList<QStringList> got = SheetTest::xlrdCells(path, &error);
        QVERIFY2(!got.isEmpty(), qPrintable(error));
        // Normalising absorbs the way xlrd trims empty cells and rows.
        QCOMPARE(normalised(got, 5), escapedAll(expected(m_headers, m_rows, 5)));
    }

    void xlsxReadsBackThroughOpenpyxl()
    {
        if (!SheetTest::pythonHas(QStringLiteral("openpyxl"))) QSKIP("python3-openpyxl is not installed");
        // The upper-case extension must still produce a zip file (the "PK" check below), so the
        // format is chosen without regard to case.
        const QString path = file(QStringLiteral("liste.XLSX"));
        QString error;
        QVERIFY2(SheetExport::writeTable(path, m_headers, m_rows, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("PK"));
        f.close();
        const QList<QStringList> got = SheetTest::openpyxlCells(path, &error);
        QVERIFY2(!got.isEmpty(), qPrintable(error));
        QCOMPARE(normalised(got, 5), escapedAll(expected(m_headers, m_rows, 5)));
    }

    // LibreOffice opens both files with the same values: each is converted to
    // the other format by LibreOffice and read back.
    void libreOfficeOpensBoth()
    {
        if (SheetTest::libreOffice().isEmpty()) QSKIP("LibreOffice is not installed");
        if (!SheetTest::pythonHas(QStringLiteral("openpyxl")) ||
            !SheetTest::pythonHas(QStringLiteral("xlrd")))
            QSKIP("python3-openpyxl / python3-xlrd are not installed");
        // Takes the first 60 rows. These include the four special rows with dates, quotes and the
        // long texts.
        const QList<QVariantList> rows = m_rows.mid(0, 60);
        const QString xls = file(QStringLiteral("lo1.xls"));
        const QString xlsx = file(QStringLiteral("lo2.xlsx"));
        QString error;
        QVERIFY2(SheetExport::writeTable(xls, m_headers, rows, &error), qPrintable(error));
        QVERIFY2(SheetExport::writeTable(xlsx, m_headers, rows, &error), qPrintable(error));
        QTemporaryDir out;
        // Each file is converted to the other format and then read by that format's Python reader.
        // The .xls file is checked through openpyxl and the .xlsx file through xlrd.
        const QString fromXls = SheetTest::libreOfficeConvert(xls, QStringLiteral("xlsx"), out.path());
        QVERIFY2(!fromXls.isEmpty(), "LibreOffice could not convert the .xls file");
        const QString fromXlsx = SheetTest::libreOfficeConvert(xlsx, QStringLiteral("xls"), out.path());
        QVERIFY2(!fromXlsx.isEmpty(), "LibreOffice could not convert the .xlsx file");
        const auto want = escapedAll(expected(m_headers, rows, 5));
        QCOMPARE(normalised(SheetTest::openpyxlCells(fromXls, &error), 5), want);
        QCOMPARE(normalised(SheetTest::xlrdCells(fromXlsx, &error), 5), want);
    }

    // More rows than a BIFF8 sheet holds go on to further sheets, and a file
    // past 7 MB needs the extra FAT index sectors of the compound file.
    void xlsLongTableSpansSheets()
    {
        QList<QVariantList> rows;
        // 200000 rows need four sheets: three full sheets of 65535 data rows, which is 196605
        // rows, and a fourth sheet of 3395 rows.
        const int n = 200000;
        rows.reserve(n);
        for (int i = 0; i < n; ++i)
            rows.append({i, i + 0.5, -i});
        const QString path = file(QStringLiteral("uzun.xls"));
        QString error;
        QVERIFY2(SheetExport::writeTable(
                     path, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, rows, &error),
                 qPrintable(error));
        QVERIFY(QFileInfo(path).size() > 7 * 1024 * 1024);
        // The first sheet through the program's reader, every sheet through xlrd.
        const QList<QStringList> first = SheetTest::xlsCells(path, &error);
        QVERIFY2(!first.isEmpty(), qPrintable(error));
        // 65536 rows means the header plus 65535 data rows. This is the sheet's full row limit.
        QCOMPARE(first.size(), 65536);
        // The last row of the first sheet is data row 65534, which gives "65534", "65534.5" and
        // "-65534".
        QCOMPARE(first[65535],
                 (QStringList{QStringLiteral("65534"), QStringLiteral("65534.5"), QStringLiteral("-65534")}));
        if (!SheetTest::pythonHas(QStringLiteral("xlrd"))) QSKIP("python3-xlrd is not installed");
        // The script prints one tab-separated line per sheet: the row count, the column count, the
        // first data value and the last value of column B.
        const QList<QStringList> sheets = SheetTest::pythonCells(
            QStringLiteral("import sys, xlrd\n"
                           "b = xlrd.open_workbook(sys.argv[1])\n"
                           "for s in b.sheets():\n"
                           "    print('%d\\t%d\\t%r\\t%r' % (s.nrows, s.ncols, s.cell_value(1, 0), "
                           "s.cell_value(s.nrows - 1, 1)))\n"),
            path, &error);
        QCOMPARE(sheets.size(), 4);
        for (int s = 0; s < 4; ++s) {
            const int dataRows = s < 3 ? 65535 : n - 3 * 65535;
            // Every sheet repeats the header row, so the row count is one more than its data rows.
            QCOMPARE(sheets[s][0].toInt(), dataRows + 1);
            QCOMPARE(sheets[s][1].toInt(), 3);
            // The first data row of sheet s is row s*65535, so sheet 1 starts at 65535.
            QCOMPARE(sheets[s][2].toDouble(), double(s * 65535));
            // For the last sheet this gives 196605 + 3395 - 1 = 199999, plus 0.5.
            QCOMPARE(sheets[s][3].toDouble(), double(s * 65535 + dataRows - 1) + 0.5);
        }
    }

    void emptyTableWritesHeaderOnly()
    {
        const QString path = file(QStringLiteral("bos.xls"));
        QString error;
        QVERIFY2(
            SheetExport::writeTable(path, {QStringLiteral("PLUNo"), QStringLiteral("Name1")}, {}, &error),
            qPrintable(error));
        // With no rows, only the header row is read back.
        QCOMPARE(SheetTest::xlsCells(path),
                 (QList<QStringList>{{QStringLiteral("PLUNo"), QStringLiteral("Name1")}}));
    }

    void modelExportFetchesAllRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xls") << QStringLiteral("model.xls");
        QTest::newRow("xlsx") << QStringLiteral("model.xlsx");
    }

    void modelExportFetchesAllRows()
    {
        QFETCH(QString, name);
        // 1050 rows is not a multiple of the page size, so the last fetch is a partial page.
        PagedModel model(1050);
        const QString path = file(name);
        QString error;
        QVERIFY2(SheetExport::writeModel(&model, path, &error), qPrintable(error));
        // The count reaches 1050 only if writeModel kept calling fetchMore until canFetchMore
        // turned false.
        QCOMPARE(model.rowCount(), 1050);
        QList<QStringList> got;
        if (name.endsWith(QStringLiteral(".xls"))) {
            got = SheetTest::xlsCells(path, &error);
        } else {
            if (!SheetTest::pythonHas(QStringLiteral("openpyxl"))) QSKIP("python3-openpyxl is not installed");
            got = SheetTest::openpyxlCells(path, &error);
        }
        // 1051 rows is the header plus 1050 data rows.
        QCOMPARE(got.size(), 1051);
        QCOMPARE(got[0], (QStringList{QStringLiteral("FİYAT"), QStringLiteral("ADI")}));
        // The edit value, not the shown text, and the shown text where the
        // model has no edit value.
        QCOMPARE(got[3], (QStringList{QStringLiteral("3"), QStringLiteral("Ürün 2")}));
        // Row 1049 has the edit value 1049 × 1.5 = 1573.5.
        QCOMPARE(got[1050], (QStringList{QStringLiteral("1573.5"), QStringLiteral("Ürün 1049")}));
    }

    // A text longer than the .xls file can carry for every reader is refused
    // with the cell named; the same table goes into an .xlsx file whole.
    void overlongTextRefusedInXls()
    {
        // The 8001-character text is refused, while the 8000-character text of the fixture passes.
        // It sits in column 2 even though there is only one header.
        const QList<QVariantList> rows{{QStringLiteral("a")},
                                       {QStringLiteral("b"), QString(8001, QLatin1Char('x'))}};
        QString error;
        QVERIFY(!SheetExport::writeTable(file(QStringLiteral("uzun-yazi.xls")), {QStringLiteral("A")}, rows,
                                         &error));
        // The third line of the sheet (the header plus two rows) and its second column are named
        // in the message.
        QVERIFY2(error.contains(QStringLiteral("3. satırın 2. sütunundaki")), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral(".xlsx")));
        // A refused write leaves no file behind.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("uzun-yazi.xls"))));
        QVERIFY2(SheetExport::writeTable(file(QStringLiteral("uzun-yazi.xlsx")), {QStringLiteral("A")}, rows,
                                         &error),
                 qPrintable(error));
    }

    void unwritablePathFailsWithMessage_data()
    {
        QTest::addColumn<QString>("name");
        // The folders do not exist inside the temporary directory, so opening the file fails.
        QTest::newRow("xls") << QStringLiteral("yok/klasor/a.xls");
        QTest::newRow("xlsx") << QStringLiteral("yok/klasor/a.xlsx");
    }

    void unwritablePathFailsWithMessage()
    {
        QFETCH(QString, name);
        QString error;
        QVERIFY(!SheetExport::writeTable(file(name), m_headers, m_rows.mid(0, 2), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Dosya yazılamadı")), qPrintable(error));
        // A name of only spaces is rejected with its own message.
        QVERIFY(!SheetExport::writeTable(QStringLiteral("  "), m_headers, {}, &error));
        QCOMPARE(error, QStringLiteral("Dosya adı boş olamaz.."));
    }
};

// Runs with QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TstSheetWrite)
#include "tst_sheetwrite.moc"
