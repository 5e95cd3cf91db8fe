#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// One settings file of the common INI form, read whole when constructed and
// written back by save(). Section and key names are matched without regard
// to ASCII case, as Windows does, and kept exactly as first written
// ("[SATIŞ EKRANI]" stays "[SATIŞ EKRANI]"). The file is UTF-8 without a
// byte-order mark; a mark, Windows line endings, UTF-16 files and files
// written in the Turkish Windows code page (1254) by older tools are read too.
//
// Numbers and yes/no values follow the Windows INI rules: yes/no is written
// as 1 or 0 and read as yes for any non-zero number; a missing key, or text
// that is not a number where a number belongs, gives the caller's default.
class IniFile
{
public:
    // Reads the file at path if it exists; a missing file is an empty one.
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(IniFile&& other) noexcept;
    IniFile& operator=(IniFile&& other) noexcept;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // The path of a settings file in the program's IniFile folder, its name
    // matched without regard to case ("client.ini" finds "Client.Ini").
    static QString pathInIniDir(const QString& fileName);
    // The same file, read.
    static IniFile fromIniDir(const QString& fileName);

    QString path() const;
    // True when the file was there when it was read.
    bool existed() const;
    // True when the file was there but could not be read; save() then
    // refuses, so an unreadable file is never replaced by a nearly empty one.
    bool readFailed() const;
    QString errorString() const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;                   // in file order
    QStringList keys(const QString& section) const; // in file order

    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Line breaks inside a value are written as blanks: the form holds one
    // key=value per line.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // Writes the whole file (creating its folder if needed) through a
    // temporary file, so a failure leaves the old file as it was. Windows
    // line endings are kept for a file that had them.
    bool save();

private:
    struct Impl;
    std::unique_ptr<Impl> m_d;
};
