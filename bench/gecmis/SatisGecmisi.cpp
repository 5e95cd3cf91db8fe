/*
 * Builds a Firebird database filled with a synthetic sales history for benchmarks, or reuses one
 * already on disk. hazirla derives the file name from the Olcu measures. If no such file exists,
 * uret creates the schema, turns forced writes off and seeds products and accounts. It then runs
 * one thread per till, and kasaGunu records each till-day's baskets, deliveries and hand-entered
 * account movements. Every random choice comes from a generator seeded by day and till. The
 * finished file's row counts are returned in a Bilgi.
 */
#include "SatisGecmisi.h"

#include "checkout/SatisKaydi.h"
#include "data/DatabaseSetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

namespace SatisGecmisi {

namespace {

// Synchronous page writes off while the history is made (each of the
// quarter million postings would otherwise wait for the disk), on again at
// the end. No other attachment may be open at the time.
void setForcedWrites(const db::ConnectParams& params, bool on)
{
    Firebird::IMaster* master = db::Connection::master();
    Firebird::IStatus* status = master->getStatus();
    Firebird::ThrowStatusWrapper st(status);
    Firebird::IXpbBuilder* dpb = nullptr;
    Firebird::IProvider* provider = nullptr;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        // The flag travels in the attach parameter block, so a single attach and detach applies
        // it.
        dpb->insertInt(&st, isc_dpb_force_write, on ? 1 : 0);
        provider = master->getDispatcher();
        Firebird::IAttachment* att = provider->attachDatabase(&st, params.database.toUtf8().constData(),
                                                              dpb->getBufferLength(&st), dpb->getBuffer(&st));
        att->detach(&st);
    } catch (const Firebird::FbException& e) {
        QString text;
        try {
            db::throwStatus(e.getStatus());
        } catch (const db::DbError& err) {
            text = err.text();
        }
        if (dpb) dpb->dispose();
        if (provider) provider->release();
        status->dispose();
        throw db::DbError(text);
    }
    if (dpb) dpb->dispose();
    if (provider) provider->release();
    status->dispose();
}

double satisFiyati(int id)
{
    // Deterministic sale price from 1.00 to 499.99: id 1 gives 1 + 7919/100 = 80.19.
    return 1.0 + double((qint64(id) * 7919) % 49900) / 100.0;
}

double alisFiyati(int id)
{
    // 78% of the sale price rounded to cents: 80.19 × 78 = 6254.82, rounded to 6255, gives 62.55.
    return std::round(satisFiyati(id) * 78.0) / 100.0;
}

QString urunAdi(int id)
{
    // Zero-padded to six digits: id 42 gives "ÜRÜN 000042".
    return QStringLiteral("ÜRÜN %1").arg(id, 6, 10, QLatin1Char('0'));
}

qint64 say(db::Connection& c, const char* tablo)
{
    return c.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tablo)))
        .rows.value(0)
        .value(0)
        .toLongLong();
}

// One till's day: its share of the day's sales, collections and payments.
void kasaGunu(db::Connection& c, SatisKaydi& kayit, const Olcu& o, int kasa, int gun)
{
    // The seed mixes the base seed with day and till, so each till-day draws its own reproducible
    // stream.
    std::mt19937 rng(o.tohum + quint32(gun) * 131u + quint32(kasa) * 7u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const QDate tarih = o.ilkGun.addDays(gun);
    // Baskets are added until this target is reached, so a till can overshoot it by up to six
    // lines.
    const int hedef = o.gunlukSatir / o.kasaSayisi;
    // Raising u to 2.5 favours low ids: u=0.5 gives about 0.18, so an id near 18% of the
    // catalogue.
    auto urun = [&] { return 1 + int(double(o.urunSayisi - 1) * std::pow(u(rng), 2.5)); };
    auto cari = [&] { return qint64(1 + int(u(rng) * o.cariSayisi) % o.cariSayisi); };

    int satirlar = 0;
    while (satirlar < hedef) {
        SatisKaydi::Satis s;
        s.tarih = tarih;
        // One to seven lines per basket; about 4% of baskets get 10% off every line.
        const int n = 1 + int(u(rng) * 7);
        const bool indirim = u(rng) < 0.04;
        for (int i = 0; i < n; ++i) {
            const int id = urun();
            SaleBasket::Line l;
            l.STOK_ID = id;
            l.URUN_ADI = urunAdi(id);
            l.BARKOD = QString::number(8690000000000LL + id);
            const double r = u(rng);
            // Every twentieth product is weighed (seeded with unit KG), 0.1 to 2.5 rounded to
            // three decimals; others take 1 (80%), 2 (15%) or 3 to 6.
            if (id % 20 == 0)
                l.MIKTAR = std::round((0.1 + u(rng) * 2.4) * 1000.0) / 1000.0; // weighed
            else
                l.MIKTAR = r < 0.8 ? 1 : r < 0.95 ? 2 : 3 + int(u(rng) * 4);
            l.FIYAT = satisFiyati(id);
            if (indirim) l.FIYAT = std::round(l.FIYAT * 90.0) / 100.0;
            l.ALIS_FIYAT = alisFiyati(id);
            // Same VAT rule by id modulo 3 as the STOK seeding.
            l.KDV = id % 3 == 0 ? 1 : id % 3 == 1 ? 8 : 18;
            l.TUTAR = l.MIKTAR * l.FIYAT;
            s.satirlar << l;
            s.genelToplam += l.TUTAR;
        }
        satirlar += n;
        const double t = u(rng);
        // Payment split: 60% Nakit, 25% KrediKarti, 9% Veresiye, 6% Parca; only the last two carry
        // an account.
        if (t < 0.60) {
            s.tur = SatisKaydi::Tur::Nakit;
        } else if (t < 0.85) {
            s.tur = SatisKaydi::Tur::KrediKarti;
        } else {
            s.cariId = cari();
            s.cariKodu = QStringLiteral("C%1").arg(s.cariId);
            s.cariAdi = QStringLiteral("MÜŞTERİ %1").arg(s.cariId);
            if (t < 0.94) {
                s.tur = SatisKaydi::Tur::Veresiye;
            } else {
                s.tur = SatisKaydi::Tur::Parca;
                // A total of 123.45 gives nakit 49 and kart 37.
                s.nakit = std::floor(s.genelToplam * 0.4);
                s.kart = std::floor(s.genelToplam * 0.3);
            }
        }
        kayit.kaydet(s);
    }

    // Goods received: a few deliveries a day at the first till.
    if (kasa == 0) {
        for (int k = 0; k < 3; ++k) {
            SatisKaydi::Satis s;
            s.tur = SatisKaydi::Tur::Alis;
            s.tarih = tarih;
            s.cariId = cari();
            s.cariKodu = QStringLiteral("C%1").arg(s.cariId);
            s.cariAdi = QStringLiteral("TEDARİKÇİ %1").arg(s.cariId);
            for (int i = 0; i < 20; ++i) {
                const int id = urun();
                SaleBasket::Line l;
                l.STOK_ID = id;
                l.URUN_ADI = urunAdi(id);
                l.BARKOD = QString::number(8690000000000LL + id);
                l.MIKTAR = 12;
                l.FIYAT = alisFiyati(id);
                l.ALIS_FIYAT = l.FIYAT;
                l.KDV = 8;
                l.TUTAR = l.MIKTAR * l.FIYAT;
                s.satirlar << l;
                s.genelToplam += l.TUTAR;
            }
            kayit.kaydet(s);
        }
    }

    // Collections and payments entered by hand, as the account screens store them.
    const int elle = std::max(1, o.gunlukSatir / 150 / o.kasaSayisi);
    c.write([&](db::Transaction& tx) {
        auto st = c.prepare(QStringLiteral(
            "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, TURU) "
            "VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < elle; ++i) {
            // Amounts run from 0.00 to 500.00; 75% are ALACAK collections, the rest BORÇ payments,
            // with TURU "N" in 70% of cases, otherwise "K".
            const double tutar = std::round(u(rng) * 50000.0) / 100.0;
            const QString turu = u(rng) < 0.7 ? QStringLiteral("N") : QStringLiteral("K");
            if (u(rng) < 0.75)
                st->execute(tx, {cari(), QStringLiteral("ALACAK"), QStringLiteral("TAHSİLAT"), 0, tutar,
                                 tarih, turu});
            else
                st->execute(tx,
                            {cari(), QStringLiteral("BORÇ"), QStringLiteral("ÖDEME"), tutar, 0, tarih, turu});
        }
    });
}

void uret(const db::ConnectParams& params, const Olcu& o, const Ilerleme& ilerleme)
{
    DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
    // Forced writes go off before any connection is opened, as setForcedWrites requires.
    setForcedWrites(params, false);
    {
        db::Connection c;
        c.open(params);
        // Products and accounts are seeded in one write; each product starts with 1000 in stock,
        // and its barcode is the same base plus id used by the sale lines.
        c.write([&](db::Transaction& tx) {
            auto st = c.prepare(QStringLiteral(
                "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, MEVCUT) "
                "VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, ?, ?, ?, ?, 1000)"));
            for (int id = 1; id <= o.urunSayisi; ++id)
                st->execute(tx, {QString::number(8690000000000LL + id), urunAdi(id), alisFiyati(id),
                                 satisFiyati(id),
                                 id % 3 == 0   ? 1
                                 : id % 3 == 1 ? 8
                                               : 18,
                                 id % 20 == 0 ? QStringLiteral("KG") : QStringLiteral("ADET")});
            auto cr =
                c.prepare(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, "
                                         "BAKIYE) VALUES (GEN_ID(GEN_CARI_ID, 1), ?, ?, 0, 0, 0)"));
            for (int i = 1; i <= o.cariSayisi; ++i)
                cr->execute(tx, {QStringLiteral("C%1").arg(i), QStringLiteral("MÜŞTERİ %1").arg(i)});
        });
    }

    std::atomic<int> bitenGun{0};
    std::mutex hataKilidi;
    QString hata;
    QElapsedTimer saat;
    saat.start();
    std::vector<std::thread> kasalar;
    // One thread per till, each with its own connection and SatisKaydi; a thread runs its days in
    // order while the tills run side by side.
    for (int k = 0; k < o.kasaSayisi; ++k) {
        kasalar.emplace_back([&, k] {
            try {
                db::Connection c;
                c.open(params);
                SatisKaydi kayit(c);
                for (int g = 0; g < o.gunSayisi; ++g) {
                    kasaGunu(c, kayit, o, k, g);
                    if (k == 0) {
                        bitenGun = g + 1;
                        if (ilerleme && (g + 1) % 30 == 0)
                            ilerleme(QStringLiteral("%1/%2 gün, %3 sn")
                                         .arg(g + 1)
                                         .arg(o.gunSayisi)
                                         .arg(double(saat.elapsed()) / 1000.0, 0, 'f', 0));
                    }
                }
            } catch (const db::DbError& e) {
                // A later error overwrites an earlier one; the other threads run on to the end.
                std::lock_guard<std::mutex> l(hataKilidi);
                hata = e.text();
            }
        });
    }
    // The connections are local to the threads, so all are closed once join returns, and the final
    // setForcedWrites then has the database to itself.
    for (auto& t : kasalar)
        t.join();
    if (!hata.isEmpty()) throw db::DbError(hata);
    setForcedWrites(params, true);
}

} // namespace

Olcu Olcu::olcekli(double oran)
{
    Olcu o;
    // Only product count and daily lines scale; a product count of 50000 at ratio 0.1 becomes
    // 5000, but never below 100, and daily lines never drop below four per till.
    oran = std::clamp(oran, 0.001, 1.0);
    o.urunSayisi = std::max(100, int(std::lround(o.urunSayisi * oran)));
    o.gunlukSatir = std::max(o.kasaSayisi * 4, int(std::lround(o.gunlukSatir * oran)));
    return o;
}

Olcu Olcu::ortamdan()
{
    bool ok = false;
    const double oran = qEnvironmentVariable("MELTANA_BENCH_OLCEK").toDouble(&ok);
    // A missing, unparsable or non-positive value gives the full default size.
    return ok && oran > 0 ? olcekli(oran) : Olcu();
}

QString Olcu::dosyaAdi() const
{
    // Every measure and the seed go into the name, so a cached file is reused only for identical
    // measures.
    return QStringLiteral("gecmis-u%1-c%2-g%3-s%4-k%5-%6-t%7-v1.fdb")
        .arg(urunSayisi)
        .arg(cariSayisi)
        .arg(gunSayisi)
        .arg(gunlukSatir)
        .arg(kasaSayisi)
        .arg(ilkGun.toString(QStringLiteral("yyyyMMdd")))
        .arg(tohum);
}

Bilgi hazirla(const Olcu& o, const Ilerleme& ilerleme, const QString& klasor)
{
    const QString dir = !klasor.isEmpty() ? klasor
                                          : qEnvironmentVariable("MELTANA_BENCH_GECMIS",
                                                                 QStringLiteral("/tmp/meltana-bench-gecmis"));
    QDir().mkpath(dir);
    const QString yol = dir + QLatin1Char('/') + o.dosyaAdi();
    Bilgi b;
    b.params.database = yol;
    b.ilkGun = o.ilkGun;
    b.sonGun = o.sonGun();
    // An existing file is reused as is, and uretimSaniyesi is left unset.
    if (QFileInfo::exists(yol)) {
        b.onbellekten = true;
    } else {
        // Built under a temporary name and renamed only after success, so a failed or interrupted
        // build never leaves a file under the final name that would later be taken as cached.
        const QString gecici = yol + QStringLiteral(".yapiliyor");
        QFile::remove(gecici);
        db::ConnectParams p = b.params;
        p.database = gecici;
        QElapsedTimer saat;
        saat.start();
        try {
            uret(p, o, ilerleme);
        } catch (...) {
            QFile::remove(gecici);
            throw;
        }
        b.uretimSaniyesi = double(saat.elapsed()) / 1000.0;
        if (!QFile::rename(gecici, yol))
            throw db::DbError(QStringLiteral("Geçmiş dosyası taşınamadı: ") + yol);
    }
    // Counts are read from the final file whether it was built now or reused.
    db::Connection c;
    c.open(b.params);
    b.stokHareket = say(c, "STOK_HAREKET");
    b.cariHareket = say(c, "CARI_HAREKET");
    b.satis = say(c, "SATIS");
    b.urun = say(c, "STOK");
    return b;
}

} // namespace SatisGecmisi
