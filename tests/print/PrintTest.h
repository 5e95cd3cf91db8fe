#pragma once

// Small helpers shared by the printing tests.
#include "core/AppPaths.h"
#include "print/FisBilgisi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace PrintTest {

// Copies the shipped templates into the test's own report folder.
inline void sablonlariKopyala()
{
    const QDir kaynak(QStringLiteral(MELTANA_RAPORLAR));
    QDir().mkpath(AppPaths::reportsDir());
    for (const QString& f : kaynak.entryList(QDir::Files)) {
        const QString hedef = AppPaths::reportsDir() + QLatin1Char('/') + f;
        QFile::remove(hedef);
        QFile::copy(kaynak.filePath(f), hedef);
        QFile::setPermissions(hedef, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Does `is` with the next modal window as soon as it shows (the modal loop
// of the code under test keeps processing events, so the timer runs).
inline void modalGelince(const std::function<void(QWidget*)>& is)
{
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, t, [t, is] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        is(w);
    });
    t->start();
}

inline SaleBasket::Line satir(const QString& ad, double miktar, double fiyat, int kdv,
                              const QString& barkod = {})
{
    SaleBasket::Line l;
    l.BARKOD = barkod.isEmpty() ? QStringLiteral("869000000000") : barkod;
    l.URUN_ADI = ad;
    l.MIKTAR = miktar;
    l.FIYAT = fiyat;
    l.TUTAR = miktar * fiyat;
    l.ALIS_FIYAT = fiyat * 0.8;
    l.STOK_ID = 1;
    l.KDV = kdv;
    return l;
}

// A sale of three lines, 1.234,50 in all.
inline FisBilgisi ornekFis()
{
    FisBilgisi f;
    f.satirlar << satir(QStringLiteral("ÇAYKUR RİZE TURİST ÇAYI 1000 G"), 2, 150.25, 1)
               << satir(QStringLiteral("SÜTAŞ AYRAN 1 LT"), 4, 20, 10)
               << satir(QStringLiteral("IĞDIR KAYISISI (KG)"), 1.5, 569.33, 1);
    f.satirlar[2].TUTAR = 854.0; // as the basket stored it
    f.satisNo = 42;
    f.magazaAdi = QStringLiteral("ŞİŞLİ GIDA PAZARI");
    f.kasiyer = QStringLiteral("AYŞE");
    f.tahsilat = 1300;
    f.paraUstu = 65.5;
    f.tarih = QDateTime(QDate(2024, 12, 31), QTime(18, 45));
    return f;
}

struct PdfBilgi
{
    int sayfa = 0;
    QSizeF boyut; // first page, points
};

// Pages and the first page's size of a PDF file written by Qt or Ghostscript.
inline PdfBilgi pdfOku(const QString& yol)
{
    QFile f(yol);
    PdfBilgi b;
    if (!f.open(QIODevice::ReadOnly)) return b;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF")) return b;
    static const QRegularExpression sayfa(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    b.sayfa = int(QString::fromLatin1(pdf).count(sayfa));
    static const QRegularExpression kutu(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    const auto m = kutu.match(QString::fromLatin1(pdf));
    if (m.hasMatch())
        b.boyut = QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                         m.captured(4).toDouble() - m.captured(2).toDouble());
    return b;
}

} // namespace PrintTest
