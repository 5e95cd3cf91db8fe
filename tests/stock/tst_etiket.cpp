// The label sheets as they come out of the printer: "Barkod Basımı" and
// "Raf Etiketi  Basımı" prepared by the product list, written to PDF through
// the report output, rasterised at a label printer's resolution and read
// back by a barcode scanner program (zbarimg) and a text extractor
// (pdftotext): the bars give the product barcodes again, the names keep
// their Turkish letters and the prices show.
#include "StokTestOrtami.h"
#include "core/Ean13.h"
#include "core/TurkishNumber.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "stock/StokUnit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstEtiket : public QObject
{
    Q_OBJECT
    StokTestOrtami o;
    QTemporaryDir m_dir;
    const QString m_ean = Ean13::withCheckDigit(QStringLiteral("869123456789"));
    const QString m_kod128 = QStringLiteral("MLT-00042");

    static QString calistir(const QString& program, const QStringList& args, int* cikis = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000)) return QStringLiteral("zaman aşımı");
        if (cikis) *cikis = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        for (const char* arac : {"pdftoppm", "pdftotext", "zbarimg"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(arac)).isEmpty(),
                     qPrintable(QStringLiteral("%1 bulunamadı (scripts/install-deps.sh)").arg(arac)));
        // The shipped templates, as a new program folder gets them.
        QDir().mkpath(o.home.path() + QStringLiteral("/Raporlar"));
        for (const QString& ad : {QStringLiteral("BARKOD.html"), QStringLiteral("BARKOD.ini"),
                                  QStringLiteral("Rafetiket.html"), QStringLiteral("Rafetiket.ini")})
            QVERIFY(QFile::copy(QStringLiteral(MELTANA_RAPORLAR "/") + ad,
                                o.home.path() + QStringLiteral("/Raporlar/") + ad));
        o.urun(m_ean, QStringLiteral("ŞEKERLİ ÇÖREK ığdır"), 10, 12.5, 10);
        o.urun(m_kod128, QStringLiteral("GÜNEŞ ÜZÜM PEKMEZİ"), 50, 1234.75, 1);
    }

    void sayfa_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::newRow("Barkod Basımı") << QStringLiteral("BARKOD");
        QTest::newRow("Raf Etiketi  Basımı") << QStringLiteral("Rafetiket");
    }
    void sayfa()
    {
        QFETCH(QString, sablon);
        TStokForm f(o.dm, o.yetki, 2);
        Rapor rapor;
        QVERIFY(f.etiketHazirla(sablon, rapor));
        const QString pdf = m_dir.filePath(sablon + QStringLiteral(".pdf"));
        QVERIFY(RaporCikti::pdf(&f, rapor, pdf));
        if (qEnvironmentVariableIsSet("MELTANA_ETIKET_KOPYA"))
            QFile::copy(pdf, qEnvironmentVariable("MELTANA_ETIKET_KOPYA") + sablon + QStringLiteral(".pdf"));

        // The text: both names with their letters, both prices.
        QString metin =
            calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        metin.replace(QChar(0xA0), QLatin1Char(' '));
        for (const QString& parca :
             {QStringLiteral("ŞEKERLİ ÇÖREK ığdır"), QStringLiteral("GÜNEŞ ÜZÜM PEKMEZİ"),
              TurkishNumber::amount(12.5) + QStringLiteral(" TL"),
              TurkishNumber::amount(1234.75) + QStringLiteral(" TL")})
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral(" yok:\n") + metin));

        // The bars, at the resolution of a thermal label printer (203 dpi)
        // and of an office printer (300 dpi).
        for (const QString& dpi : {QStringLiteral("203"), QStringLiteral("300")}) {
            const QString kok = m_dir.filePath(sablon + dpi);
            int cikis = -1;
            calistir(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), dpi, QStringLiteral("-gray"), pdf, kok}, &cikis);
            QCOMPARE(cikis, 0);
            QStringList resimler;
            for (const QString& r :
                 QDir(m_dir.path()).entryList({QFileInfo(kok).fileName() + QStringLiteral("*.pgm")}))
                resimler << m_dir.filePath(r);
            QVERIFY(!resimler.isEmpty());
            const QString okunan =
                calistir(QStringLiteral("zbarimg"), QStringList{QStringLiteral("-q")} + resimler);
            QVERIFY2(okunan.contains(QStringLiteral("EAN-13:") + m_ean),
                     qPrintable(dpi + QStringLiteral(": ") + okunan));
            QVERIFY2(okunan.contains(QStringLiteral("CODE-128:") + m_kod128),
                     qPrintable(dpi + QStringLiteral(": ") + okunan));
        }
    }
};

QTEST_MAIN(TstEtiket)
#include "tst_etiket.moc"
