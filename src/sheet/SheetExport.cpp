/*
 * Writes a table of header texts and rows of values to a spreadsheet file, choosing the format by
 * the path's extension. A ".xlsx" path goes through libxlsxwriter, reached through XlsxWriterLib;
 * any other path becomes a BIFF8 .xls built by Biff8Writer. Either way the file is written under
 * another name first, so a failure leaves an existing file as it was. writeModel() first pulls
 * every row and header out of a Qt item model, then calls writeTable(). Failures come back as
 * Turkish texts naming the path, set only when the caller passes an error pointer.
 */
#include "SheetExport.h"

#include "Biff8Writer.h"
#include "SheetValue.h"
#include "XlsxWriterLib.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>

namespace SheetExport {

namespace {

// The error pointer may be null when the caller does not want the message.
void setError(QString* error, const QString& text)
{
    if (error) *error = text;
}

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), why);
}

bool writeXls(const QString& path, const QStringList& headers, const QList<QVariantList>& rows,
              const QStringList& formats, QString* error)
{
    QString why;
    // An empty result means the table does not fit the format; the reason is left in why.
    const QByteArray bytes = Biff8Writer::build(headers, rows, &why, formats);
    if (bytes.isEmpty()) {
        setError(error, cannotWrite(path, why));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    // A short write counts as a failure as well as a failed commit.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    return true;
}

bool writeXlsx(const QString& path, const QStringList& headers, const QList<QVariantList>& rows,
               const QStringList& formats, QString* error)
{
    constexpr qsizetype maxRows = 1048576;
    constexpr qsizetype maxColumns = 16384;
    // The header row counts too: 1,048,576 data rows with headers make 1,048,577 rows and are
    // refused. Columns past 16,384 are left out further down rather than refused.
    if (rows.size() + (headers.isEmpty() ? 0 : 1) > maxRows) {
        setError(error, cannotWrite(path, QStringLiteral("Bir .xlsx sayfası en çok 1.048.576 satır alır; "
                                                         "tablo daha uzun..")));
        return false;
    }
    QString why;
    // When get() gives null, why holds the reason, and it is passed on in the message.
    const XlsxWriterLib* lxw = XlsxWriterLib::get(&why);
    if (!lxw) {
        setError(error, cannotWrite(path, why));
        return false;
    }
    // libxlsxwriter writes the file in place; write beside it and rename only
    // a finished file, so that a failure leaves the old file as it was.
    const QFileInfo target(path);
    // The temporary file sits in the target's directory, so the final rename stays on one file
    // system; Qt replaces XXXXXX with a unique part.
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.meltana-XXXXXX.xlsx"));
    if (!tmp.open()) {
        setError(error, cannotWrite(path, tmp.errorString()));
        return false;
    }
    const QString tmpPath = tmp.fileName();
    // The file is closed so libxlsxwriter can open it by name. The QTemporaryFile object still
    // removes it on any early return below.
    tmp.close();

    // libxlsxwriter takes a local 8-bit file name, not UTF-16.
    const QByteArray native = QFile::encodeName(tmpPath);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* wb = lxw->workbook_new_opt(native.constData(), &options);
    if (!wb) {
        setError(error, cannotWrite(path, QStringLiteral("Çalışma kitabı oluşturulamadı..")));
        return false;
    }
    lxw_worksheet* ws = lxw->workbook_add_worksheet(wb, "Sayfa1");
    // The number format of each column's number cells; the workbook owns them.
    QList<lxw_format*> columnFormat;
    // There is one entry per formats item, null for a blank one, so index c lines up with column
    // c. value(c, nullptr) gives no format to columns past the list.
    for (const QString& f : formats) {
        lxw_format* fmt = nullptr;
        if (!f.trimmed().isEmpty()) {
            fmt = lxw->workbook_add_format(wb);
            if (fmt) lxw->format_set_num_format(fmt, f.trimmed().toUtf8().constData());
        }
        columnFormat.append(fmt);
    }
    lxw_row_t row = 0;
    // Only the first string that fails is recorded in why; writing goes on, and why is checked
    // after the workbook is closed.
    auto text = [&](lxw_row_t r, lxw_col_t c, const QString& t) {
        const QByteArray u = t.toUtf8();
        // Row and column are reported from 1, and the header row counts as row 1.
        if (lxw->worksheet_write_string(ws, r, c, u.constData(), nullptr) != LXW_NO_ERROR && why.isEmpty())
            why = QStringLiteral(
                      "%1. satırın %2. sütunundaki yazı bir hücreye sığmıyor (en çok 32.767 karakter)..")
                      .arg(r + 1)
                      .arg(c + 1);
    };
    if (!headers.isEmpty()) {
        for (qsizetype c = 0; c < std::min(headers.size(), maxColumns); ++c)
            if (!headers[c].isEmpty()) text(row, static_cast<lxw_col_t>(c), headers[c]);
        ++row;
    }
    for (const QVariantList& r : rows) {
        for (qsizetype c = 0; c < std::min(r.size(), maxColumns); ++c) {
            const QVariant& v = r[c];
            if (SheetValue::isNumber(v)) {
                const double d = v.toDouble();
                // Non-finite numbers, such as NaN or infinity, are left as blank cells.
                if (std::isfinite(d))
                    lxw->worksheet_write_number(ws, row, static_cast<lxw_col_t>(c), d,
                                                columnFormat.value(c, nullptr));
            } else {
                const QString t = SheetValue::text(v);
                if (!t.isEmpty()) text(row, static_cast<lxw_col_t>(c), t);
            }
        }
        ++row;
    }
    // workbook_close writes the file and frees the workbook, so it runs even when a string has
    // already failed.
    const lxw_error rc = lxw->workbook_close(wb);
    if (!why.isEmpty()) {
        QFile::remove(tmpPath);
        setError(error, cannotWrite(path, why));
        return false;
    }
    if (rc != LXW_NO_ERROR) {
        QFile::remove(tmpPath);
        setError(error, cannotWrite(path, QStringLiteral("Çalışma kitabı kaydedilemedi (%1)..")
                                              .arg(QString::fromUtf8(lxw->lxw_strerror(rc)))));
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old one is removed first.
    QFile::remove(path);
    if (!QFile::rename(tmpPath, path)) {
        QFile::remove(tmpPath);
        setError(error, cannotWrite(path, QStringLiteral("Dosya yerine konamadı..")));
        return false;
    }
    // The file now lives under the target name; auto-remove is turned off so the destructor no
    // longer acts on the temporary name.
    tmp.setAutoRemove(false);
    // The temporary file was private to its owner; the workbook is not.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

bool writeTable(const QString& path, const QStringList& headers, const QList<QVariantList>& rows,
                QString* error)
{
    // An empty format list gives number cells no number format.
    return writeTable(path, headers, rows, {}, error);
}

bool writeTable(const QString& path, const QStringList& headers, const QList<QVariantList>& rows,
                const QStringList& numberFormats, QString* error)
{
    if (path.trimmed().isEmpty()) {
        setError(error, QStringLiteral("Dosya adı boş olamaz.."));
        return false;
    }
    // The test ignores case; every other path, including one with no extension, becomes a .xls
    // file.
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return writeXlsx(path, headers, rows, numberFormats, error);
    return writeXls(path, headers, rows, numberFormats, error);
}

bool writeModel(QAbstractItemModel* model, const QString& path, QString* error)
{
    if (!model) {
        setError(error, QStringLiteral("Aktarılacak liste yok.."));
        return false;
    }
    // Models that load rows lazily are drained first, so the export holds every row and not only
    // those fetched so far.
    while (model->canFetchMore({}))
        model->fetchMore({});
    const int columns = model->columnCount();
    QStringList headers;
    headers.reserve(columns);
    for (int c = 0; c < columns; ++c)
        headers.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    const int count = model->rowCount();
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QModelIndex i = model->index(r, c);
            // EditRole gives the plain value, such as a number rather than its formatted text;
            // DisplayRole is used only when it gives nothing.
            QVariant v = model->data(i, Qt::EditRole);
            if (!v.isValid()) v = model->data(i, Qt::DisplayRole);
            row.append(v);
        }
        rows.append(row);
    }
    // A model carries no number formats, so its number cells are written without one.
    return writeTable(path, headers, rows, error);
}

} // namespace SheetExport
