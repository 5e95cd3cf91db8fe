// The import window offscreen: opening workbooks into the viewer, the checks
// and the question before an import, a whole import from a fixture workbook
// with the rows it could not import listed.
#include "StockTest.h"
#include "TestHome.h"

#include "data/DmUnit.h"
#include "sheet/SheetModel.h"
#include "stock/ExcelUnit.h"
#include "ui/MesajKaydi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace StockTest;

namespace {
QString fixture(const QString& name)
{
    return QStringLiteral(MELTANA_SHEET_FIXTURES "/") + name;
}
} // namespace

class TstExcelForm : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;

    static void kolonlar(TExcelForm& f)
    {
        f.BarkodCb->setCurrentText(QStringLiteral("A"));
        f.StokAdiCb->setCurrentText(QStringLiteral("B"));
        f.AlisCb->setCurrentText(QStringLiteral("C"));
        f.SatisCb->setCurrentText(QStringLiteral("D"));
        f.KdvCb->setCurrentText(QStringLiteral("E"));
        f.BirimCb->setCurrentText(QStringLiteral("F"));
        f.MiktarCb->setCurrentText(QStringLiteral("G"));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
    }

    void startState()
    {
        TExcelForm f(m_dm);
        QCOMPARE(f.windowTitle(), QStringLiteral("Excelden Veri Alma"));
        QCOMPARE(f.BarkodCb->count(), 16); // empty, then A to O
        QCOMPARE(f.BarkodCb->itemText(15), QStringLiteral("O"));
        QCOMPARE(f.BarkodCb->currentText(), QString());
        QCOMPARE(f.IlkSatirEd->value(), 1);
        QCOMPARE(f.SonSatirEd->value(), 1);
        QVERIFY(f.EsitleRb->isChecked());
        QVERIFY(!f.AdiGuncelleCb->isChecked() && !f.AlisGuncelleCb->isChecked() &&
                !f.SatisGuncelleCb->isChecked());
        QVERIFY(!f.Ilerleme->isTextVisible());
        // The window fits a 1024 x 768 screen.
        QVERIFY(f.minimumSizeHint().width() <= 1024 && f.minimumSizeHint().height() <= 740);
    }

    void opensWorkbookIntoViewer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << QStringLiteral("libreoffice.xls");
        QTest::newRow("xlsx") << QStringLiteral("libreoffice.xlsx");
    }

    void opensWorkbookIntoViewer()
    {
        QFETCH(QString, file);
        TExcelForm f(m_dm);
        f.setDosyaSecici([&] { return fixture(file); });
        MesajKaydi kayit;
        QTest::mouseClick(f.DosyaBtn, Qt::LeftButton);
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(f.DosyaEd->text(), QDir::toNativeSeparators(fixture(file)));
        QAbstractItemModel* m = f.Izgara->model();
        QCOMPARE(m->rowCount(), 6);
        QCOMPARE(m->columnCount(), 8);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"));
        QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("25,75"));
        QCOMPARE(f.SonSatirEd->value(), 6);
    }

    void badFileWarnsAndEmptiesViewer()
    {
        TExcelForm f(m_dm);
        MesajKaydi kayit;
        QVERIFY(f.dosyaAc(fixture(QStringLiteral("libreoffice.xls"))));
        QVERIFY(!f.dosyaAc(fixture(QStringLiteral("password.xlsx"))));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Excel dosyası şifreli")));
        QCOMPARE(f.Izgara->model()->rowCount(), 0);
    }

    void checksBeforeImport()
    {
        TExcelForm f(m_dm);
        f.dosyaAc(fixture(QStringLiteral("xlwt.xls")));
        MesajKaydi kayit(false);
        f.AktarBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen Barkod kolonunu seçiniz.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        f.BarkodCb->setCurrentText(QStringLiteral("A"));
        f.AktarBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen Stok Adı kolonunu seçiniz.."));
        f.StokAdiCb->setCurrentText(QStringLiteral("B"));
        f.IlkSatirEd->setValue(2);
        f.AktarBtn->click(); // answered "Hayır"
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Aktarım işlemine başlamak istiyor musunuz ?"));
        QVERIFY(kayit.kutular().last().soru);
        QCOMPARE(idOf(m_dm.connection(), QStringLiteral("8690000000011")), 0);
    }

    // A whole import from a workbook: rows 2 and 3 come in with their
    // counts, row 4 is empty, rows 5 and 6 are listed (a VAT rate with a
    // fraction, a price written as a word).
    void importsWorkbookAndListsBadRows()
    {
        TExcelForm f(m_dm);
        f.dosyaAc(fixture(QStringLiteral("openpyxl.xlsx")));
        kolonlar(f);
        f.IlkSatirEd->setValue(2);
        QList<ExcelAktarim::Hata> listelenen;
        f.setHataGosterici([&](const ExcelAktarim::Sonuc& s) { listelenen = s.hatalar; });
        MesajKaydi kayit(true);
        f.AktarBtn->click();
        QCOMPARE(kayit.metinler(), (QStringList{QStringLiteral("Aktarım işlemine başlamak istiyor musunuz ?"),
                                                QStringLiteral("Aktarım Tamamlandı..")}));
        QCOMPARE(kayit.kutular().last().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::NoIcon);
        QCOMPARE(f.Ilerleme->value(), 5);
        QCOMPARE(f.sonuc().yeniUrun, 2);
        QCOMPARE(listelenen.size(), 2);
        QCOMPARE(listelenen[0].satir, 5);
        QCOMPARE(listelenen[0].kolon, QStringLiteral("E"));
        QCOMPARE(listelenen[1].satir, 6);
        QCOMPARE(listelenen[1].kolon, QStringLiteral("C"));
        db::Connection& c = m_dm.connection();
        QCOMPARE(mevcut(c, idOf(c, QStringLiteral("8690000000011"))), 10.0);
        QCOMPARE(mevcut(c, idOf(c, QStringLiteral("8690000000028"))), 4.5);

        // Again with "Listedekini ekle" and the sale price ticked: the counts
        // are added, the price taken over.
        c.execute(QStringLiteral("UPDATE STOK SET SATIS_FIYATI = 1 WHERE BARKOD = '8690000000011'"));
        f.EkleRb->setChecked(true);
        f.SatisGuncelleCb->setChecked(true);
        f.AktarBtn->click();
        QCOMPARE(mevcut(c, idOf(c, QStringLiteral("8690000000011"))), 20.0);
        QCOMPARE(c.query(QStringLiteral("SELECT SATIS_FIYATI FROM STOK WHERE BARKOD='8690000000011'"))
                     .first(QStringLiteral("SATIS_FIYATI"))
                     .toDouble(),
                 25.75);
    }

    // A sheet of formulas saved by LibreOffice as .xls imports with the
    // formulas' results: barcode and name joined by formulas, the sale price
    // computed, a numeric barcode of 16 digits as its digits, a name with a
    // line break and a tab as one line.
    void importsFormulaSheetFromLibreOffice()
    {
        TExcelForm f(m_dm);
        QVERIFY(f.dosyaAc(fixture(QStringLiteral("libreoffice-formulas.xls"))));
        kolonlar(f);
        f.IlkSatirEd->setValue(2);
        f.SonSatirEd->setValue(3);
        QList<ExcelAktarim::Hata> listelenen;
        f.setHataGosterici([&](const ExcelAktarim::Sonuc& s) { listelenen = s.hatalar; });
        MesajKaydi kayit(true);
        f.AktarBtn->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Aktarım Tamamlandı.."));
        QVERIFY(listelenen.isEmpty());
        QCOMPARE(f.sonuc().yeniUrun, 2);
        db::Connection& c = m_dm.connection();
        const auto urun = [&](const QString& barkod) {
            return c.query(
                QStringLiteral("SELECT STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, MEVCUT FROM "
                               "STOK WHERE BARKOD = ?"),
                {barkod});
        };
        const auto seker = urun(QStringLiteral("8690000000035"));
        QCOMPARE(seker.rows.size(), 1);
        QCOMPARE(seker.first(QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ŞEKER 1 KG"));
        QCOMPARE(seker.first(QStringLiteral("ALIS_FIYATI")).toDouble(), 20.0);
        QCOMPARE(seker.first(QStringLiteral("SATIS_FIYATI")).toDouble(), 25.0);
        QCOMPARE(seker.first(QStringLiteral("KDV")).toInt(), 8);
        QCOMPARE(seker.first(QStringLiteral("MEVCUT")).toDouble(), 10.0);
        const auto cay = urun(QStringLiteral("8690000000000123"));
        QCOMPARE(cay.rows.size(), 1);
        QCOMPARE(cay.first(QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ÇAY 'RİZE' 500 G"));
        QCOMPARE(cay.first(QStringLiteral("SATIS_FIYATI")).toDouble(), 52.0);
        QCOMPARE(cay.first(QStringLiteral("KDV")).toInt(), 18);
        QCOMPARE(cay.first(QStringLiteral("MEVCUT")).toDouble(), 1.0); // the boolean formula's 1
    }

    // The workbook is read on a thread of its own while the window shows the
    // wait and stays drawn; "VAZGEÇ" and Esc stop the reading without closing
    // the window, and a workbook beyond the bounds is refused with the
    // reader's own message.
    void readsOnThreadWithWaitShown_data()
    {
        QTest::addColumn<QString>("how"); // what the user does while it reads
        QTest::newRow("waits") << QString();
        QTest::newRow("VAZGEÇ") << QStringLiteral("vazgec");
        QTest::newRow("Esc") << QStringLiteral("esc");
    }

    void readsOnThreadWithWaitShown()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(MELTANA_SHEET_FIXTURES "/make_bombs.py"), dir.path()});
        QVERIFY(p.waitForFinished(300000) && p.exitCode() == 0);
        TExcelForm f(m_dm);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        bool bekliyor = false;
        QTimer::singleShot(0, &f, [&] {
            bekliyor = f.OkunuyorLbl->isVisible() && f.VazgecBtn->isVisible() && !f.AktarBtn->isEnabled() &&
                       !f.DosyaBtn->isEnabled() && f.Ilerleme->maximum() == 0;
            if (how == QLatin1String("vazgec")) QTest::mouseClick(f.VazgecBtn, Qt::LeftButton);
            if (how == QLatin1String("esc")) QTest::keyClick(&f, Qt::Key_Escape);
        });
        MesajKaydi kayit;
        QVERIFY(!f.dosyaAc(dir.filePath(QStringLiteral("cells.xlsx"))));
        QVERIFY(bekliyor);
        QVERIFY(f.isVisible());
        QVERIFY(!f.OkunuyorLbl->isVisible());
        QVERIFY(f.AktarBtn->isEnabled());
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        if (how.isEmpty())
            QVERIFY2(kayit.sonMetin().contains(QStringLiteral("hücreden çok dolu hücre var")),
                     qPrintable(kayit.sonMetin()));
        else
            QCOMPARE(kayit.sonMetin(), QStringLiteral("Excel dosyasının okunması durduruldu.."));
        QCOMPARE(f.Izgara->model()->rowCount(), 0);
        // The window is usable again: a good workbook opens.
        QVERIFY(f.dosyaAc(fixture(QStringLiteral("libreoffice.xlsx"))));
        QCOMPARE(f.Izgara->model()->rowCount(), 6);
    }

    // For a look at the window as a user sees it (not compared).
    void screenshot()
    {
        const QByteArray dir = qgetenv("MELTANA_SHOTS");
        if (dir.isEmpty()) QSKIP("MELTANA_SHOTS not set");
        TExcelForm f(m_dm);
        f.dosyaAc(fixture(QStringLiteral("libreoffice.xlsx")));
        kolonlar(f);
        f.resize(1024, 740);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/excelform.png"));
        // And while a large workbook is read.
        QTemporaryDir bombalar;
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(MELTANA_SHEET_FIXTURES "/make_bombs.py"), bombalar.path()});
        QVERIFY(p.waitForFinished(300000) && p.exitCode() == 0);
        QTimer::singleShot(300, &f, [&] {
            f.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/excelform-okunuyor.png"));
        });
        MesajKaydi kayit;
        f.dosyaAc(bombalar.filePath(QStringLiteral("cells.xlsx")));
    }
};

QTEST_MAIN(TstExcelForm)
#include "tst_excelform.moc"
