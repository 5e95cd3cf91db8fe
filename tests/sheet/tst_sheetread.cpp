// The workbook reader: fixtures written by LibreOffice, openpyxl, xlwt and
// libxlsxwriter read to the same cells; broken, empty and protected files
// give a Turkish message; the program's own files read back as written.
#include "SheetTest.h"

#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The folder comes from the MELTANA_SHEET_FIXTURES macro at build time and is joined to the name
// by string-literal concatenation.
QString fixture(const QString& name)
{
    return QStringLiteral(MELTANA_SHEET_FIXTURES "/") + name;
}
} // namespace

class TstSheetRead : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Stays empty when python3 is missing or make_bombs.py fails; bombs and stopFlagEndsReading
    // skip on that.
    QString m_bombs; // folder of the workbooks made to exhaust the memory

private slots:
    void initTestCase()
    {
        // Expected number texts use comma decimals such as "20,5", which is what the reader gives
        // under this default locale.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        if (SheetTest::python().isEmpty()) return;
        QProcess p;
        // make_bombs.py writes its workbooks into the temporary directory, with up to 300 seconds
        // allowed.
        p.start(SheetTest::python(), {QStringLiteral(MELTANA_SHEET_FIXTURES "/make_bombs.py"), m_dir.path()});
        QVERIFY(p.waitForFinished(300000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // Set only after the script exits with code 0, so a half-written folder is never used.
        m_bombs = m_dir.path();
    }

    void sameCellsFromEveryWriter_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* f :
             {"libreoffice.xls", "libreoffice.xlsx", "openpyxl.xlsx", "xlwt.xls", "libxlsxwriter.xlsx"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void sameCellsFromEveryWriter()
    {
        QFETCH(QString, file);
        SheetData sheet;
        QString error;
        QVERIFY2(SheetReader::read(fixture(file), &sheet, &error), qPrintable(error));
        // The expected sheet: an all-empty fourth row is kept in place, every row is padded to
        // eight columns, whole numbers show no decimals, and text cells such as "12,50" or padded
        // names stay exactly as written.
        const QList<QStringList> want{
            {QStringLiteral("Barkod"), QStringLiteral("Stok Adı"), QStringLiteral("Alış Fiyatı"),
             QStringLiteral("Satış Fiyatı"), QStringLiteral("Kdv"), QStringLiteral("Birimi"),
             QStringLiteral("Miktar"), QStringLiteral("Tarih")},
            {QStringLiteral("8690000000011"), QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"),
             QStringLiteral("20,5"), QStringLiteral("25,75"), QStringLiteral("8"), QStringLiteral("KG"),
             QStringLiteral("10"), QStringLiteral("15.12.2026")},
            {QStringLiteral("8690000000028"), QStringLiteral("ÇAY 'RİZE' 500 G"), QStringLiteral("40"),
             QStringLiteral("52,9"), QStringLiteral("18"), QStringLiteral("ADET"), QStringLiteral("4,5"),
             QString()},
            QStringList(8, QString()),
            {QStringLiteral("2700042000000"), QStringLiteral("ığüşöç İĞÜŞÖÇ"), QStringLiteral("0"),
             QStringLiteral("0,1"), QStringLiteral("8,5"), QString(), QStringLiteral("-3"), QString()},
            {QStringLiteral("X-1"), QStringLiteral("  boşluklu  "), QStringLiteral("abc"),
             QStringLiteral("12,50"), QString(), QString(), QStringLiteral("1234567,125"), QString()},
        };
        QCOMPARE(sheet.texts(), want);
        // Number cells keep their plain value; a money format changes nothing.
        QVERIFY(sheet.cell(1, 3).isNumber);
        QCOMPARE(sheet.cell(1, 3).number, 25.75);
        // A barcode stored as a number keeps its full value. The barcode in row 1 was written as
        // text.
        QCOMPARE(sheet.cell(2, 0).number, 8690000000028.0);
        QVERIFY(!sheet.cell(1, 0).isNumber); // written as text
        QVERIFY(!sheet.cell(5, 3).isNumber);
        QVERIFY(!sheet.cell(1, 7).isNumber); // a date reads as its text
        // Outside the sheet: empty.
        QCOMPARE(sheet.text(100, 0), QString());
        QCOMPARE(sheet.text(0, 14), QString());
        QCOMPARE(sheet.text(-1, -1), QString());
    }

    // Absolute part names, a first sheet that is not sheet 1, inline and rich
    // strings with phonetic runs, cells without a reference, formula texts,
    // booleans and escaped characters.
    void handMadeXlsx()
    {
        SheetData sheet;
        QString error;
        QVERIFY2(SheetReader::read(fixture(QStringLiteral("inline.xlsx")), &sheet, &error),
                 qPrintable(error));
        QCOMPARE(sheet.text(0, 0), QStringLiteral("Barkod"));
        QCOMPARE(sheet.text(0, 1), QStringLiteral("Stok Adı"));
        QCOMPARE(sheet.text(1, 0), QStringLiteral("8690000000011"));
        QCOMPARE(sheet.text(1, 1), QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"));
        QCOMPARE(sheet.text(1, 3), QStringLiteral("25,75"));
        QCOMPARE(sheet.text(2, 0), QStringLiteral("8690000000028"));
        QCOMPARE(sheet.text(2, 1), QStringLiteral("ÇAY 'RİZE' 500 G"));
        QCOMPARE(sheet.text(2, 2), QStringLiteral("40"));
        // A boolean cell reads as "1".
        QCOMPARE(sheet.text(2, 4), QStringLiteral("1"));
        // An escaped carriage return in the XML becomes a real \r in the text.
        QCOMPARE(sheet.text(5, 0), QStringLiteral("satır\rsonu"));
        QCOMPARE(sheet.rowCount(), 6);
    }

    void badFilesGiveTurkishMessages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file named .xls")
            << fixture(QStringLiteral("not-a-workbook.xls"))
            << QStringLiteral("Seçilen dosya bir Excel çalışma kitabı (.xls ya da "
                              ".xlsx) değil..");
        // Each message is a prefix; the reader may add detail after it, as the startsWith check
        // allows.
        QTest::newRow("empty file") << fixture(QStringLiteral("empty.xlsx")) << QStringLiteral("Dosya boş");
        QTest::newRow("cut .xls") << fixture(QStringLiteral("truncated.xls"))
                                  << QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("cut .xlsx") << fixture(QStringLiteral("truncated.xlsx"))
                                   << QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("zip without workbook")
            << fixture(QStringLiteral("plain.zip.xlsx")) << QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("password .xls")
            << fixture(QStringLiteral("password.xls")) << QStringLiteral("Excel dosyası şifreli");
        QTest::newRow("password .xls by LibreOffice")
            << fixture(QStringLiteral("libreoffice-password.xls")) << QStringLiteral("Excel dosyası şifreli");
        QTest::newRow("password .xlsx")
            << fixture(QStringLiteral("password.xlsx")) << QStringLiteral("Excel dosyası şifreli");
        QTest::newRow("missing") << fixture(QStringLiteral("yok.xls")) << QStringLiteral("Dosya bulunamadı");
        // A folder is reported the same way as a missing file.
        QTest::newRow("folder") << QStringLiteral(MELTANA_SHEET_FIXTURES)
                                << QStringLiteral("Dosya bulunamadı");
        QTest::newRow("no name") << QString() << QStringLiteral("Lütfen bir Excel dosyası seçiniz..");
    }

    void badFilesGiveTurkishMessages()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        SheetData sheet;
        // Pre-filled so the test can see that a failed read leaves the sheet with no rows.
        sheet.set(0, 0, {QStringLiteral("eski"), false, 0});
        QString error;
        QVERIFY(!SheetReader::read(file, &sheet, &error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(sheet.rowCount(), 0);
    }

    // What the program writes reads back through its own reader with the same
    // numbers and texts, from both kinds of file.
    void ownFilesReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xls") << QStringLiteral("geri.xls");
        QTest::newRow("xlsx") << QStringLiteral("geri.xlsx");
    }

    void ownFilesReadBack()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QList<QVariantList> rows{{QStringLiteral("8690000000011"), 12.5, 0.1 + 0.2, -7, QString()},
                                       {QStringLiteral("ŞİŞE \"1 L\""), 1e-7, 123456789012.0, QVariant(), 3}};
        QString error;
        // Two header names plus two data rows give three sheet rows.
        QVERIFY2(SheetExport::writeTable(path, {QStringLiteral("A"), QStringLiteral("B")}, rows, &error),
                 qPrintable(error));
        SheetData sheet;
        QVERIFY2(SheetReader::read(path, &sheet, &error), qPrintable(error));
        // QString() and QVariant() cells are empty, and the int 3 reads as "3".
        QCOMPARE(sheet.rowCount(), 3);
        QCOMPARE(sheet.text(1, 0), QStringLiteral("8690000000011"));
        QCOMPARE(sheet.cell(1, 1).number, 12.5);
        QCOMPARE(sheet.cell(1, 2).number, 0.1 + 0.2); // the exact double, not its shown digits
        QCOMPARE(sheet.text(1, 3), QStringLiteral("-7"));
        QCOMPARE(sheet.text(2, 0), QStringLiteral("ŞİŞE \"1 L\""));
        QCOMPARE(sheet.cell(2, 1).number, 1e-7);
        // A large whole double reads as plain digits without a decimal part.
        QCOMPARE(sheet.text(2, 2), QStringLiteral("123456789012"));
        QCOMPARE(sheet.text(2, 4), QStringLiteral("3"));
    }

    // A sheet whose barcode, name, price, quantity and date cells are
    // formulas, as LibreOffice saved it: each reads as the result the
    // workbook keeps (a number; a text from the record after the formula; a
    // boolean as 1; an error as its code). The .xlsx LibreOffice writes
    // keeps only 15 digits of the 16-digit barcode; the .xls keeps all.
    void formulaResultsFromLibreOffice_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("barcode16");
        QTest::newRow("xls") << QStringLiteral("libreoffice-formulas.xls")
                             << QStringLiteral("8690000000000123");
        // LibreOffice's .xlsx kept 15 digits, so the last digit reads as 0.
        QTest::newRow("xlsx") << QStringLiteral("libreoffice-formulas.xlsx")
                              << QStringLiteral("8690000000000120");
    }

    void formulaResultsFromLibreOffice()
    {
        QFETCH(QString, file);
        QFETCH(QString, barcode16);
        SheetData sheet;
        QString error;
        QVERIFY2(SheetReader::read(fixture(file), &sheet, &error), qPrintable(error));
        // Formula cells read as their stored results: a text result keeps its real newline and
        // tab, a division by zero reads as "#DIV/0!", and the Miktar cell of the last row holds a
        // text result.
        const QList<QStringList> want{
            {QStringLiteral("Barkod"), QStringLiteral("Stok Adı"), QStringLiteral("Alış Fiyatı"),
             QStringLiteral("Satış Fiyatı"), QStringLiteral("Kdv"), QStringLiteral("Birimi"),
             QStringLiteral("Miktar"), QStringLiteral("Tarih")},
            {QStringLiteral("8690000000035"), QStringLiteral("ŞEKER 1 KG"), QStringLiteral("20"),
             QStringLiteral("25"), QStringLiteral("8"), QStringLiteral("KG"), QStringLiteral("10"),
             QStringLiteral("15.12.2026")},
            {barcode16, QStringLiteral("ÇAY\n'RİZE'\t500 G"), QStringLiteral("40"), QStringLiteral("52"),
             QStringLiteral("18"), QStringLiteral("ADET"), QStringLiteral("1"), QString()},
            {QStringLiteral("8690000000035"), QString(), QStringLiteral("0,00001"), QStringLiteral("#DIV/0!"),
             QStringLiteral("18"), QString(), QStringLiteral("ŞEKER 1 KG"), QString()},
        };
        QCOMPARE(sheet.texts(), want);
        QVERIFY(sheet.cell(1, 3).isNumber);
        QCOMPARE(sheet.cell(1, 3).number, 25.0);
        QVERIFY(!sheet.cell(1, 0).isNumber); // a text formula
        // The 16-digit barcode formula gives a number, unlike the text formula in row 1.
        QVERIFY(sheet.cell(2, 0).isNumber);
    }

    // Numbers read as their plain digits, never in exponent form.
    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Past a double's precision the value keeps 17 significant digits and the rest print as
        // zeros, never as an exponent.
        QTest::newRow("20 digits") << 12345678901234567890.0 << QStringLiteral("12345678901234567000");
        QTest::newRow("16-digit barcode") << 8690000000000123.0 << QStringLiteral("8690000000000123");
        QTest::newRow("13-digit barcode") << 8690000000011.0 << QStringLiteral("8690000000011");
        QTest::newRow("small") << 1e-5 << QStringLiteral("0,00001");
        QTest::newRow("smaller") << -1.5e-7 << QStringLiteral("-0,00000015");
        // The text is "0,3" even though the stored double is slightly above 0.3. ownFilesReadBack
        // checks that cell.number keeps the exact value.
        QTest::newRow("sum") << 0.1 + 0.2 << QStringLiteral("0,3");
        QTest::newRow("fraction") << 1234567.125 << QStringLiteral("1234567,125");
        QTest::newRow("large fraction") << 1234567890123456.5 << QStringLiteral("1234567890123456,5");
        QTest::newRow("negative whole") << -7.0 << QStringLiteral("-7");
        QTest::newRow("round") << 1e15 << QStringLiteral("1000000000000000");
        // Negative zero reads without a sign.
        QTest::newRow("minus zero") << -0.0 << QStringLiteral("0");
    }

    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SheetReader::numberText(value), text);
    }

    // A workbook written by python3-xlwt with the 1904 date system and
    // enough texts that the shared-string table goes on in CONTINUE records,
    // with strings of one-byte and of two-byte characters split across them.
    void xlwtContinueRecordsAnd1904Dates()
    {
        if (!SheetTest::pythonHas(QStringLiteral("xlwt"))) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("uzun.xls"));
        QString error;
        // pythonCells is used here only to run the script. Its output lines are ignored, and a
        // failure fills error before the read below reports it.
        SheetTest::pythonCells(
            QStringLiteral("import sys, datetime, xlwt\n"
                           "wb = xlwt.Workbook(encoding='utf-8')\n"
                           "wb.dates_1904 = True\n"
                           "ws = wb.add_sheet('S')\n"
                           "ws.write(0, 0, datetime.datetime(2026, 12, 15), "
                           "xlwt.easyxf(num_format_str='dd.mm.yyyy'))\n"
                           "ws.write(0, 1, 'Ş' * 9000)\n"
                           "ws.write(0, 2, 'a' * 9000)\n"
                           "for i in range(1, 3001):\n"
                           "    ws.write(i, 0, ('Ürün çeşit %d' if i % 2 else 'Urun cesit %d') % i)\n"
                           "    ws.write(i, 1, i * 0.5)\n"
                           "wb.save(sys.argv[1])\n"),
            path, &error);
        SheetData sheet;
        QVERIFY2(SheetReader::read(path, &sheet, &error), qPrintable(error));
        // The date reads as the day the script wrote even under the 1904 base, so that base is
        // taken into account.
        QCOMPARE(sheet.text(0, 0), QStringLiteral("15.12.2026"));
        // 9000 characters exceed one BIFF record's 8224-byte limit, so both long strings run on
        // into CONTINUE records. U+015E is written in two bytes per character, the 'a' string in
        // one.
        QCOMPARE(sheet.text(0, 1), QString(9000, QChar(0x015E)));
        QCOMPARE(sheet.text(0, 2), QString(9000, QLatin1Char('a')));
        // The first row plus 3000 written rows.
        QCOMPARE(sheet.rowCount(), 3001);
        for (int i = 1; i <= 3000; ++i) {
            // Odd rows hold Turkish letters and even rows do not, so one-byte and two-byte strings
            // alternate through the table.
            QCOMPARE(sheet.text(i, 0),
                     (i % 2 ? QStringLiteral("Ürün çeşit %1") : QStringLiteral("Urun cesit %1")).arg(i));
            // Multiples of 0.5 are exact in binary, so an exact comparison is sound.
            QCOMPARE(sheet.cell(i, 1).number, i * 0.5);
        }
    }

    // Workbooks made to exhaust the memory: what a shop's file can hold is
    // read (a cell in column XFD of each row keeps one cell per row), what
    // goes beyond is refused with a Turkish message naming the bound.
    void bombs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message"); // empty: read
        // One cell in the last column of every row is read, not refused.
        QTest::newRow("XFD cells") << QStringLiteral("xfd.xlsx") << QString();
        QTest::newRow("too many cells")
            << QStringLiteral("cells.xlsx") << QStringLiteral("hücreden çok dolu hücre var");
        QTest::newRow("huge shared strings")
            << QStringLiteral("strings.xlsx") << QStringLiteral("taneden çok yazı var");
        QTest::newRow("zip bomb part")
            << QStringLiteral("zipbomb.xlsx") << QStringLiteral("parçası açıldığında");
        QTest::newRow("one endless text")
            << QStringLiteral("longtext.xlsx") << QStringLiteral("karakterden uzun bir yazı");
        // Broken .xls structures fail with the generic damaged-file message, not with a hang or a
        // crash.
        const QString damaged = QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("xls chain loops") << QStringLiteral("fat-loop.xls") << damaged;
        QTest::newRow("xls link past the file") << QStringLiteral("fat-outside.xls") << damaged;
        QTest::newRow("xls directory loops") << QStringLiteral("dir-loop.xls") << damaged;
        QTest::newRow("xls record past its stream") << QStringLiteral("record-outside.xls") << damaged;
        // This row has an empty message, so the test expects a full read.
        QTest::newRow("xls string count") << QStringLiteral("sst-count.xls") << QString();
    }

    void bombs()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        if (m_bombs.isEmpty()) QSKIP("python3 is not installed");
        SheetData sheet;
        QString error;
        const bool ok = SheetReader::read(m_bombs + QLatin1Char('/') + file, &sheet, &error);
        // Only the .xls row among the successful reads takes this branch.
        if (message.isEmpty() && file.endsWith(QLatin1String(".xls"))) {
            // The strings the table holds are read; the count it claims is not trusted.
            QVERIFY2(ok, qPrintable(error));
            QCOMPARE(sheet.rowCount(), 6);
            QCOMPARE(sheet.text(1, 1), QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"));
        } else if (message.isEmpty()) {
            QVERIFY2(ok, qPrintable(error));
            // 4000 rows and columns up to XFD, index 16383. filledCount shows only two filled
            // cells per row: column 0 and the last column.
            QCOMPARE(sheet.rowCount(), 4000);
            QCOMPARE(sheet.columnCount(), 16384);
            QCOMPARE(sheet.filledCount(), qsizetype(8000));
            QCOMPARE(sheet.text(3999, 16383), QStringLiteral("3999"));
            QCOMPARE(sheet.text(3999, 0), QStringLiteral("869"));
            QCOMPARE(sheet.text(3999, 16382), QString());
        } else {
            QVERIFY(!ok);
            QVERIFY2(error.contains(message), qPrintable(error));
            // Even a refused bomb leaves the sheet empty.
            QCOMPARE(sheet.rowCount(), 0);
        }
    }

    // A reading stopped from outside ends with its message.
    void stopFlagEndsReading()
    {
        if (m_bombs.isEmpty()) QSKIP("python3 is not installed");
        // The stop flag is already set, so the large cells.xlsx read ends with the stop message
        // instead of being read through.
        std::atomic_bool stop(true);
        SheetData sheet;
        QString error;
        QVERIFY(!SheetReader::read(m_bombs + QStringLiteral("/cells.xlsx"), &sheet, &error, &stop));
        QCOMPARE(error, QStringLiteral("Excel dosyasının okunması durduruldu.."));
    }

    void columnNames()
    {
        // Indexes are zero-based: 25 is Z, 26 starts the two-letter names at AA, and 16383 is XFD,
        // the last column.
        QCOMPARE(SheetData::columnName(0), QStringLiteral("A"));
        QCOMPARE(SheetData::columnName(14), QStringLiteral("O"));
        QCOMPARE(SheetData::columnName(25), QStringLiteral("Z"));
        QCOMPARE(SheetData::columnName(26), QStringLiteral("AA"));
        QCOMPARE(SheetData::columnName(16383), QStringLiteral("XFD"));
    }
};

// The reader needs no widgets, so no QApplication is made.
QTEST_GUILESS_MAIN(TstSheetRead)
#include "tst_sheetread.moc"
