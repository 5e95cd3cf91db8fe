#pragma once

#include <QByteArray>
#include <QString>

struct st_mysql;

// Where the online product database is and who signs in to it. Server,
// port, user and database are kept in IniFile/Ayarlar.ini, section
// "WEB SORGU"; the password is kept apart in IniFile/WebSorgu.sifre, a file
// only its owner may read or write (mode 0600), and is never shown or logged.
struct WebAyarlari
{
    QString sunucu;
    int port = 3306;
    QString kullanici;
    QString sifre;
    QString veritabani = QStringLiteral("stoklar");

    bool kurulu() const { return !sunucu.trimmed().isEmpty(); }

    static WebAyarlari oku();
    // Writes the settings; an empty password leaves the stored one as it is
    // unless sifreyiSil. False (with the reason) when a file cannot be written.
    bool yaz(bool sifreyiSil, QString* hata) const;
    // Writes only what differs from `onceki` (the settings as read): each
    // changed key, and the password when one is given and it is new.
    // Nothing is written when nothing changed. False with the reason when a
    // file cannot be written.
    bool degisenleriYaz(const WebAyarlari& onceki, QString* hata) const;
    static QString sifreDosyasi();

private:
    // Writes the password file anew, owner-only.
    bool sifreyiYaz(QString* hata) const;
};

// The online product-name lookup over a MySQL-speaking server: the name of
// a barcode, and the report of a product the server does not hold yet. The
// connection uses character set latin5 (ISO 8859-9), protocol compression,
// prepared statements with parameters only, and time-outs of a few seconds,
// so that an unreachable or silent server never holds the card for long.
// Once made, the connection stays open for the rest of the run.
class WebSorgu
{
public:
    // Set when a lookup that reached the server found no row for its barcode.
    static bool WebBulunamadi;

    // Seconds to wait for the server to answer a connection, and a reply.
    static constexpr unsigned kBaglantiSuresi = 3;
    static constexpr unsigned kOkumaSuresi = 5;

    explicit WebSorgu(WebAyarlari ayarlar = WebAyarlari::oku());
    ~WebSorgu();
    WebSorgu(const WebSorgu&) = delete;
    WebSorgu& operator=(const WebSorgu&) = delete;

    bool kurulu() const { return m_ayarlar.kurulu(); }
    void setAyarlar(const WebAyarlari& ayarlar);
    bool bagli() const { return m_db != nullptr; }
    // Connects when not connected; false with the reason when it fails.
    bool baglan(QString* hata = nullptr);
    void kapat();

    struct Arama
    {
        bool bulundu = false;
        QString ad;
        bool baglanamadi = false; // the server could not be reached
        QString hata;             // a Turkish message, empty when the query ran
    };
    // The name of the first row of `stok` whose barkod is the given one. A
    // kept connection the server has dropped meanwhile (its idle time-out,
    // a restart) is made again once, silently.
    Arama ara(const QString& barkod);
    // Appends the product (id left empty). A connection failure is silent
    // (empty result); any other failure returns a Turkish message. A dropped
    // connection is made again once, as for ara.
    QString bildir(const QString& barkod, const QString& ad);

    // Text to and from latin5 (ISO 8859-9); a character latin5 lacks becomes "?".
    static QByteArray latin5(const QString& metin);
    static QString latin5ten(const QByteArray& bayt);

private:
    // One try of each; `koptu` tells that the connection was lost on the way.
    Arama araBir(const QString& barkod, bool& koptu);
    QString bildirBir(const QString& barkod, const QString& ad, bool& koptu);

    WebAyarlari m_ayarlar;
    st_mysql* m_db = nullptr;
};
