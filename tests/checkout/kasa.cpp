// One till of the several-tills test: posts a number of sales against a
// shared database and prints, one per line, "SATIS <id> <number>" for each
// stored sale, "NO <number>" for the number taken at start and "TEKRAR <n>"
// for the conflicts retried. The password comes from the environment
// (MELTANA_TEST_FBPASSWORD), never from the command line.
//
//   checkout_kasa <database> <till> <sales> <product ids,...> <customer ids,...>
#include "checkout/SatisKaydi.h"
#include "data/FbConnection.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <random>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6) {
        QTextStream(stderr) << "kullanım: checkout_kasa <veritabanı> <kasa> <satış> <ürünler> <cariler>\n";
        return 2;
    }
    db::ConnectParams p;
    p.database = a[1];
    p.user = qEnvironmentVariable("MELTANA_TEST_FBUSER", QStringLiteral("SYSDBA"));
    p.password = qEnvironmentVariable("MELTANA_TEST_FBPASSWORD");
    const int kasa = a[2].toInt();
    const int adet = a[3].toInt();
    QList<qint64> urunler, cariler;
    for (const QString& s : a[4].split(QLatin1Char(',')))
        urunler << s.toLongLong();
    for (const QString& s : a[5].split(QLatin1Char(',')))
        cariler << s.toLongLong();

    QTextStream out(stdout);
    try {
        db::Connection c;
        c.open(p);
        SatisKaydi k(c);
        out << "NO " << k.satisNoAl() << '\n';
        std::mt19937 rng(unsigned(1000 + kasa));
        const SatisKaydi::Tur turler[] = {SatisKaydi::Tur::Nakit, SatisKaydi::Tur::KrediKarti,
                                          SatisKaydi::Tur::Veresiye, SatisKaydi::Tur::Parca,
                                          SatisKaydi::Tur::Alis};
        for (int i = 0; i < adet; ++i) {
            SatisKaydi::Satis s;
            s.tur = turler[rng() % 5];
            const int satirSayisi = 1 + int(rng() % 5);
            for (int j = 0; j < satirSayisi; ++j) {
                SaleBasket::Line l;
                l.STOK_ID = qint32(urunler[int(rng() % urunler.size())]);
                l.URUN_ADI = QStringLiteral("ÜRÜN %1").arg(l.STOK_ID);
                l.BARKOD = QString::number(l.STOK_ID);
                l.MIKTAR = 1 + int(rng() % 3);
                l.FIYAT = 2.5 * (1 + int(rng() % 8));
                l.TUTAR = l.MIKTAR * l.FIYAT;
                l.KDV = 8;
                s.satirlar << l;
                s.genelToplam += l.TUTAR;
            }
            if (s.tur == SatisKaydi::Tur::Nakit || s.tur == SatisKaydi::Tur::KrediKarti) {
                s.cariId = 0;
            } else {
                s.cariId = cariler[int(rng() % cariler.size())];
                s.cariKodu = QStringLiteral("C%1").arg(s.cariId);
                s.cariAdi = QStringLiteral("CARİ %1").arg(s.cariId);
            }
            if (s.tur == SatisKaydi::Tur::Parca) s.nakit = s.genelToplam / 2;
            s.aciklama = QStringLiteral("kasa %1 satış %2").arg(kasa).arg(i);
            const SatisKaydi::Sonuc r = k.kaydet(s);
            out << "SATIS " << r.satisId << ' ' << r.satisNo << '\n';
        }
        out << "TEKRAR " << c.totalRetries() << '\n';
    } catch (const db::DbError& e) {
        QTextStream(stderr) << e.text() << '\n';
        return 1;
    }
    return 0;
}
