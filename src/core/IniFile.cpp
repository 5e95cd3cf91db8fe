/*
 * Wraps SimpleIni's wide-character store behind a Qt interface: the constructor decodes the whole
 * file to UTF-8 and loads it, reads and writes go straight to the in-memory store through UTF-16
 * pointers, and save serialises it back, tidying blank lines and restoring CRLF endings before an
 * atomic write. Impl holds the store and the load state, and a readFailed set by the constructor
 * blocks every later save.
 */
#include "IniFile.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <SimpleIni.h>
#include <unicode/ucnv.h>

#include <optional>
#include <string>

namespace {

// The pointer lives only as long as the QString it came from.
const UChar* uc(const QString& s)
{
    return reinterpret_cast<const UChar*>(s.utf16());
}

QString qs(const UChar* s)
{
    return s ? QString::fromUtf16(reinterpret_cast<const char16_t*>(s)) : QString();
}

// Text in the Turkish Windows code page, as left by tools that predate UTF-8.
QString fromWindows1254(const QByteArray& raw)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-1254", &err);
    // If ICU lacks the converter, or the conversion below fails, the bytes are taken as Latin-1 so
    // the file still loads.
    if (U_FAILURE(err)) return QString::fromLatin1(raw);
    // One UTF-16 unit per byte suffices for a single-byte code page; the extra unit leaves room
    // for ICU's terminating zero.
    QString out(raw.size() + 1, Qt::Uninitialized);
    err = U_ZERO_ERROR;
    const int32_t len = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                      raw.constData(), int32_t(raw.size()), &err);
    ucnv_close(conv);
    if (U_FAILURE(err)) return QString::fromLatin1(raw);
    out.truncate(len);
    return out;
}

QString decodeText(const QByteArray& raw)
{
    // A UTF-16 byte-order mark decides the decoding; otherwise UTF-8 is tried, and any invalid
    // sequence sends the whole file to code page 1254.
    if (raw.startsWith("\xFF\xFE")) return QStringDecoder(QStringConverter::Utf16LE).decode(raw.mid(2));
    if (raw.startsWith("\xFE\xFF")) return QStringDecoder(QStringConverter::Utf16BE).decode(raw.mid(2));
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(raw); // an initial byte-order mark is dropped
    if (!utf8.hasError()) return text;
    return fromWindows1254(raw);
}

std::optional<int> parseInteger(const QString& text)
{
    bool ok = false;
    // Base 10 only, after trimming: " 12 " gives 12, while "0x10" or "12abc" give no value.
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok) return v;
    return std::nullopt;
}

} // namespace

struct IniFile::Impl
{
    CSimpleIniW ini{true /*UTF-8*/, false /*multi key*/, false /*multi line*/};
    QString path;
    QString error;
    bool existed = false;
    bool readFailed = false;
    // Set when the file held any CRLF pair, so save writes CRLF throughout.
    bool crlf = false;

    Impl()
    {
        ini.SetSpaces(false); // key=value, as Windows writes it
        ini.SetQuotes(true);  // "value" read without its quotes, as Windows does
    }
};

IniFile::IniFile(const QString& path) : m_d(std::make_unique<Impl>())
{
    m_d->path = path;
    QFile file(path);
    if (!file.exists()) return;
    m_d->existed = true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_d->readFailed = true;
        m_d->error = file.errorString();
        return;
    }
    const QByteArray raw = file.readAll();
    m_d->crlf = raw.contains("\r\n");
    // Whatever the encoding on disk, SimpleIni is fed UTF-8, matching the UTF-8 flag of the store.
    const QByteArray utf8 = decodeText(raw).toUtf8();
    if (m_d->ini.LoadData(utf8.constData(), size_t(utf8.size())) < 0) {
        m_d->readFailed = true;
        m_d->error = QStringLiteral("INI file could not be parsed");
        // Reset drops whatever was partly loaded; readFailed still stops save from overwriting the
        // file.
        m_d->ini.Reset();
    }
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&& other) noexcept = default;
IniFile& IniFile::operator=(IniFile&& other) noexcept = default;

QString IniFile::pathInIniDir(const QString& fileName)
{
    return AppPaths::findCaseInsensitive(AppPaths::iniDir(), fileName);
}

IniFile IniFile::fromIniDir(const QString& fileName)
{
    return IniFile(pathInIniDir(fileName));
}

QString IniFile::path() const
{
    return m_d->path;
}
bool IniFile::existed() const
{
    return m_d->existed;
}
bool IniFile::readFailed() const
{
    return m_d->readFailed;
}
QString IniFile::errorString() const
{
    return m_d->error;
}

bool IniFile::hasSection(const QString& section) const
{
    return m_d->ini.SectionExists(uc(section));
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return m_d->ini.GetValue(uc(section), uc(key)) != nullptr;
}

QStringList IniFile::sections() const
{
    CSimpleIniW::TNamesDepend names;
    m_d->ini.GetAllSections(names);
    names.sort(CSimpleIniW::Entry::LoadOrder());
    QStringList out;
    for (const auto& e : names)
        out << qs(e.pItem);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    CSimpleIniW::TNamesDepend names;
    m_d->ini.GetAllKeys(uc(section), names);
    names.sort(CSimpleIniW::Entry::LoadOrder());
    QStringList out;
    for (const auto& e : names)
        out << qs(e.pItem);
    return out;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const UChar* v = m_d->ini.GetValue(uc(section), uc(key));
    return v ? qs(v) : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const UChar* v = m_d->ini.GetValue(uc(section), uc(key));
    if (!v) return def;
    return parseInteger(qs(v)).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // The default goes in as 1 or 0, so a missing or non-numeric value gives def; any other number
    // is true when non-zero, such as "2" or "-1".
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QString v = value;
    // CRLF is replaced first so a Windows line break becomes one blank, not two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_d->ini.SetValue(uc(section), uc(key), uc(v));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    // The final false keeps the section even when its last key goes.
    m_d->ini.Delete(uc(section), uc(key), false);
}

void IniFile::eraseSection(const QString& section)
{
    // A null key deletes the whole section with all its keys.
    m_d->ini.Delete(uc(section), nullptr);
}

bool IniFile::save()
{
    if (m_d->readFailed) return false;
    std::string out;
    if (m_d->ini.Save(out, false /*no byte-order mark*/) < 0) {
        m_d->error = QStringLiteral("INI data could not be converted");
        return false;
    }
    QByteArray bytes = QByteArray::fromStdString(out);
    // The writer puts two blank lines between sections; one is the usual form.
    while (bytes.contains("\n\n\n"))
        bytes.replace("\n\n\n", "\n\n");
    if (m_d->crlf) {
        // Normalising to LF first keeps existing CRLF pairs from becoming CR CR LF.
        bytes.replace("\r\n", "\n");
        bytes.replace("\n", "\r\n");
    }
    const QFileInfo info(m_d->path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath())) {
        m_d->error = QStringLiteral("folder could not be made: ") + info.absolutePath();
        return false;
    }
    QSaveFile file(m_d->path);
    // QSaveFile writes beside the target and replaces it only on commit; a short write counts as
    // failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_d->error = file.errorString();
        return false;
    }
    // After a successful save the file counts as existing, as a fresh read would report.
    m_d->existed = true;
    return true;
}
