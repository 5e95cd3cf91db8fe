// The quick-sale buttons on the real sales window and their definitions
// screen, on a real embedded database.
#include "SatisTestOrtami.h"

#include "core/SaleBasket.h"
#include "sales/ButonTanUnit.h"
#include "sales/HizliButonlar.h"
#include "sales/HizliSatisPaneli.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Each slot drives the quick-sale panel against a live SatisEkrani. Button definitions are written
// through HizliButonlar into the environment's database, and the panel's labels are read back
// after ButonlariYukle.
class TstHizliSatis : public QObject
{
    Q_OBJECT

    std::unique_ptr<SatisTestOrtami> m_ortam;
    // The panel is constructed with a reference to this screen, so the screen has to outlive the
    // panel.
    std::unique_ptr<SatisEkrani> m_ekran;
    std::unique_ptr<HizliSatisPaneli> m_panel;

    // Writes the definition for group grup, slot no directly to the database. The trailing
    // callback answers true to any confirmation tanimla asks for, so a test can define a slot over
    // an earlier definition without a prompt.
    void tanimla(int grup, int no, const QString& barkod, const QString& ad)
    {
        HizliButonlar(m_ortam->dm.connection()).tanimla(grup, no, barkod, ad, [] { return true; });
    }

private slots:
    // Every test gets a fresh environment, so button definitions never carry from one test to the
    // next.
    void init()
    {
        m_ortam = std::make_unique<SatisTestOrtami>();
        m_ekran = std::make_unique<SatisEkrani>(m_ortam->dm, m_ortam->yetki);
        SalesSettings a;
        // AYRI off makes repeated presses of one product merge into a single line, which ucBasis
        // relies on.
        a.ayri = false;
        m_ekran->ayarlariUygula(a);
        m_ekran->show();
        m_panel = std::make_unique<HizliSatisPaneli>(m_ortam->dm, *m_ekran);
    }
    // Objects are reset in reverse order of construction. The panel was given the screen, and the
    // screen was given the environment's dm, so each goes before what it was built on.
    void cleanup()
    {
        m_panel.reset();
        m_ekran.reset();
        m_ortam.reset();
    }

    // Only slot (2, 7) is defined. Three tabs are expected, with the first one current. Undefined
    // slots in every group show "Buton N" with a grey style.
    void basliklar()
    {
        tanimla(2, 7, QStringLiteral("8690000000028"), QStringLiteral("EKMEK"));
        m_panel->ButonlariYukle();
        QCOMPARE(m_panel->sayfalar()->count(), 3);
        QCOMPARE(m_panel->sayfalar()->tabText(0), QStringLiteral("Grup1"));
        QCOMPARE(m_panel->sayfalar()->tabText(1), QStringLiteral("Grup 2"));
        QCOMPARE(m_panel->sayfalar()->currentIndex(), 0);
        QCOMPARE(m_panel->buton(2, 7)->text(), QStringLiteral("EKMEK"));
        QCOMPARE(m_panel->buton(2, 6)->text(), QStringLiteral("Buton 6"));
        QCOMPARE(m_panel->buton(1, 7)->text(), QStringLiteral("Buton 7"));
        QVERIFY(m_panel->buton(1, 7)->styleSheet().contains(QStringLiteral("grey")));
    }

    // Three presses of one button with AYRI off: one line of quantity 3.
    void ucBasis()
    {
        tanimla(1, 1, QStringLiteral("8690000000028"), QStringLiteral("EKMEK"));
        m_panel->ButonlariYukle();
        // The QTRY macros poll the event loop, so the line from a press may appear only after
        // events run. The count must stay at 1 after every press: later presses raise the quantity
        // instead of adding lines.
        for (int i = 0; i < 3; ++i) {
            m_panel->buton(1, 1)->click();
            QTRY_COMPARE(m_ekran->basket().lines().size(), 1);
            QTest::qWait(1);
        }
        QTRY_COMPARE(m_ekran->basket().lines().first().MIKTAR, 3.0);
        QCOMPARE(m_ekran->basket().lines().size(), 1);
        QCOMPARE(m_ekran->basket().lines().first().URUN_ADI, QStringLiteral("EKMEK"));
    }

    // A button that holds a weighed code behaves as that code typed.
    void tartiliKod()
    {
        // ButonlariYukle is not called after this definition, and the click is still expected to
        // add the weighed product's line.
        tanimla(3, 20, QStringLiteral("2700001012500"), QStringLiteral("DOMATES"));
        m_panel->buton(3, 20)->click();
        QTRY_COMPARE(m_ekran->basket().lines().size(), 1);
        QCOMPARE(m_ekran->basket().lines().first().MIKTAR, 1.25);
    }

    void tanimsizButon()
    {
        MesajKaydi kayit;
        m_panel->buton(1, 5)->click();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Buton Tanımı Yapılmamış.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        // The short wait gives a queued add time to happen, so the empty-basket check is
        // meaningful.
        QTest::qWait(5);
        QVERIFY(m_ekran->basket().lines().isEmpty());
    }

    void tanimEkrani()
    {
        MesajKaydi kayit;
        int secim = 0;
        // The picker callback fills in a fixed barcode and name and accepts. secim counts how
        // often the form calls it, which should be exactly once per UrunBulBtn click.
        TButonTanForm f(m_ortam->dm, [&](QWidget*, QString& barkod, QString& ad) {
            ++secim;
            barkod = QStringLiteral("8690000000011");
            ad = QStringLiteral("SÜT 1 L");
            return true;
        });
        // Each missing choice is named, the first one stops.
        f.kaydet();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen Düğme Grubu Seçiniz.."));
        // Index 2 of GrupCmb and index 4 of ButonNoCmb end up as group 2, button 4, as the
        // barkod(2, 4) check after saving shows.
        f.GrupCmb->setCurrentIndex(2);
        f.kaydet();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen Düğme Numarasını Seçiniz.."));
        f.ButonNoCmb->setCurrentIndex(4);
        f.kaydet();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen Ürün Seçiniz.."));
        f.UrunBulBtn->click();
        QCOMPARE(secim, 1);
        QCOMPARE(f.AdEd->text(), QStringLiteral("SÜT 1 L"));
        // Clearing the record first lets sayi() == 0 prove that the successful save raised no box
        // at all.
        kayit.temizle();
        f.kaydet();
        QCOMPARE(kayit.sayi(), 0);
        QVERIFY(f.BarkodEd->text().isEmpty());
        QCOMPARE(HizliButonlar(m_ortam->dm.connection()).barkod(2, 4), QStringLiteral("8690000000011"));

        // Defining it again: the question; No keeps the old one and the fields.
        f.BarkodEd->setText(QStringLiteral("8690000000028"));
        f.AdEd->setText(QStringLiteral("EKMEK"));
        // cevapla(false) answers No to the next question, the overwrite prompt here.
        kayit.cevapla(false);
        f.kaydet();
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Bu Buton daha önce tanımlanmış.")));
        QCOMPARE(HizliButonlar(m_ortam->dm.connection()).barkod(2, 4), QStringLiteral("8690000000011"));
        QCOMPARE(f.BarkodEd->text(), QStringLiteral("8690000000028"));

        // "Düğmeyi Temizle" on the list's row of that button.
        auto* m = static_cast<QStandardItemModel*>(f.Liste->model());
        // Groups are the top-level rows of the list model and buttons are their children. Row 1 is
        // group 2, and its child row 3 is the button whose first column shows "4".
        const QModelIndex grup2 = m->index(1, 0);
        f.Liste->setCurrentIndex(m->index(3, 0, grup2));
        QCOMPARE(f.Liste->currentIndex().data().toString(), QStringLiteral("4"));
        f.temizle();
        QCOMPARE(HizliButonlar(m_ortam->dm.connection()).barkod(2, 4), QString());
        // The panel is reloaded so it shows the cleared slot's default label.
        m_panel->ButonlariYukle();
        QCOMPARE(m_panel->buton(2, 4)->text(), QStringLiteral("Buton 4"));
    }
};

QTEST_MAIN(TstHizliSatis)
#include "tst_hizlisatis.moc"
