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
#include "ui/MesajKaydi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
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
    // ASCII signs a scanner reads back as they are.
    const QString m_isaretli = QStringLiteral("X'\\-1");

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
        o.urun(m_isaretli, QStringLiteral("ÇÖREKOTU"), 3, 4.5, 1);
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
            QVERIFY2(okunan.contains(QStringLiteral("CODE-128:") + m_isaretli),
                     qPrintable(dpi + QStringLiteral(": ") + okunan));
        }
    }

    // A code with a character a scanner cannot read back from Code 128 bars
    // gets no label but a message naming it; the other products' labels
    // still print. Alone, nothing is printed.
    void tasinamayanKarakter_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("karakter");
        QTest::newRow("İ") << QStringLiteral("ABC'X\\İI-1") << QStringLiteral("\"İ\" karakteri");
        QTest::newRow("ş") << QStringLiteral("KAŞAR-1") << QStringLiteral("\"Ş\" karakteri");
        QTest::newRow("Ç (Latin-1)") << QStringLiteral("ÇÖREK-9") << QStringLiteral("\"Ç\" karakteri");
    }
    void tasinamayanKarakter()
    {
        QFETCH(QString, kod);
        QFETCH(QString, karakter);
        const qint64 id = o.urun(kod, QStringLiteral("İĞNE"), 1, 2, 1);
        {
            MesajKaydi kayit;
            TStokForm f(o.dm, o.yetki, 2);
            Rapor rapor;
            QVERIFY(f.etiketHazirla(QStringLiteral("BARKOD"), rapor));
            QCOMPARE(kayit.sayi(), 1);
            QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
            QVERIFY2(kayit.sonMetin().contains(kod) && kayit.sonMetin().contains(karakter),
                     qPrintable(kayit.sonMetin()));
            const QString html = rapor.html();
            QVERIFY(!html.contains(QStringLiteral("İĞNE")));
            QVERIFY(html.contains(QStringLiteral("ÇÖREKOTU")));
        }
        // Alone on the list (narrowed to its code): the message, and nothing
        // to print.
        {
            MesajKaydi kayit;
            TStokForm f(o.dm, o.yetki, 2);
            f.BarkodEd->setText(kod);
            Rapor rapor;
            QVERIFY(!f.etiketHazirla(QStringLiteral("BARKOD"), rapor));
            QCOMPARE(kayit.sayi(), 1);
            QVERIFY(kayit.sonMetin().contains(kod));
        }
        o.dm.connection().execute(QStringLiteral("DELETE FROM STOK WHERE STOK_ID=?"), {id});
    }
};

QTEST_MAIN(TstEtiket)
#include "tst_etiket.moc"
