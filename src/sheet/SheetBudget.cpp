/*
 * Keeps running totals of filled cells, shared strings, kept text characters and unpacked bytes
 * against SheetLimits, and watches the caller's stop flag and a clock that starts when the budget
 * is built. A crossed bound fails the budget with its Turkish message. From then on every check
 * returns false, so a reader can test each call's result and stop. fail() keeps only the first
 * message, so a later failure never hides the cause a reader first ran into.
 */
#include "SheetBudget.h"

#include <QLocale>

namespace {
// Groups digits the Turkish way, so 2000000 reads as "2.000.000" in the messages.
QString count(qint64 n)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(n);
}
} // namespace

SheetBudget::SheetBudget(const std::atomic_bool* stop, int seconds) : m_stop(stop), m_seconds(seconds)
{
    m_clock.start();
}

bool SheetBudget::fail(const QString& message)
{
    // Only the first failure's message is kept; later calls still return false.
    if (m_message.isEmpty()) m_message = message;
    return false;
}

bool SheetBudget::cell()
{
    // The count rises before the test, so the 2,000,000th cell passes and the 2,000,001st fails;
    // an earlier failure still returns false.
    if (++m_cells <= SheetLimits::Cells) return !failed();
    return fail(QStringLiteral("Excel dosyasının sayfasında %1 hücreden çok dolu hücre var; bu kadar büyük "
                               "bir sayfa okunmaz. Listeyi birkaç dosyaya bölünüz..")
                    .arg(count(SheetLimits::Cells)));
}

bool SheetBudget::string()
{
    if (++m_strings <= SheetLimits::Strings) return !failed();
    return fail(QStringLiteral("Excel dosyasında %1 taneden çok yazı var; bu kadar büyük bir dosya okunmaz..")
                    .arg(count(SheetLimits::Strings)));
}

bool SheetBudget::text(qint64 chars)
{
    // One text longer than CellChars fails at once and is not added to the running total.
    if (chars > SheetLimits::CellChars)
        return fail(QStringLiteral("Excel dosyasında %1 karakterden uzun bir yazı var; dosya bozuk ya da bir "
                                   "ürün listesi değil..")
                        .arg(count(SheetLimits::CellChars)));
    m_chars += chars;
    if (m_chars <= SheetLimits::TextChars) return !failed();
    return fail(QStringLiteral("Excel dosyasındaki yazılar toplam %1 karakteri aşıyor; bu kadar büyük bir "
                               "dosya okunmaz..")
                    .arg(count(SheetLimits::TextChars)));
}

bool SheetBudget::unpacked(qint64 bytes)
{
    m_unpacked += bytes;
    // Within the bound the result comes from alive(), so long unpacking also checks the stop flag
    // and the clock.
    if (m_unpacked <= SheetLimits::UnpackedBytes) return alive();
    return fail(QStringLiteral("Excel dosyası açıldığında %1 MB'ı aşıyor; bu kadar büyük bir dosya okunmaz..")
                    .arg(SheetLimits::UnpackedBytes / (1024 * 1024)));
}

bool SheetBudget::part(qint64 declaredBytes)
{
    // Judged on the declared size alone; nothing is added to a total.
    if (declaredBytes <= SheetLimits::PartBytes) return !failed();
    return fail(QStringLiteral("Excel dosyasının bir parçası açıldığında %1 MB'ı aşıyor; bu kadar büyük bir "
                               "dosya okunmaz..")
                    .arg(SheetLimits::PartBytes / (1024 * 1024)));
}

bool SheetBudget::alive()
{
    if (failed()) return false;
    // Only one call in 1024 reads the stop flag and the clock; the mask lets the rest return at
    // once, and the unsigned counter wraps without harm.
    if ((++m_calls & 0x3FF) != 0) return true;
    if (m_stop && m_stop->load(std::memory_order_relaxed))
        return fail(QStringLiteral("Excel dosyasının okunması durduruldu.."));
    // The product is taken in qint64 so that a large seconds value cannot overflow int.
    if (m_clock.elapsed() > qint64(m_seconds) * 1000)
        return fail(QStringLiteral("Excel dosyasının okunması %1 saniyeden uzun sürdü; dosya okunmadı..")
                        .arg(m_seconds));
    return true;
}

QString SheetBudget::outOfMemoryMessage()
{
    return QStringLiteral("Excel dosyasını okumaya bilgisayarın belleği yetmedi; dosya okunmadı..");
}

QString SheetBudget::tooLargeFileMessage(qint64 bytes)
{
    // The size is rounded up to whole megabytes, so 104,857,601 bytes shows as 101.
    return QStringLiteral("Excel dosyası çok büyük (%1 MB); en çok %2 MB'lık dosyalar okunur..")
        .arg(count((bytes + 1024 * 1024 - 1) / (1024 * 1024)))
        .arg(SheetLimits::FileBytes / (1024 * 1024));
}
