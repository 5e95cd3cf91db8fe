#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The texts of the main menu, in one place: the menu bar is built from
// menu(), the actions are registered under these texts, and the sales keys F1
// and F2 ask for their entries by them.
namespace MenuMetni {

// Top items.
inline QString stok()
{
    return QStringLiteral("STOK");
}
inline QString cari()
{
    return QStringLiteral("CARİ");
}
inline QString ayarlar()
{
    return QStringLiteral("AYARLAR");
}
inline QString raporlar()
{
    return QStringLiteral("RAPORLAR");
}
inline QString kolvex()
{
    return QStringLiteral("KOLVEX");
}
inline QString kapat()
{
    return QStringLiteral("KAPAT");
}

// Sub-items.
inline QString urunTanimlari()
{
    return QStringLiteral("Ürün Tanımları ve İşlemleri");
}
inline QString exceldenVeriAl()
{
    return QStringLiteral("Excelden Veri Al");
}
inline QString teraziyeGonder()
{
    return QStringLiteral("Teraziye Gönder");
}
inline QString cariListesi()
{
    return QStringLiteral("Cari Listesi ve Tanımları");
}
inline QString kdvTanimlari()
{
    return QStringLiteral("Kdv Tanımları");
}
inline QString birimTanimlari()
{
    return QStringLiteral("Birim Tanımları");
}
inline QString hizliSatisButonlari()
{
    return QStringLiteral("Hızlı Satış Butonları");
}
inline QString kasiyerTanimlari()
{
    return QStringLiteral("Kasiyer Tanımları");
}
inline QString sabitTanimlar()
{
    return QStringLiteral("Sabit Tanımlar");
}
inline QString bakimIslemi()
{
    return QStringLiteral("Bakım İşlemi");
}
inline QString yedekler()
{
    return QStringLiteral("Yedekler");
}
inline QString satisListesiRaporu()
{
    return QStringLiteral("Satış Listesi Raporu");
}
inline QString urunListesiRaporu()
{
    return QStringLiteral("Ürün Listesi Raporu");
}
inline QString envanterRaporu()
{
    return QStringLiteral("Envanter Raporu");
}
inline QString ciroRaporlari()
{
    return QStringLiteral("Ciro Raporları");
}
inline QString cariBakiyeRaporu()
{
    return QStringLiteral("Cari Bakiye Raporu");
}
inline QString ozetRapor()
{
    return QStringLiteral("Özet Rapor");
}
inline QString enCokSatan()
{
    return QStringLiteral("En Çok Satan Ürünler");
}
inline QString araRapor()
{
    return QStringLiteral("Ara Rapor (X)");
}
inline QString gunSonu()
{
    return QStringLiteral("Gün Sonu (Z)");
}
inline QString zRaporlari()
{
    return QStringLiteral("Z Raporları");
}
inline QString silinenSatislar()
{
    return QStringLiteral("Silinen Satışlar");
}
inline QString kolvexHakkinda()
{
    return QStringLiteral("Kolvex Hakkında");
}
inline QString webSitesi()
{
    return QStringLiteral("Web Sitesi");
}

// One top item with its sub-items in menu order; an empty text is a
// separator.
struct Ust
{
    QString metin;
    QStringList altlar;
};
inline QList<Ust> menu()
{
    return {
        {stok(), {urunTanimlari(), exceldenVeriAl(), teraziyeGonder()}},
        {cari(), {cariListesi()}},
        {ayarlar(),
         {kdvTanimlari(), birimTanimlari(), hizliSatisButonlari(), QString(), kasiyerTanimlari(),
          sabitTanimlar(), QString(), bakimIslemi(), yedekler()}},
        {raporlar(),
         {satisListesiRaporu(), urunListesiRaporu(), envanterRaporu(), ciroRaporlari(), cariBakiyeRaporu(),
          ozetRapor(), enCokSatan(), QString(), araRapor(), gunSonu(), zRaporlari(), silinenSatislar()}},
        {kolvex(), {kolvexHakkinda(), webSitesi()}},
    };
}
// The key shown beside a sub-item ("F1"), empty for most.
inline QString kisayol(const QString& alt)
{
    if (alt == urunTanimlari()) return QStringLiteral("F1");
    if (alt == cariListesi()) return QStringLiteral("F2");
    return {};
}
// The top item a sub-item belongs to; empty when it is none of the menu's.
inline QString ustu(const QString& alt)
{
    for (const Ust& u : menu())
        if (u.altlar.contains(alt)) return u.metin;
    return {};
}

} // namespace MenuMetni
