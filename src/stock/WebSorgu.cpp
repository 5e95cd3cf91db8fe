/*
 * Keeps the online lookup's settings and talks to its MySQL server. WebAyarlari reads the server,
 * port, user and database from Ayarlar.ini and the password from its own file, and writes them
 * back either in full or only where they changed. WebSorgu opens one connection lazily in baglan
 * and keeps it in m_db. ara and bildir each try once and, when a kept connection turns out to be
 * lost, try once more on a fresh one. Text crosses the link as latin5 bytes.
 */
#include "stock/WebSorgu.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <errmsg.h>
#include <mysql.h>

#include <cstring>
#include <vector>

bool WebSorgu::WebBulunamadi = false;

namespace {

const QString kBolum = QStringLiteral("WEB SORGU");

// The six places where latin5 differs from latin1.
struct Fark
{
    unsigned char bayt;
    char16_t harf;
};
constexpr Fark kFarklar[] = {{0xD0, u'Ğ'}, {0xDD, u'İ'}, {0xDE, u'Ş'},
                             {0xF0, u'ğ'}, {0xFD, u'ı'}, {0xFE, u'ş'}};

// Frees a prepared statement however the call ends.
struct Ifade
{
    MYSQL_STMT* st;
    // Closing in the destructor covers every early return of araBir and bildirBir after the
    // statement is made.
    ~Ifade()
    {
        if (st) mysql_stmt_close(st);
    }
};

// The bind points at veri's bytes and, through b.length, at boy, so both must outlive the execute
// call; callers keep them as locals for that reason.
MYSQL_BIND metinBagi(QByteArray& veri, unsigned long& boy)
{
    MYSQL_BIND b;
    std::memset(&b, 0, sizeof b);
    boy = static_cast<unsigned long>(veri.size());
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = veri.data();
    b.buffer_length = boy;
    b.length = &boy;
    return b;
}

} // namespace

QString WebAyarlari::sifreDosyasi()
{
    return IniFile::pathInIniDir(QStringLiteral("WebSorgu.sifre"));
}

WebAyarlari WebAyarlari::oku()
{
    WebAyarlari a;
    // Missing keys fall back to port 3306 and database "stoklar"; an absent or unreadable password
    // file leaves sifre empty.
    const IniFile ini = IniFile::fromIniDir(QStringLiteral("Ayarlar.ini"));
    a.sunucu = ini.readString(kBolum, QStringLiteral("SUNUCU"));
    a.port = ini.readInteger(kBolum, QStringLiteral("PORT"), 3306);
    a.kullanici = ini.readString(kBolum, QStringLiteral("KULLANICI"));
    a.veritabani = ini.readString(kBolum, QStringLiteral("VERITABANI"), QStringLiteral("stoklar"));
    QFile f(sifreDosyasi());
    if (f.open(QIODevice::ReadOnly)) a.sifre = QString::fromUtf8(f.readAll());
    return a;
}

bool WebAyarlari::yaz(bool sifreyiSil, QString* hata) const
{
    IniFile ini = IniFile::fromIniDir(QStringLiteral("Ayarlar.ini"));
    ini.writeString(kBolum, QStringLiteral("SUNUCU"), sunucu.trimmed());
    ini.writeInteger(kBolum, QStringLiteral("PORT"), port);
    ini.writeString(kBolum, QStringLiteral("KULLANICI"), kullanici);
    ini.writeString(kBolum, QStringLiteral("VERITABANI"), veritabani);
    // The password file is touched only after Ayarlar.ini has saved, so a failed save changes
    // neither file.
    if (!ini.save()) {
        if (hata) *hata = ini.errorString();
        return false;
    }
    const QString yol = sifreDosyasi();
    if (sifreyiSil) {
        // Returns true whatever the removal did.
        QFile::remove(yol);
        return true;
    }
    if (sifre.isEmpty()) return true;
    return sifreyiYaz(hata);
}

bool WebAyarlari::sifreyiYaz(QString* hata) const
{
    const QString yol = sifreDosyasi();
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // Made anew with owner-only rights before anything is written into it.
    QFile::remove(yol);
    QFile f(yol);
    // NewOnly makes the open fail if a file appeared after the removal, so no earlier file, with
    // its rights, is written through.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(sifre.toUtf8()) < 0) {
        if (hata) *hata = f.errorString();
        return false;
    }
    return true;
}

bool WebAyarlari::degisenleriYaz(const WebAyarlari& onceki, QString* hata) const
{
    IniFile ini = IniFile::fromIniDir(QStringLiteral("Ayarlar.ini"));
    bool iniDegisti = false;
    // Each key is written only when its new text differs, and any write marks the ini as needing a
    // save.
    const auto yazMetin = [&](const QString& anahtar, const QString& yeni, const QString& eski) {
        if (yeni == eski) return;
        ini.writeString(kBolum, anahtar, yeni);
        iniDegisti = true;
    };
    yazMetin(QStringLiteral("SUNUCU"), sunucu.trimmed(), onceki.sunucu.trimmed());
    if (port != onceki.port) {
        ini.writeInteger(kBolum, QStringLiteral("PORT"), port);
        iniDegisti = true;
    }
    yazMetin(QStringLiteral("KULLANICI"), kullanici, onceki.kullanici);
    yazMetin(QStringLiteral("VERITABANI"), veritabani, onceki.veritabani);
    if (iniDegisti && !ini.save()) {
        if (hata) *hata = ini.errorString();
        return false;
    }
    // An empty password means keep the stored one, so this path never clears the password file.
    if (sifre.isEmpty() || sifre == onceki.sifre) return true;
    WebAyarlari yalnizSifre = onceki;
    yalnizSifre.sifre = sifre;
    return yalnizSifre.sifreyiYaz(hata);
}

WebSorgu::WebSorgu(WebAyarlari ayarlar) : m_ayarlar(std::move(ayarlar)) {}

WebSorgu::~WebSorgu()
{
    kapat();
}

void WebSorgu::setAyarlar(const WebAyarlari& ayarlar)
{
    // The old connection is closed first so the next call connects with the new settings; baglan
    // on its own would keep reusing the open one.
    kapat();
    m_ayarlar = ayarlar;
}

void WebSorgu::kapat()
{
    if (m_db) mysql_close(m_db);
    m_db = nullptr;
}

QByteArray WebSorgu::latin5(const QString& metin)
{
    QByteArray out;
    out.reserve(metin.size());
    // Worked cases: a letter from the table becomes its table byte. A code below 0x100 that is not
    // one of the table's bytes passes unchanged. A code equal to a table byte but not that byte's
    // letter becomes '?', and so does anything at or above 0x100.
    for (QChar c : metin) {
        const char16_t u = c.unicode();
        char b = '?';
        bool bulundu = false;
        for (const Fark& f : kFarklar)
            if (f.harf == u) {
                b = static_cast<char>(f.bayt);
                bulundu = true;
            }
        if (!bulundu && u < 0x100) {
            bool farkYeri = false;
            for (const Fark& f : kFarklar)
                farkYeri = farkYeri || f.bayt == u;
            if (!farkYeri) b = static_cast<char>(u);
        }
        out += b;
    }
    return out;
}

QString WebSorgu::latin5ten(const QByteArray& bayt)
{
    QString out;
    out.reserve(bayt.size());
    for (char ch : bayt) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t u = b;
        for (const Fark& f : kFarklar)
            if (f.bayt == b) u = f.harf;
        out += QChar(u);
    }
    return out;
}

namespace {

bool baglantiHatasi(unsigned e)
{
    // Only these client errors count as a lost link and lead to a reconnect; a query error such as
    // a missing table is reported without a retry.
    return e == CR_SERVER_GONE_ERROR || e == CR_SERVER_LOST || e == CR_CONNECTION_ERROR ||
           e == CR_CONN_HOST_ERROR || e == CR_SERVER_LOST_EXTENDED;
}

// The server's own (English) texts stay out of the user's sight.
const QString kSorguHatasi = QStringLiteral("İnternet üzerindeki veritabanında ürün sorgulanamadı..");
const QString kBildirimHatasi = QStringLiteral("Ürün internet üzerindeki veritabanına eklenemedi..");

} // namespace


bool WebSorgu::baglan(QString* hata)
{
    // An open connection is reused as it is, whatever the settings say now.
    if (m_db) return true;
    if (!kurulu()) {
        if (hata) *hata = QStringLiteral("Sunucu adresi girilmemiş");
        return false;
    }
    MYSQL* db = mysql_init(nullptr);
    if (!db) return false;
    // Options must be set before mysql_real_connect to take effect; the time-outs keep a silent
    // server from holding the caller for long.
    const unsigned baglanti = kBaglantiSuresi, okuma = kOkumaSuresi;
    mysql_options(db, MYSQL_OPT_CONNECT_TIMEOUT, &baglanti);
    mysql_options(db, MYSQL_OPT_READ_TIMEOUT, &okuma);
    mysql_options(db, MYSQL_OPT_WRITE_TIMEOUT, &okuma);
    // latin5 on the link matches the bytes that latin5() produces and latin5ten reads.
    mysql_options(db, MYSQL_SET_CHARSET_NAME, "latin5");
    mysql_options(db, MYSQL_OPT_COMPRESS, nullptr);
    const QByteArray sunucu = m_ayarlar.sunucu.trimmed().toUtf8();
    const QByteArray kullanici = m_ayarlar.kullanici.toUtf8();
    const QByteArray sifre = m_ayarlar.sifre.toUtf8();
    const QByteArray vt = m_ayarlar.veritabani.toUtf8();
    if (!mysql_real_connect(db, sunucu.constData(), kullanici.constData(), sifre.constData(), vt.constData(),
                            static_cast<unsigned>(m_ayarlar.port), nullptr, 0)) {
        if (hata) *hata = QString::fromUtf8(mysql_error(db));
        mysql_close(db);
        return false;
    }
    m_db = db;
    return true;
}

WebSorgu::Arama WebSorgu::ara(const QString& barkod)
{
    const bool eski = m_db != nullptr;
    bool koptu = false;
    Arama a = araBir(barkod, koptu);
    // Retried only when the connection existed before the call, so a fresh connection that fails
    // is not tried twice. Example: a kept link the server dropped fails, hata closes it, and the
    // second try connects anew.
    if (koptu && eski) a = araBir(barkod, koptu);
    if (koptu) {
        // Still lost after the retry: the caller gets baglanamadi and no message instead of
        // kSorguHatasi.
        a.baglanamadi = true;
        a.hata.clear();
    }
    return a;
}

WebSorgu::Arama WebSorgu::araBir(const QString& barkod, bool& koptu)
{
    Arama a;
    koptu = false;
    if (!baglan()) {
        koptu = true;
        return a;
    }
    // Every failure gives kSorguHatasi, and a connection error also closes m_db so the next baglan
    // starts over.
    const auto hata = [&](unsigned e) {
        koptu = baglantiHatasi(e);
        a.hata = kSorguHatasi;
        if (koptu) kapat();
        return a;
    };
    Ifade st{mysql_stmt_init(m_db)};
    if (!st.st) return hata(mysql_errno(m_db));
    const QByteArray sql("SELECT stokadi FROM stok WHERE barkod = ?");
    if (mysql_stmt_prepare(st.st, sql.constData(), static_cast<unsigned long>(sql.size())))
        return hata(mysql_stmt_errno(st.st));
    QByteArray b = latin5(barkod);
    unsigned long boy = 0;
    MYSQL_BIND p = metinBagi(b, boy);
    if (mysql_stmt_bind_param(st.st, &p) || mysql_stmt_execute(st.st)) return hata(mysql_stmt_errno(st.st));
    // Names longer than 512 bytes come back cut at 512. On truncation adBoyu holds the full
    // length, which is why the min below is needed.
    std::vector<char> ad(512);
    unsigned long adBoyu = 0;
    my_bool bos = 0;
    MYSQL_BIND r;
    std::memset(&r, 0, sizeof r);
    r.buffer_type = MYSQL_TYPE_STRING;
    r.buffer = ad.data();
    r.buffer_length = static_cast<unsigned long>(ad.size());
    r.length = &adBoyu;
    r.is_null = &bos;
    if (mysql_stmt_bind_result(st.st, &r)) return hata(mysql_stmt_errno(st.st));
    const int f = mysql_stmt_fetch(st.st);
    // MYSQL_DATA_TRUNCATED still counts as found. MYSQL_NO_DATA leaves bulundu false with no
    // message, and a NULL name counts as found with an empty ad.
    if (f == 0 || f == MYSQL_DATA_TRUNCATED) {
        a.bulundu = true;
        if (!bos)
            a.ad = latin5ten(
                QByteArray(ad.data(), static_cast<int>(std::min<unsigned long>(adBoyu, ad.size()))));
    } else if (f == 1) {
        return hata(mysql_stmt_errno(st.st));
    }
    return a;
}

QString WebSorgu::bildir(const QString& barkod, const QString& ad)
{
    const bool eski = m_db != nullptr;
    bool koptu = false;
    QString h = bildirBir(barkod, ad, koptu);
    // The same single retry as ara, and again only for a connection that existed before the call.
    if (koptu && eski) h = bildirBir(barkod, ad, koptu);
    // A server that cannot be reached: the report is dropped silently.
    return koptu ? QString() : h;
}

QString WebSorgu::bildirBir(const QString& barkod, const QString& ad, bool& koptu)
{
    koptu = false;
    if (!baglan()) {
        koptu = true;
        return {};
    }
    // Unlike in araBir, the message comes back even on a lost link; bildir drops it in that case.
    const auto hata = [&](unsigned e) {
        koptu = baglantiHatasi(e);
        if (koptu) kapat();
        return kBildirimHatasi;
    };
    Ifade st{mysql_stmt_init(m_db)};
    if (!st.st) return hata(mysql_errno(m_db));
    const QByteArray sql("INSERT INTO stok (id, barkod, stokadi) VALUES (?, ?, ?)");
    if (mysql_stmt_prepare(st.st, sql.constData(), static_cast<unsigned long>(sql.size())))
        return hata(mysql_stmt_errno(st.st));
    QByteArray b = latin5(barkod), n = latin5(ad);
    unsigned long bb = 0, nb = 0;
    MYSQL_BIND p[3];
    std::memset(p, 0, sizeof p);
    // The id parameter is sent as NULL, so the row's id is left to the server's table.
    p[0].buffer_type = MYSQL_TYPE_NULL;
    p[1] = metinBagi(b, bb);
    p[2] = metinBagi(n, nb);
    if (mysql_stmt_bind_param(st.st, p) || mysql_stmt_execute(st.st)) return hata(mysql_stmt_errno(st.st));
    return {};
}
