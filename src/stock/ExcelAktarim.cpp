#include "ExcelAktarim.h"

#include "core/Money.h"
#include "core/TurkishNumber.h"
#include "core/TurkishText.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "data/RowWriter.h"
#include "sheet/SheetData.h"

#include <QDate>
#include <QElapsedTimer>
#include <cmath>

namespace {

// Rows written in one transaction: few enough that a till selling one of
// them waits only briefly for the import's lock, many enough that the
// commits do not dominate a large import.
constexpr int PartiSatiri = 100;
constexpr qint64 PartiSuresiMs = 250;

// Quantities are kept with three decimals in the database.
double ucHane(double v)
{
    return Rounding::toDecimals(v, 3);
}

// A value read from a chosen column, or why it cannot be used.
struct Deger
{
    bool secili = false; // the column is chosen
    QVariant deger;      // the value to store (NULL allowed where the column takes it)
    QString hata;
    QString kolon;
};

QString kolonAdi(int kolon)
{
    return SheetData::columnName(kolon);
}

Deger sayi(const SheetData& sheet, int satir, int kolon, const QString& ad)
{
    Deger d;
    if (kolon < 0) return d;
    d.secili = true;
    d.kolon = kolonAdi(kolon);
    const SheetCell& c = sheet.cell(satir, kolon);
    if (c.isNumber) {
        d.deger = c.number;
        return d;
    }
    const QString t = c.text.trimmed();
    if (t.isEmpty()) {
        d.hata = QStringLiteral("%1 boş").arg(ad);
        return d;
    }
    const std::optional<double> v = TurkishNumber::parse(t);
    if (!v) {
        d.hata = QStringLiteral("%1 sayı değil: \"%2\"").arg(ad, t);
        return d;
    }
    d.deger = *v;
    return d;
}

// The VAT rate: a whole number; an empty cell clears the rate.
Deger kdv(const SheetData& sheet, int satir, int kolon)
{
    Deger d;
    if (kolon < 0) return d;
    d.secili = true;
    d.kolon = kolonAdi(kolon);
    const SheetCell& c = sheet.cell(satir, kolon);
    std::optional<double> v;
    QString t = c.text.trimmed();
    if (c.isNumber) {
        v = c.number;
    } else if (t.isEmpty()) {
        d.deger = QVariant(QMetaType(QMetaType::LongLong));
        return d;
    } else {
        v = TurkishNumber::parse(t);
    }
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 2147483647.0) {
        d.hata = QStringLiteral("Kdv tam sayı değil: \"%1\"").arg(t);
        return d;
    }
    d.deger = static_cast<qlonglong>(*v);
    return d;
}

// A cell's text without control characters: a line break or tab typed
// into a cell (Alt+Enter in Excel) becomes one blank, so that a name stays
// one line on the receipt and the label; blanks at both ends go.
QString temizYazi(const QString& s)
{
    QString out;
    out.reserve(s.size());
    bool bosluk = false;
    for (const QChar c : s) {
        const bool kontrol = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                             c == QChar::ParagraphSeparator;
        if (kontrol) {
            bosluk = true;
            continue;
        }
        if (bosluk && !out.isEmpty() && !out.back().isSpace() && !c.isSpace()) out += QLatin1Char(' ');
        bosluk = false;
        out += c;
    }
    return out.trimmed();
}

// Why a text cannot be stored: characters the database's code page lacks.
QString kodSayfasiDisi(const QString& ad, const QString& disi)
{
    return QStringLiteral("%1 Türkçe kod sayfasında olmayan karakter içeriyor: \"%2\"").arg(ad, disi);
}

Deger yazi(const SheetData& sheet, int satir, int kolon, const QString& ad, int boy)
{
    Deger d;
    if (kolon < 0) return d;
    d.secili = true;
    d.kolon = kolonAdi(kolon);
    const QString t = temizYazi(sheet.text(satir, kolon));
    if (t.size() > boy) {
        d.hata = QStringLiteral("%1 %2 karakterden uzun").arg(ad).arg(boy);
        return d;
    }
    if (const QString disi = TurkishText::win1254Disi(t); !disi.isEmpty()) {
        d.hata = kodSayfasiDisi(ad, disi);
        return d;
    }
    d.deger = t;
    return d;
}

// One sheet row as the import reads it.
struct Satir
{
    int no = 0; // the sheet's row number
    QString barkod;
    Deger ad, alis, satis, kdv, birim, miktar;
};

// Widths of the STOK columns the import writes texts into, as the
// database's layout gives them.
struct Boylar
{
    int barkod, stokAdi, birim;
    explicit Boylar(db::Connection& c)
        : barkod(c.textLength(QStringLiteral("STOK"), QStringLiteral("BARKOD"))),
          stokAdi(c.textLength(QStringLiteral("STOK"), QStringLiteral("STOK_ADI"))),
          birim(c.textLength(QStringLiteral("STOK"), QStringLiteral("BIRIM")))
    {
    }
};

Satir satirOku(const SheetData& sheet, int no, const ExcelAktarim::Ayar& a, const Boylar& boy)
{
    Satir s;
    s.no = no;
    const int r = no - 1;
    s.barkod = temizYazi(sheet.text(r, a.barkod));
    s.ad = yazi(sheet, r, a.stokAdi, QStringLiteral("Stok adı"), boy.stokAdi);
    s.alis = sayi(sheet, r, a.alisFiyati, QStringLiteral("Alış fiyatı"));
    s.satis = sayi(sheet, r, a.satisFiyati, QStringLiteral("Satış fiyatı"));
    s.kdv = kdv(sheet, r, a.kdv);
    s.birim = yazi(sheet, r, a.birim, QStringLiteral("Birim"), boy.birim);
    s.miktar = sayi(sheet, r, a.miktar, QStringLiteral("Miktar"));
    return s;
}

// Thrown inside a row's work when one of the values it needs is unusable;
// the row has written nothing by then.
struct SatirHatasi
{
    ExcelAktarim::Hata hata;
};

void gerekli(const Satir& s, const Deger& d)
{
    if (d.secili && !d.hata.isEmpty()) throw SatirHatasi{{s.no, d.kolon, d.hata}};
}

struct Sayac
{
    int yeniUrun = 0, guncellenen = 0, hareket = 0, bosBarkod = 0;
    QList<ExcelAktarim::Hata> hatalar;
    void ekle(const Sayac& o)
    {
        yeniUrun += o.yeniUrun;
        guncellenen += o.guncellenen;
        hareket += o.hareket;
        bosBarkod += o.bosBarkod;
        hatalar += o.hatalar;
    }
};

class Yazici
{
public:
    Yazici(db::Connection& c, const ExcelAktarim::Ayar& a, const Boylar& boy)
        : m_conn(c), m_ayar(a), m_boy(boy), m_stok(c, QStringLiteral("STOK"), QStringLiteral("STOK_ID"))
    {
    }

    // Imports one row inside the transaction. A row that fails its checks
    // is listed and writes nothing.
    void satir(db::Transaction& tx, const Satir& s, Sayac& say)
    {
        if (s.barkod.isEmpty()) {
            ++say.bosBarkod;
            return;
        }
        try {
            if (s.barkod.size() > m_boy.barkod)
                throw SatirHatasi{{s.no, kolonAdi(m_ayar.barkod),
                                   QStringLiteral("Barkod %1 karakterden uzun").arg(m_boy.barkod)}};
            if (const QString disi = TurkishText::win1254Disi(s.barkod); !disi.isEmpty())
                throw SatirHatasi{
                    {s.no, kolonAdi(m_ayar.barkod), kodSayfasiDisi(QStringLiteral("Barkod"), disi)}};
            const db::ResultSet bul =
                m_conn
                    .prepare(QStringLiteral("SELECT FIRST 1 STOK_ID, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                                            "BIRIM FROM STOK WHERE BARKOD = ? ORDER BY STOK_ID+0"))
                    ->query(tx, {s.barkod});
            if (bul.isEmpty()) {
                yeni(tx, s, say);
            } else {
                QVariantMap okunan;
                for (int c = 0; c < bul.columns.size(); ++c)
                    okunan.insert(bul.columns[c].name, bul.rows[0][c]);
                var(tx, s, okunan, say);
            }
        } catch (const SatirHatasi& h) {
            say.hatalar.append(h.hata);
        }
    }

private:
    void yeni(db::Transaction& tx, const Satir& s, Sayac& say)
    {
        gerekli(s, s.ad);
        gerekli(s, s.alis);
        gerekli(s, s.satis);
        gerekli(s, s.kdv);
        gerekli(s, s.birim);
        gerekli(s, s.miktar);
        const QString ad = s.ad.secili ? s.ad.deger.toString() : QString();
        QVariantMap degerler{{QStringLiteral("BARKOD"), s.barkod}, {QStringLiteral("STOK_ADI"), ad}};
        auto ekle = [&](const Deger& d, const char* kolon) {
            if (d.secili) degerler.insert(QString::fromLatin1(kolon), d.deger);
        };
        ekle(s.alis, "ALIS_FIYATI");
        ekle(s.satis, "SATIS_FIYATI");
        ekle(s.kdv, "KDV");
        ekle(s.birim, "BIRIM");
        const QVector<QVariant> id = m_stok.insert(tx, degerler, QStringLiteral("GEN_STOK_ID"));
        ++say.yeniUrun;
        if (s.miktar.secili) {
            const double q = ucHane(s.miktar.deger.toDouble());
            if (q > 0) hareket(tx, id.value(0).toLongLong(), ad, s.barkod, {QStringLiteral("G"), q}, say);
        }
    }

    void var(db::Transaction& tx, const Satir& s, const QVariantMap& okunan, Sayac& say)
    {
        QVariantMap degerler;
        auto kullan = [&](const Deger& d, bool yaz, const char* kolon) {
            if (!d.secili || !yaz) return;
            gerekli(s, d);
            degerler.insert(QString::fromLatin1(kolon), d.deger);
        };
        kullan(s.ad, m_ayar.adiGuncelle, "STOK_ADI");
        kullan(s.alis, m_ayar.alisGuncelle, "ALIS_FIYATI");
        kullan(s.satis, m_ayar.satisGuncelle, "SATIS_FIYATI");
        kullan(s.kdv, true, "KDV");
        kullan(s.birim, true, "BIRIM");
        gerekli(s, s.miktar);
        ++say.guncellenen;
        const qlonglong id = okunan.value(QStringLiteral("STOK_ID")).toLongLong();
        if (!s.miktar.secili) {
            m_stok.update(tx, id, okunan, degerler);
            return;
        }
        // One statement writes the changed columns and reads the row back as
        // it now stands, holding it until the commit: the movement then brings
        // the stock exactly to the counted figure even while a till sells the
        // product (the till waits for the import's short transaction).
        const QVector<QVariant> satir =
            m_stok
                .update(tx, id, okunan, degerler,
                        {QStringLiteral("STOK_ADI"), QStringLiteral("BARKOD"), QStringLiteral("MEVCUT")})
                .readBack;
        const double mevcut = ucHane(satir.value(2).toDouble());
        const std::optional<ExcelAktarim::Hareket> h =
            ExcelAktarim::sayimHareketi(mevcut, ucHane(s.miktar.deger.toDouble()), m_ayar.miktarKurali);
        if (h) hareket(tx, id, satir.value(0).toString(), satir.value(1).toString(), *h, say);
    }

    // A count movement with the product's name and barcode as stored.
    void hareket(db::Transaction& tx, qlonglong id, const QString& ad, const QString& barkod,
                 const ExcelAktarim::Hareket& h, Sayac& say)
    {
        m_conn
            .prepare(QStringLiteral(
                "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, SAT_FIYAT, "
                "AL_FIYAT, "
                "KDV, KDV_TOPLAM, ARA_TOPLAM, GENEL_TOPLAM, SATIS_ID, ACIKLAMA, BARKOD, TARIH) "
                "VALUES (NEXT VALUE FOR GEN_STOK_HAREKET_ID, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, -1, ?, ?, ?)"))
            ->execute(
                tx, {id, ad, h.tip, h.miktar, QString::fromLatin1(ExcelAktarim::Aciklama), barkod, m_bugun});
        ++say.hareket;
    }

    db::Connection& m_conn;
    const ExcelAktarim::Ayar& m_ayar;
    const Boylar& m_boy;
    db::RowWriter m_stok;
    const QDate m_bugun = QDate::currentDate();
};

} // namespace

std::optional<ExcelAktarim::Hareket> ExcelAktarim::sayimHareketi(double mevcut, double sayim,
                                                                 MiktarKurali kural)
{
    const double m = ucHane(mevcut);
    const double q = ucHane(sayim);
    if (m == 0) return Hareket{QStringLiteral("G"), q};
    if (q <= 0) return std::nullopt;
    if (kural == MiktarKurali::Ekle) return Hareket{QStringLiteral("G"), q};
    if (q == m) return std::nullopt;
    if (m > 0) {
        if (m > q) return Hareket{QStringLiteral("C"), ucHane(m - q)};
        return Hareket{QStringLiteral("G"), ucHane(q - m)};
    }
    return Hareket{QStringLiteral("G"), ucHane(-m + q)};
}

ExcelAktarim::Sonuc ExcelAktarim::aktar(const SheetData& sheet, const Ayar& ayar,
                                        const std::function<void(int)>& ilerleme)
{
    Sonuc sonuc;
    const int ilk = std::max(1, ayar.ilkSatir);
    const int son = ayar.sonSatir;
    if (ilk > son || ayar.barkod < 0) return sonuc;
    sonuc.okunan = son - ilk + 1;
    // Rows past the sheet's end have no barcode: skipped without reading them.
    const int sonDolu = std::min(son, sheet.rowCount());
    Sayac toplam;
    const Boylar boy(m_dm.connection());
    Yazici yazici(m_dm.connection(), ayar, boy);
    int r = ilk;
    while (r <= sonDolu) {
        const int bas = r;
        int ulasilan = bas; // the row being worked on when an error came
        Sayac parti;
        try {
            m_dm.write([&](db::Transaction& tx) {
                parti = Sayac();
                QElapsedTimer sure;
                sure.start();
                int i = bas;
                for (; i <= sonDolu && i - bas < PartiSatiri && (i == bas || sure.elapsed() < PartiSuresiMs);
                     ++i) {
                    ulasilan = i;
                    yazici.satir(tx, satirOku(sheet, i, ayar, boy), parti);
                    if (ilerleme) ilerleme(i - ilk + 1);
                }
                r = i;
            });
            toplam.ekle(parti);
        } catch (const db::DbError& e) {
            if (e.isConnectionLost()) throw;
            // Something the checks did not foresee: the rows of this part are
            // written again one to a transaction, and the one the database
            // refuses is listed.
            for (int i = bas; i <= ulasilan; ++i) {
                Sayac tek;
                try {
                    m_dm.write([&](db::Transaction& tx) {
                        tek = Sayac();
                        yazici.satir(tx, satirOku(sheet, i, ayar, boy), tek);
                    });
                } catch (const db::DbError& e2) {
                    if (e2.isConnectionLost()) throw;
                    tek = Sayac();
                    tek.hatalar.append(
                        {i, QString(), QStringLiteral("Veritabanı kaydı kabul etmedi: %1").arg(e2.text())});
                }
                toplam.ekle(tek);
                if (ilerleme) ilerleme(i - ilk + 1);
            }
            r = ulasilan + 1;
        }
    }
    toplam.bosBarkod += son - std::max(sonDolu, ilk - 1);
    if (ilerleme) ilerleme(son - ilk + 1);
    sonuc.bosBarkod = toplam.bosBarkod;
    sonuc.yeniUrun = toplam.yeniUrun;
    sonuc.guncellenen = toplam.guncellenen;
    sonuc.hareket = toplam.hareket;
    sonuc.hatalar = toplam.hatalar;
    return sonuc;
}
