#include "XlsReader.h"

#include "SheetDates.h"
#include "SheetReader.h"

#include <QFile>
#include <freexl.h>

namespace XlsReader {

namespace {

// FreeXL can hand back a null handle with a success code, and needs closing
// on every path.
class Handle
{
public:
    ~Handle()
    {
        if (h) freexl_close(h);
    }
    const void* h = nullptr;
};

// An Office file protected by a password is a compound file holding an
// "EncryptedPackage" stream instead of a workbook.
bool looksEncrypted(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(1 << 20);
    static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    return head.contains(name);
}

} // namespace

bool read(const QString& path, SheetData* sheet, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    const QString damaged = QStringLiteral("Excel dosyası okunamadı; dosya bozuk ya da desteklenmeyen bir "
                                           "biçimde..");
    const QString locked = QStringLiteral("Excel dosyası şifreli; şifresiz kaydedip yeniden deneyiniz..");

    Handle xls;
    const QByteArray name = QFile::encodeName(path);
    const int rc = freexl_open(name.constData(), &xls.h);
    if (rc != FREEXL_OK || !xls.h) {
        if (looksEncrypted(path)) return fail(locked);
        return fail(damaged);
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(locked);
    unsigned int sheets = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return fail(QStringLiteral("Excel dosyasında sayfa yok.."));
    if (freexl_select_active_worksheet(xls.h, 0) != FREEXL_OK) return fail(damaged);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.h, &rows, &columns) != FREEXL_OK) return fail(damaged);

    sheet->clear();
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.h, r, c, &v) != FREEXL_OK) continue;
            SheetCell cell;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.isNumber = true;
                cell.number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.isNumber = true;
                cell.number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                cell.text =
                    SheetDates::fromIso(QString::fromUtf8(v.value.text_value), SheetDates::Kind::Date);
                break;
            case FREEXL_CELL_DATETIME:
                cell.text =
                    SheetDates::fromIso(QString::fromUtf8(v.value.text_value), SheetDates::Kind::DateTime);
                break;
            case FREEXL_CELL_TIME:
                cell.text = QString::fromUtf8(v.value.text_value);
                break;
            default:
                continue;
            }
            if (cell.isNumber) cell.text = SheetReader::numberText(cell.number);
            sheet->set(static_cast<int>(r), c, std::move(cell));
        }
    }
    return true;
}

} // namespace XlsReader
