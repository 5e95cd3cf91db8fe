/*
 * Turns a cash-drawer movement into one KASA_HAREKET row. baslik and kod map the direction to the
 * dialog title and to the stored YON code, and sonucMetni turns a refusal into the message the
 * cashier sees. kaydet checks the amount and the reason before it writes anything.
 */
#include "KasaHareketi.h"

#include "data/FbConnection.h"

QString KasaHareketi::baslik(Yon yon)
{
    return yon == Yon::Giris ? QStringLiteral("Kasaya Para Girişi") : QStringLiteral("Kasadan Para Çıkışı");
}

QString KasaHareketi::kod(Yon yon)
{
    return yon == Yon::Giris ? QStringLiteral("G") : QStringLiteral("C");
}

QString KasaHareketi::sonucMetni(Sonuc s)
{
    switch (s) {
    case Sonuc::Tamam:
        return {};
    case Sonuc::TutarGecersiz:
        return QStringLiteral("Lütfen sıfırdan büyük bir tutar giriniz..");
    case Sonuc::AciklamaBos:
        return QStringLiteral("Lütfen bir açıklama giriniz..");
    }
    return {};
}

KasaHareketi::Sonuc KasaHareketi::kaydet(db::Connection& connection, Yon yon, Money tutar,
                                         const QString& aciklama, const QString& kasiyerId)
{
    // The check runs on the amount kept to the kuruş, so an amount that comes to zero at that
    // precision is refused as TutarGecersiz and never stored.
    const Money kurus = tutar.roundedToKurus();
    if (!(kurus > Money())) return Sonuc::TutarGecersiz;
    const QString metin = aciklama.trimmed().left(100);
    if (metin.isEmpty()) return Sonuc::AciklamaBos;
    bool tamam = false;
    const qint64 kasiyer = kasiyerId.toLongLong(&tamam);
    // A cashier id that is not a number binds NULL both to KASIYER_ID and to the name lookup, so
    // the row is still written, with no cashier and no cashier name.
    const QVariant kasiyerDegeri = tamam ? QVariant(kasiyer) : QVariant();
    // An empty till name from the connection parameters is bound as NULL, not as an empty string.
    const QString kasa = connection.params().kasa;
    // The row id comes from GEN_KASA_HAREKET_ID inside the statement. The same cashier value is
    // bound twice: once for the column and once for the subquery that copies the name.
    connection.write([&](db::Transaction& tx) {
        connection
            .prepare(
                QStringLiteral("INSERT INTO KASA_HAREKET (KASA_HAREKET_ID, KASA, YON, TUTAR, ACIKLAMA, "
                               "KASIYER_ID, KASIYER_ADI) "
                               "VALUES (GEN_ID(GEN_KASA_HAREKET_ID, 1), ?, ?, ?, ?, CAST(? AS INTEGER), "
                               "(SELECT KASIYER_ADI FROM KASIYER WHERE KASIYER_ID = CAST(? AS INTEGER)))"))
            ->execute(tx, {kasa.isEmpty() ? QVariant() : QVariant(kasa), kod(yon), kurus.toVariant(), metin,
                           kasiyerDegeri, kasiyerDegeri});
    });
    return Sonuc::Tamam;
}
