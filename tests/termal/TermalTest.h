#pragma once

// Helpers of the thermal printer tests: the shipped templates in the test's
// report folder, a receipt with Turkish letters everywhere, socat listeners
// standing in for printers, and the ESC/POS bytes read back as text.
#include "core/AppPaths.h"
#include "print/FisBilgisi.h"
#include "print/Pc857.h"
#include "print/PrintTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace TermalTest {

// The shipped templates in the test's own report folder.
using PrintTest::sablonlariKopyala;

inline SaleBasket::Line satir(const QString& ad, double miktar, double fiyat, int kdv)
{
    SaleBasket::Line l;
    l.BARKOD = QStringLiteral("8690000000017");
    l.URUN_ADI = ad;
    l.MIKTAR = miktar;
    l.FIYAT = fiyat;
    l.TUTAR = miktar * fiyat;
    l.ALIS_FIYAT = fiyat * 0.8;
    l.STOK_ID = 1;
    l.KDV = kdv;
    return l;
}

// Turkish letters at the start, inside and at the end of words and lines,
// every one of İ ı Ş ş Ğ ğ Ç ç Ö ö Ü ü; VAT rates 1, 10 and 20.
inline FisBilgisi turkceFis()
{
    FisBilgisi f;
    f.satirlar << satir(QStringLiteral("İĞNE İPLİK ıŞıK şğÇ"), 2, 12.5, 20)
               << satir(QStringLiteral("ÇÖREKOTU ÖĞÜTÜLMÜŞ ÜZÜM ÇEKİRDEĞİ ŞİŞE İÇİ çöü"), 1, 89.9, 10)
               << satir(QStringLiteral("ŞEKER KÜP ğüş"), 3, 41.75, 1)
               << satir(QStringLiteral("ılık SÜT ğ"), 1.25, 30, 1);
    f.satisNo = 17;
    f.magazaAdi = QStringLiteral("ÇİĞDEM ŞARKÜTERİ ÖĞÜN");
    f.kasiyer = QStringLiteral("IŞIL GÜNDOĞDU");
    f.cariAdi = QStringLiteral("NAKİT SATIŞ");
    f.tahsilat = 300;
    f.paraUstu = 300 - (25 + 89.9 + 125.25 + 37.5);
    f.tarih = QDateTime(QDate(2024, 2, 29), QTime(9, 5));
    return f;
}

// The printable text of an ESC/POS stream: commands dropped, PC857 decoded.
inline QString metin(const QByteArray& b)
{
    QByteArray duz;
    for (int i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == 0x1B) {
            const char k = i + 1 < b.size() ? b[i + 1] : 0;
            i += k == 'p' ? 4 : (k == '@' ? 1 : 2);
        } else if (c == 0x1D) {
            const char k = i + 1 < b.size() ? b[i + 1] : 0;
            i += k == 'V' ? 3 : 2;
        } else {
            duz += c;
        }
    }
    return Pc857::coz(duz);
}

inline QString socat()
{
    return QStandardPaths::findExecutable(QStringLiteral("socat"));
}

// A free TCP port on loopback (the listener that found it is closed again).
inline quint16 bosPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A socat listener standing in for a network printer: every connection's
// bytes are appended to `dosya`.
class SocatYazici
{
public:
    SocatYazici(quint16 port, const QString& dosya) : m_port(port), m_dosya(dosya)
    {
        m_p.start(socat(), {QStringLiteral("-u"),
                            QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr,fork").arg(port),
                            QStringLiteral("OPEN:%1,creat,append").arg(dosya)});
        m_p.waitForStarted();
        // Listening once a connection goes through (the forked child writes nothing).
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(200)) {
                s.disconnectFromHost();
                break;
            }
            QThread::msleep(20);
        }
    }
    ~SocatYazici()
    {
        m_p.terminate();
        m_p.waitForFinished(2000);
    }
    bool calisiyor() const { return m_p.state() == QProcess::Running; }
    // The bytes received so far, waiting a little (up to 5 s) for them to
    // end with `bitis` (a receipt ends with the cut).
    QByteArray alinan(const QByteArray& bitis = QByteArray("\x1d"
                                                           "VB\x00",
                                                           4)) const
    {
        QElapsedTimer t;
        t.start();
        QByteArray b;
        do {
            QFile f(m_dosya);
            if (f.open(QIODevice::ReadOnly)) b = f.readAll();
            if (!b.isEmpty() && b.endsWith(bitis)) break;
            QThread::msleep(20);
        } while (t.elapsed() < 5000);
        return b;
    }
    void temizle() const { QFile::remove(m_dosya); }

private:
    quint16 m_port;
    QString m_dosya;
    QProcess m_p;
};

} // namespace TermalTest
