#pragma once

#include "TestHome.h"
#include "data/DmUnit.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

// A program folder with a fresh database holding a handful of products and
// customers, the data module opened on it and the rights of a cashier.
class SatisTestOrtami
{
public:
    TestHome home;
    TDM dm;
    Yetki yetki{dm};

    SatisTestOrtami()
    {
        home.createDatabase();
        dm.openDatabase(home.params());
        urun(QStringLiteral("8690000000011"), QStringLiteral("SÜT 1 L"), 20, 25, 8);
        urun(QStringLiteral("8690000000028"), QStringLiteral("EKMEK"), 8, 10, 1);
        urun(QStringLiteral("8690000000035"), QStringLiteral("DETERJAN"), 100, 118, 18);
        urun(QStringLiteral("8690000000042"), QStringLiteral("BEDAVA POŞET"), 0, 0, 8);
        urun(QStringLiteral("8690000000059"), QStringLiteral("ON YÜZDE"), 40, 50, 10);
        urun(QStringLiteral("8690000000066"), QStringLiteral("ÇAY"), 10, 12.5, 8);
        urun(QStringLiteral("2700001000000"), QStringLiteral("DOMATES KG"), 15, 30, 1);
        urun(QStringLiteral("2900002000000"), QStringLiteral("YUMURTA ADET"), 2, 3, 8);
        urun(QStringLiteral("2700003000000"), QStringLiteral("PEYNİR KG"), 100, 200, 8, QStringLiteral("E"));
        // Its key matches, but no product is stored as key + "000000".
        urun(QStringLiteral("2711111999999"), QStringLiteral("YANLIŞ KAYITLI"), 1, 2, 8);
        urun(QStringLiteral("1234567890123456"), QStringLiteral("ON ALTI HANELİ ÜRÜN"), 1, 1, 8);
        cari(QStringLiteral("C001"), QStringLiteral("ALİ VELİ"));
        cari(QStringLiteral("D'ARCY"), QStringLiteral("TIRNAKLI MÜŞTERİ"));
        cari(QStringLiteral("1234567890123456"), QStringLiteral("UZUN KODLU MÜŞTERİ"));
        yoneticiKasiyer = kasiyer(QStringLiteral("E"), QStringLiteral("H"));
        yetkisizKasiyer = kasiyer(QStringLiteral("H"), QStringLiteral("H"));
        yetki.yukle(yoneticiKasiyer);
    }

    qint64 urun(const QString& barkod, const QString& ad, double alis, double satis, int kdv,
                const QString& veriAlma = QStringLiteral("H"))
    {
        // Barcodes are unique: a test that makes its product again (each row
        // of its data) gets the one it made before, with these values.
        const db::ResultSet var =
            dm.connection().query(QStringLiteral("SELECT STOK_ID FROM STOK WHERE BARKOD=?"), {barkod});
        if (!var.isEmpty()) {
            const qint64 id = var.rows[0][0].toLongLong();
            dm.connection().execute(QStringLiteral("UPDATE STOK SET STOK_ADI=?, ALIS_FIYATI=?, SATIS_FIYATI=?, "
                                                   "KDV=?, VERI_ALMA=? WHERE STOK_ID=?"),
                                    {ad, alis, satis, kdv, veriAlma, id});
            return id;
        }
        const qint64 id = dm.connection().nextValue(QStringLiteral("GEN_STOK_ID"));
        dm.connection().execute(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, "
                                               "SATIS_FIYATI, KDV, BIRIM, MEVCUT, VERI_ALMA) "
                                               "VALUES (?, ?, ?, ?, ?, ?, 'ADET', 0, ?)"),
                                {id, barkod, ad, alis, satis, kdv, veriAlma});
        return id;
    }

    qint64 cari(const QString& kod, const QString& ad)
    {
        const qint64 id = dm.connection().nextValue(QStringLiteral("GEN_CARI_ID"));
        dm.connection().execute(
            QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI) VALUES (?, ?, ?)"),
            {id, kod, ad});
        return id;
    }

    void fiyatDegistir(const QString& barkod, double alis, double satis)
    {
        dm.connection().execute(
            QStringLiteral("UPDATE STOK SET ALIS_FIYATI=?, SATIS_FIYATI=? WHERE BARKOD=?"),
            {alis, satis, barkod});
    }

    // A cashier with the given YONETICI and SATIS_FIYAT_DEGISTIR flags.
    QString kasiyer(const QString& yonetici, const QString& fiyatHakki)
    {
        const qint64 id = dm.connection().nextValue(QStringLiteral("GEN_KASIYER_ID"));
        dm.connection().execute(QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, YONETICI, "
                                               "SATIS_FIYAT_DEGISTIR) VALUES (?, ?, ?, ?)"),
                                {id, QStringLiteral("KASİYER %1").arg(id), yonetici, fiyatHakki});
        return QString::number(id);
    }

    QString yoneticiKasiyer;
    QString yetkisizKasiyer;
};

// Runs `islem` on the first modal dialog that opens within `sureMs`; tells
// afterwards whether one opened. A dialog that was not expected is closed so
// that the test goes on and fails instead of waiting.
class ModalIzleyici
{
public:
    using Islem = std::function<void(QDialog*)>;

    explicit ModalIzleyici(Islem islem = {}, int sureMs = 5000) : m_islem(std::move(islem))
    {
        m_sure.start();
        m_zamanlayici.setInterval(10);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this, sureMs] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dlg && !m_isleniyor) {
                m_isleniyor = true;
                m_acildi = true;
                m_zamanlayici.stop();
                if (m_islem)
                    m_islem(dlg);
                else
                    dlg->reject();
                return;
            }
            if (m_sure.elapsed() > sureMs) m_zamanlayici.stop();
        });
        m_zamanlayici.start();
    }
    bool acildi() const { return m_acildi; }

private:
    Islem m_islem;
    QTimer m_zamanlayici;
    QElapsedTimer m_sure;
    bool m_acildi = false;
    bool m_isleniyor = false;
};

// A key released anywhere in the sales window, as the main window hands it on.
inline QKeyEvent tusBirak(int key, bool tekrar = false)
{
    return QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(), tekrar);
}
