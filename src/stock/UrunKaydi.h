#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace db {
class Connection;
class Transaction;
class RowWriter;
} // namespace db

// One product row of STOK being created or changed on the product card,
// without widgets: the values as loaded, the values as edited, the barcode
// makers, the duplicate-barcode test and the save. A save goes through the
// one writer of rows (db::RowWriter): only the columns that were changed are
// written; the stock on hand (MEVCUT) is kept by the database from the stock
// movements and is never written, so a card open on one till while another
// till sells the product keeps the sale.
class UrunKaydi
{
public:
    enum class Durum { Yok, Yeni, Duzelt };

    struct Sonuc
    {
        enum class Tur { Tamam, BarkodBos, AdBos, BarkodKullanilmis, Silinmis };
        Tur tur = Tur::Tamam;
        QString mesaj; // the text to show, empty for Tamam
        bool tamam() const { return tur == Tur::Tamam; }
    };

    explicit UrunKaydi(db::Connection& connection);

    // A new product: the key is drawn from its generator now, stock is 0.
    qint64 yeni();
    // Loads a stored product for change; false when it is not there.
    bool duzelt(qint64 stokId);
    Durum durum() const { return m_durum; }
    qint64 stokId() const { return m_stokId; }

    QVariant deger(const QString& kolon) const { return m_degerler.value(kolon); }
    QString metin(const QString& kolon) const { return m_degerler.value(kolon).toString(); }
    void setDeger(const QString& kolon, const QVariant& deger);
    // Columns whose value differs from the one loaded.
    QStringList degisenler() const;

    // Set when one of the barcode makers wrote the barcode.
    bool barkodUretildi() const { return m_barkodUretildi; }

    // Weighed-barcode creation for prefix "27", "28" or "29": one more than
    // the highest number used with that prefix, as barcode and PLU number.
    // Nothing is changed when the highest barcode does not carry a number
    // in characters 3 to 7; the message says so.
    std::optional<QString> tartiliBarkodOlustur(const QString& onEk);
    // Own-barcode creation: "869", nine digits 0-8 and the EAN-13 check
    // digit, drawn again while another product holds the code. `rakam`
    // gives one digit 0-8 per call (random by default).
    QString otoBarkod(const std::function<int()>& rakam = {});

    // The name of another product that holds this barcode, if any.
    std::optional<QString> barkoduKullanan(const QString& barkod) const;
    // The warning for a barcode held by the product `ad`.
    static QString kullanilmisMesaji(const QString& ad);
    static QString kullanilmisBasligi() { return QStringLiteral(".::UYARI::."); }

    // Checks and writes the row. A new product is inserted, a changed one
    // updated in the changed columns only.
    Sonuc kaydet();

    // Whether a product has any stock movement (sale, purchase, count).
    static bool hareketiVar(db::Connection& connection, qint64 stokId);
    // Deletes a product that has no movement, in one statement, so that a
    // movement written meanwhile by another till keeps it. False when it
    // was kept (or was already gone).
    static bool sil(db::Connection& connection, qint64 stokId);

    // The editable columns of the card.
    static const QStringList& kartKolonlari();

private:
    // The insert or the update of kaydet(), inside its transaction.
    void kaydetIcinde(db::Transaction& tx, Sonuc& s);
    db::RowWriter yazici() const;
    // The card's columns of a row.
    static QVariantMap kartDegerleri(const QVariantMap& degerler);

    db::Connection& m_conn;
    Durum m_durum = Durum::Yok;
    qint64 m_stokId = -1;
    QVariantMap m_ilk;
    QVariantMap m_degerler;
    bool m_barkodUretildi = false;
};
