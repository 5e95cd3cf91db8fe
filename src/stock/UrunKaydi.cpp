/*
 * Holds one STOK row being created or edited as two maps of column values: the values as loaded
 * (m_ilk) and the values as edited (m_degerler). It writes the row through db::RowWriter. yeni()
 * or duzelt() must run first, because they set the key and the state that tartiliBarkodOlustur and
 * kaydetIcinde check. The barcode makers and setDeger change only the edited map. kaydet() checks
 * the required fields, tests the barcode against other products and inserts or updates inside one
 * write, then makes the edited values the new loaded ones. The static hareketiVar and sil work on
 * any product id, with no record loaded.
 */
#include "stock/UrunKaydi.h"

#include "core/Ean13.h"
#include "data/FbConnection.h"
#include "data/RowWriter.h"

#include <QRandomGenerator>

namespace {

// True only for a non-empty string of ASCII digits 0-9. An empty string is refused, so an empty
// slice of a short barcode is refused too.
bool rakamlar(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

UrunKaydi::UrunKaydi(db::Connection& connection) : m_conn(connection) {}

const QStringList& UrunKaydi::kartKolonlari()
{
    // The card's columns. kartDegerleri keeps only these, so MEVCUT and STOK_ID are never written
    // back on an update.
    static const QStringList k = {
        QStringLiteral("BARKOD"),       QStringLiteral("STOK_ADI"),   QStringLiteral("ALIS_FIYATI"),
        QStringLiteral("SATIS_FIYATI"), QStringLiteral("TERAZI_PLU"), QStringLiteral("YERLI"),
        QStringLiteral("BIRIM_FIYATI"), QStringLiteral("VERI_ALMA"),  QStringLiteral("BIRIM"),
        QStringLiteral("KDV"),          QStringLiteral("URETIM_YERI")};
    return k;
}

qint64 UrunKaydi::yeni()
{
    // The key is drawn as soon as the card opens. barkoduKullanan can then exclude this product by
    // STOK_ID even before it is inserted.
    m_stokId = m_conn.nextValue(QStringLiteral("GEN_STOK_ID"));
    m_durum = Durum::Yeni;
    // The loaded map stays empty for a new product, so degisenler() reports every card column that
    // holds a value.
    m_ilk.clear();
    m_degerler.clear();
    m_degerler.insert(QStringLiteral("STOK_ID"), m_stokId);
    m_degerler.insert(QStringLiteral("MEVCUT"), 0.0);
    m_barkodUretildi = false;
    return m_stokId;
}

bool UrunKaydi::duzelt(qint64 stokId)
{
    // Column names are upper-cased as keys, just as setDeger does, so a lookup matches whatever
    // case the driver returns.
    const db::ResultSet rs = m_conn.query(QStringLiteral("SELECT * FROM STOK WHERE STOK_ID = ?"), {stokId});
    if (rs.rows.isEmpty()) return false;
    m_degerler.clear();
    for (int c = 0; c < rs.columns.size(); ++c)
        m_degerler.insert(rs.columns[c].name.toUpper(), rs.rows[0][c]);
    // A copy of the loaded row. update() and degisenler() compare against it to find the changed
    // columns.
    m_ilk = m_degerler;
    m_stokId = stokId;
    m_durum = Durum::Duzelt;
    m_barkodUretildi = false;
    return true;
}

void UrunKaydi::setDeger(const QString& kolon, const QVariant& deger)
{
    m_degerler.insert(kolon.toUpper(), deger);
}

QVariantMap UrunKaydi::kartDegerleri(const QVariantMap& degerler)
{
    QVariantMap out;
    for (const QString& k : kartKolonlari())
        out.insert(k, degerler.value(k));
    return out;
}

QStringList UrunKaydi::degisenler() const
{
    // Compares only the card's columns of the edited map. MEVCUT or STOK_ID, even if present,
    // never count as changes.
    return yazici().changedColumns(m_ilk, kartDegerleri(m_degerler));
}

db::RowWriter UrunKaydi::yazici() const
{
    return db::RowWriter(m_conn, QStringLiteral("STOK"), QStringLiteral("STOK_ID"));
}

std::optional<QString> UrunKaydi::tartiliBarkodOlustur(const QString& onEk)
{
    // A record that was never started with yeni() or duzelt() is left untouched, and no message is
    // given.
    if (m_durum == Durum::Yok) return std::nullopt;
    // MAX on the barcode text gives the largest by string order. Within one prefix of fixed length
    // this matches the largest number.
    const db::ResultSet rs = m_conn.query(
        QStringLiteral("SELECT MAX(BARKOD) AS BRK FROM STOK WHERE BARKOD STARTING WITH ?"), {onEk});
    const QString brk = rs.rows.isEmpty() ? QString() : rs.rows[0][0].toString();
    qint64 n = 0;
    if (!brk.isEmpty()) {
        // Characters 3 to 7. For example, with prefix "27" and highest "2700042000000", the slice
        // "00042" gives n = 42. The new barcode is then "2700043000000" and the PLU is 43.
        const QString parca = brk.mid(2, 5);
        if (!rakamlar(parca))
            return QStringLiteral("En yüksek \"%1\" barkodu (%2) 3-7. karakterlerinde sayı taşımıyor; "
                                  "yeni barkod oluşturulamadı..")
                .arg(onEk, brk);
        n = parca.toLongLong();
    }
    // With no barcode yet under the prefix, n stays 0, so the first one gets number 1:
    // "2700001000000" for prefix "27".
    ++n;
    const QString sayi = QString::number(n);
    setDeger(QStringLiteral("BARKOD"),
             onEk + sayi.rightJustified(5, QLatin1Char('0')) + QStringLiteral("000000"));
    setDeger(QStringLiteral("TERAZI_PLU"), n);
    m_barkodUretildi = true;
    return std::nullopt;
}

QString UrunKaydi::otoBarkod(const std::function<int()>& rakam)
{
    // The default draws 0 to 8, because bounded(9) excludes 9. A test can pass its own digit
    // source instead.
    const auto cek = rakam ? rakam : [] { return static_cast<int>(QRandomGenerator::global()->bounded(9)); };
    QString kod;
    for (;;) {
        QString c = QStringLiteral("869");
        for (int i = 0; i < 9; ++i)
            c += QChar(char16_t(u'0' + cek()));
        kod = Ean13::withCheckDigit(c);
        // Draws again as long as another product holds the code. The check is done against the
        // database on every round.
        if (!barkoduKullanan(kod)) break;
    }
    setDeger(QStringLiteral("BARKOD"), kod);
    m_barkodUretildi = true;
    return kod;
}

std::optional<QString> UrunKaydi::barkoduKullanan(const QString& barkod) const
{
    // Excludes the product itself. Re-saving an unchanged barcode, or a new product's own key, is
    // therefore not a clash.
    const db::ResultSet rs =
        m_conn.query(QStringLiteral("SELECT FIRST 1 STOK_ADI FROM STOK WHERE BARKOD = ? AND STOK_ID <> ? "
                                    "ORDER BY STOK_ID+0"),
                     {barkod, m_stokId});
    if (rs.rows.isEmpty()) return std::nullopt;
    return rs.rows[0][0].toString();
}

QString UrunKaydi::kullanilmisMesaji(const QString& ad)
{
    QString a = ad;
    // Each apostrophe in the name is doubled inside the quoted name. For example, O'Neil becomes
    // O''Neil.
    a.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("Bu barkod daha önce aşağıdaki üründe kullanılmış..\r\nÜrün Adı :'") + a +
           QLatin1Char('\'');
}

void UrunKaydi::kaydetIcinde(db::Transaction& tx, Sonuc& s)
{
    if (m_durum == Durum::Yeni) {
        // Null columns are left out of the insert, so only the values that were set are written.
        QVariantMap degerler = kartDegerleri(m_degerler);
        for (auto it = degerler.begin(); it != degerler.end();)
            it = it->isNull() ? degerler.erase(it) : std::next(it);
        degerler.insert(QStringLiteral("STOK_ID"), m_stokId);
        yazici().insert(tx, degerler);
    } else if (m_durum == Durum::Duzelt) {
        // Writes only the columns that differ from m_ilk. found is false when no row with this key
        // exists any more.
        if (!yazici().update(tx, m_stokId, m_ilk, kartDegerleri(m_degerler)).found) {
            s.tur = Sonuc::Tur::Silinmis;
            s.mesaj = QStringLiteral("Bu ürün başka bir kasada silinmiş; değişiklikler kaydedilemedi..");
        }
    }
}

UrunKaydi::Sonuc UrunKaydi::kaydet()
{
    Sonuc s;
    // The required fields are checked before any database work. The first empty one decides the
    // result.
    if (metin(QStringLiteral("BARKOD")).trimmed().isEmpty()) {
        s.tur = Sonuc::Tur::BarkodBos;
        s.mesaj = QStringLiteral("BARKOD alanı boş geçilemez..");
        return s;
    }
    if (metin(QStringLiteral("STOK_ADI")).trimmed().isEmpty()) {
        s.tur = Sonuc::Tur::AdBos;
        s.mesaj = QStringLiteral("STOK ADI alanı boş geçilemez..");
        return s;
    }
    const auto kullanilmis = [&](const QString& ad) {
        s.tur = Sonuc::Tur::BarkodKullanilmis;
        s.mesaj = kullanilmisMesaji(ad);
    };
    try {
        // The check and the write run as one operation. The database keeps
        // barcodes unique (UQ_STOK_BARKOD): of two tills saving the same new
        // barcode at once, the later write waits for the earlier commit, is
        // refused and runs again, and its check then finds the other product.
        m_conn.write([&](db::Transaction& tx) {
            // The result is reset at the start of each run, because the write may run again.
            // Without this, a refusal from an earlier attempt would carry over.
            s = {};
            if (const auto ad = barkoduKullanan(metin(QStringLiteral("BARKOD")))) {
                kullanilmis(*ad);
                return;
            }
            kaydetIcinde(tx, s);
        });
    } catch (const db::DbError& e) {
        // The retries ran out while the other till's product held the code.
        if (!e.isUniqueViolation(QStringLiteral("UQ_STOK_BARKOD"))) throw;
        // Asks again for the holder's name. If the holder is gone by now, the message shows an
        // empty name.
        kullanilmis(barkoduKullanan(metin(QStringLiteral("BARKOD"))).value_or(QString()));
    }
    // On any refusal the record stays as it was. The user can correct it and save again.
    if (!s.tamam()) return s;
    // After a save the saved values become the loaded ones. A second save then writes only newer
    // changes, as an update.
    m_ilk = m_degerler;
    m_durum = Durum::Duzelt;
    return s;
}

bool UrunKaydi::hareketiVar(db::Connection& connection, qint64 stokId)
{
    return !connection.query(QStringLiteral("SELECT FIRST 1 1 FROM STOK_HAREKET WHERE STOK_ID = ?"), {stokId})
                .rows.isEmpty();
}

bool UrunKaydi::sil(db::Connection& connection, qint64 stokId)
{
    // The guard against movements runs in the same statement as the delete. RETURNING yields the
    // key only when a row was actually removed.
    const QVector<QVariant> r = connection.execute(
        QStringLiteral("DELETE FROM STOK WHERE STOK_ID = ? AND NOT EXISTS "
                       "(SELECT 1 FROM STOK_HAREKET H WHERE H.STOK_ID = ?) RETURNING STOK_ID"),
        {stokId, stokId});
    return !r.isEmpty() && !r[0].isNull();
}
