/*
 * Picks a workbook reader by the file's first bytes, and turns numbers into display text. read
 * checks the path, the file's existence, its opening bytes and its size, then hands off to
 * XlsReader or XlsxReader with a SheetBudget over the stop flag. Any failure, including running
 * out of memory, leaves the sheet cleared.
 */
#include "SheetReader.h"

#include "SheetBudget.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

namespace SheetReader {

QString numberText(double value)
{
    // -0.0 == 0 is true, so negative zero gives "0", as do NaN and infinities.
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0"); // never "-0"
    // The significant digits and the power of ten: whole numbers and numbers
    // of 15 digits or more with every digit the double keeps (a barcode of 16
    // digits stays itself), others with 15 significant digits (0.1 + 0.2
    // shows as 0,3).
    char buf[64];
    const bool whole = value == std::trunc(value) || std::fabs(value) >= 1e15;
    const std::to_chars_result r =
        whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
              : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    // On a to_chars error the value falls back to Qt's 17-digit general form.
    if (r.ec != std::errc()) return QString::number(value, 'g', 17);
    const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = s.find('e');
    const bool negative = s.front() == '-';
    std::string digits;
    for (char c : s.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exponent = 0;
    // The exponent follows 'e'; a leading '+' is stepped over because from_chars does not accept
    // one.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    // Trailing zeros of the mantissa add nothing; one digit is always kept.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // digits d1 d2 d3 ... stand for d1,d2d3... x 10^exponent.
    const int point = exponent + 1; // digits before the decimal point
    std::string wholePart, fraction;
    // Example: 1.25e-5 gives digits "125", exponent -5, point -4, so the whole part is "0" and the
    // fraction is "0000125".
    if (point <= 0) {
        wholePart = "0";
        fraction = std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
        wholePart = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        wholePart = digits.substr(0, static_cast<size_t>(point));
        fraction = digits.substr(static_cast<size_t>(point));
    }
    QString out = QString::fromLatin1(wholePart.data(), static_cast<qsizetype>(wholePart.size()));
    if (!fraction.empty())
        out += QLocale().decimalPoint() +
               QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));
    // The digit loop dropped the sign, so it is put back here.
    if (negative) out.prepend(QLatin1Char('-'));
    return out;
}

bool read(const QString& path, SheetData* sheet, QString* error, const std::atomic_bool* stop)
{
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    // Cleared first so that every early return leaves an empty sheet.
    sheet->clear();
    const QFileInfo info(path);
    if (path.trimmed().isEmpty()) return fail(QStringLiteral("Lütfen bir Excel dosyası seçiniz.."));
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Dosya açılamadı: %1\n%2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Eight bytes are enough to tell the kind; the file is closed before the chosen reader opens
    // it again.
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty()) return fail(QStringLiteral("Dosya boş: %1").arg(QDir::toNativeSeparators(path)));
    const bool xls = head.startsWith(QByteArray("\xD0\xCF\x11\xE0", 4));
    // Anything other than the .xls signature must begin with "PK", as a zip archive does.
    if (!xls && !head.startsWith("PK"))
        return fail(QStringLiteral("Seçilen dosya bir Excel çalışma kitabı (.xls ya da .xlsx) değil.."));
    // Checked before any reader allocates for the contents.
    if (info.size() > SheetLimits::FileBytes) return fail(SheetBudget::tooLargeFileMessage(info.size()));
    SheetBudget budget(stop);
    bool ok = false;
    try {
        ok = xls ? XlsReader::read(path, sheet, error, budget) : XlsxReader::read(path, sheet, error, budget);
        // finish runs only after a successful read.
        if (ok) sheet->finish();
    } catch (const std::bad_alloc&) {
        ok = false;
        if (error) *error = SheetBudget::outOfMemoryMessage();
    } catch (const std::length_error&) { // a text or table past what one allocation may hold
        ok = false;
        if (error) *error = SheetBudget::outOfMemoryMessage();
    }
    // Drops rows a failed reader may already have added.
    if (!ok) sheet->clear();
    return ok;
}

} // namespace SheetReader
