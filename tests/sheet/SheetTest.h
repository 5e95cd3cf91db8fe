#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "sheet/SheetReader.h"

#include <cmath>

// Helpers shared by the workbook tests: the first sheet as the program's own
// reader gives it, and the same sheet as Debian's python3-xlrd / openpyxl or
// LibreOffice read it.
namespace SheetTest {

// Cell texts of the first sheet: numbers in Qt's shortest form ("12.5").
inline QList<QStringList> xlsCells(const QString& path, QString* error = nullptr)
{
    SheetData sheet;
    QString why;
    if (!SheetReader::read(path, &sheet, &why)) {
        if (error) *error = why;
        return {};
    }
    QList<QStringList> out;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const SheetCell& cell = sheet.cell(r, c);
            if (!cell.isNumber)
                line.append(cell.text);
            else if (cell.number == std::trunc(cell.number) && std::fabs(cell.number) < 1e15)
                line.append(QString::number(static_cast<qint64>(cell.number)));
            else
                line.append(QString::number(cell.number, 'g', 15));
        }
        out.append(line);
    }
    return out;
}

// Debian's own interpreter, which has the python3-* packages.
inline QString python()
{
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("/usr/local/bin/python3")})
        if (QFileInfo::exists(p)) return p;
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

inline bool pythonHas(const QString& module)
{
    const QString py = python();
    if (py.isEmpty()) return false;
    QProcess p;
    p.start(py, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs a python snippet with the file name as sys.argv[1]; its output lines
// are rows, cells separated by a tab.
inline QList<QStringList> pythonCells(const QString& script, const QString& path, QString* error)
{
    QProcess p;
    p.start(python(), {QStringLiteral("-c"), script, path});
    QList<QStringList> out;
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out.append(line.split(QLatin1Char('\t')));
    return out;
}

// Prints cells the way xlsCells does: integers without ".0", others in
// repr's shortest form, texts with tabs and line breaks escaped.
inline const char* pythonCellFormat()
{
    return "def fmt(v):\n"
           "    if v is None: return ''\n"
           "    if isinstance(v, bool): return str(v)\n"
           "    if isinstance(v, (int, float)):\n"
           "        f = float(v)\n"
           "        return str(int(f)) if f == int(f) and abs(f) < 1e15 else repr(f)\n"
           "    return str(v).replace('\\\\', '\\\\\\\\').replace('\\t', '\\\\t').replace('\\n', '\\\\n')\n";
}

inline QList<QStringList> xlrdCells(const QString& path, QString* error)
{
    const QString script =
        QString::fromLatin1(pythonCellFormat()) +
        QStringLiteral("import sys, xlrd\n"
                       "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                       "for r in range(s.nrows):\n"
                       "    print('\\t'.join(fmt(c.value if c.ctype != 0 else None) for c in "
                       "s.row(r)))\n");
    return pythonCells(script, path, error);
}

inline QList<QStringList> openpyxlCells(const QString& path, QString* error)
{
    const QString script = QString::fromLatin1(pythonCellFormat()) +
                           QStringLiteral("import sys, openpyxl\n"
                                          "s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                          "for row in s.iter_rows(values_only=True):\n"
                                          "    print('\\t'.join(fmt(v) for v in row))\n");
    return pythonCells(script, path, error);
}

inline QString libreOffice()
{
    for (const QString& n : {QStringLiteral("libreoffice"), QStringLiteral("soffice")}) {
        const QString p = QStandardPaths::findExecutable(n);
        if (!p.isEmpty()) return p;
    }
    return {};
}

// Converts a workbook with LibreOffice; returns the new file's path or empty.
inline QString libreOfficeConvert(const QString& path, const QString& filter, const QString& outDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), outDir); // its own profile, away from other runs
    p.setProcessEnvironment(env);
    p.start(libreOffice(),
            {QStringLiteral("--headless"), QStringLiteral("--norestore"),
             QStringLiteral("-env:UserInstallation=file://") + outDir + QStringLiteral("/lo"),
             QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir, path});
    if (!p.waitForFinished(240000)) {
        p.kill();
        return {};
    }
    const QString ext = filter.section(QLatin1Char(':'), 0, 0);
    const QString out =
        outDir + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QLatin1Char('.') + ext;
    return QFileInfo::exists(out) ? out : QString();
}

} // namespace SheetTest
