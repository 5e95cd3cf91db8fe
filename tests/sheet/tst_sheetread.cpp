// The workbook reader: fixtures written by LibreOffice, openpyxl, xlwt and
// libxlsxwriter read to the same cells; broken, empty and protected files
// give a Turkish message; the program's own files read back as written.
#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString fixture(const QString& name)
{
    return QStringLiteral(MELTANA_SHEET_FIXTURES "/") + name;
}
} // namespace

class TstSheetRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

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
        QCOMPARE(sheet.text(2, 4), QStringLiteral("1"));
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
        QTest::newRow("empty file") << fixture(QStringLiteral("empty.xlsx")) << QStringLiteral("Dosya boş");
        QTest::newRow("cut .xls") << fixture(QStringLiteral("truncated.xls"))
                                  << QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("cut .xlsx") << fixture(QStringLiteral("truncated.xlsx"))
                                   << QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("zip without workbook")
            << fixture(QStringLiteral("plain.zip.xlsx")) << QStringLiteral("Excel dosyası okunamadı");
        QTest::newRow("password .xls")
            << fixture(QStringLiteral("password.xls")) << QStringLiteral("Excel dosyası şifreli");
        QTest::newRow("password .xlsx")
            << fixture(QStringLiteral("password.xlsx")) << QStringLiteral("Excel dosyası şifreli");
        QTest::newRow("missing") << fixture(QStringLiteral("yok.xls")) << QStringLiteral("Dosya bulunamadı");
        QTest::newRow("folder") << QStringLiteral(MELTANA_SHEET_FIXTURES)
                                << QStringLiteral("Dosya bulunamadı");
        QTest::newRow("no name") << QString() << QStringLiteral("Lütfen bir Excel dosyası seçiniz..");
    }

    void badFilesGiveTurkishMessages()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        SheetData sheet;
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
        QVERIFY2(SheetExport::writeTable(path, {QStringLiteral("A"), QStringLiteral("B")}, rows, &error),
                 qPrintable(error));
        SheetData sheet;
        QVERIFY2(SheetReader::read(path, &sheet, &error), qPrintable(error));
        QCOMPARE(sheet.rowCount(), 3);
        QCOMPARE(sheet.text(1, 0), QStringLiteral("8690000000011"));
        QCOMPARE(sheet.cell(1, 1).number, 12.5);
        QCOMPARE(sheet.cell(1, 2).number, 0.1 + 0.2); // the exact double, not its shown digits
        QCOMPARE(sheet.text(1, 3), QStringLiteral("-7"));
        QCOMPARE(sheet.text(2, 0), QStringLiteral("ŞİŞE \"1 L\""));
        QCOMPARE(sheet.cell(2, 1).number, 1e-7);
        QCOMPARE(sheet.text(2, 2), QStringLiteral("123456789012"));
        QCOMPARE(sheet.text(2, 4), QStringLiteral("3"));
    }

    void columnNames()
    {
        QCOMPARE(SheetData::columnName(0), QStringLiteral("A"));
        QCOMPARE(SheetData::columnName(14), QStringLiteral("O"));
        QCOMPARE(SheetData::columnName(25), QStringLiteral("Z"));
        QCOMPARE(SheetData::columnName(26), QStringLiteral("AA"));
        QCOMPARE(SheetData::columnName(16383), QStringLiteral("XFD"));
    }
};

QTEST_GUILESS_MAIN(TstSheetRead)
#include "tst_sheetread.moc"
