#include "SheetReader.h"

#include "XlsReader.h"
#include "XlsxReader.h"
#include "core/TurkishNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SheetReader {

QString numberText(double value)
{
    if (value == 0) return QStringLiteral("0"); // never "-0"
    return TurkishNumber::quantity(value);
}

bool read(const QString& path, SheetData* sheet, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    sheet->clear();
    const QFileInfo info(path);
    if (path.trimmed().isEmpty()) return fail(QStringLiteral("Lütfen bir Excel dosyası seçiniz.."));
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Dosya açılamadı: %1\n%2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty()) return fail(QStringLiteral("Dosya boş: %1").arg(QDir::toNativeSeparators(path)));
    if (head.startsWith(QByteArray("\xD0\xCF\x11\xE0", 4))) return XlsReader::read(path, sheet, error);
    if (head.startsWith("PK")) return XlsxReader::read(path, sheet, error);
    return fail(QStringLiteral("Seçilen dosya bir Excel çalışma kitabı (.xls ya da .xlsx) değil.."));
}

} // namespace SheetReader
