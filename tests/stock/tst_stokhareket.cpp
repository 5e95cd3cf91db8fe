// Stock movements of a product with the removal of a count adjustment, and
// the units and VAT rates windows, on a real embedded database.
#include "StokTestOrtami.h"
#include "core/TurkishNumber.h"
#include <QLabel>

#include "stock/StokHarUnit.h"
#include "stock/StokListeModeli.h"
#include "stock/StokUnit.h"
#include "stock/TanimUnit.h"
#include "stock/UrunKaydi.h"
#include "stock/UrunUnit.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

// Each test function, and each data row of a data-driven one, gets a new StokTestOrtami from init
// that cleanup destroys, so rows and open tables from one case do not carry into the next.
class TstStokHareket : public QObject
{
    Q_OBJECT

    std::unique_ptr<StokTestOrtami> m_ortam;

private slots:
    void init() { m_ortam = std::make_unique<StokTestOrtami>(); }
    void cleanup() { m_ortam.reset(); }

    // "SAYIM SİL" on an import movement, through the product list's
    // "Hareketler": the stock goes back and the list shows it.
    void sayimSil_data()
    {
        QTest::addColumn<qint64>("satisId");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<bool>("silinir");
        // Only the pair of sale id -1 and the unchanged count description counts as a removable
        // count adjustment; a changed description or a movement tied to sale 12 stays in place
        // even when the answer is yes.
        QTest::newRow("count, yes") << qint64(-1) << TStokHarForm::sayimAciklamasi() << true << true;
        QTest::newRow("count, no") << qint64(-1) << TStokHarForm::sayimAciklamasi() << false << false;
        QTest::newRow("description changed") << qint64(-1) << "EXCELDEN AKTARILAN" << true << false;
        QTest::newRow("sale line") << qint64(12) << TStokHarForm::sayimAciklamasi() << true << false;
    }
    void sayimSil()
    {
        QFETCH(qint64, satisId);
        QFETCH(QString, aciklama);
        QFETCH(bool, cevap);
        QFETCH(bool, silinir);
        // The recorder is built with the answer every question gets; the test later expects
        // exactly one message, and only for the qualifying row, so the confirmation is asked only
        // when the row can be removed.
        MesajKaydi kayit(cevap);
        auto& o = *m_ortam;
        const qint64 id = o.urun(QStringLiteral("8690000000011"), QStringLiteral("SAYILAN"));
        // One "G" movement of 5 is what raises MEVCUT from nothing to 5, as the next check shows.
        o.hareket(id, QStringLiteral("G"), 5, satisId, aciklama);
        QCOMPARE(o.stok(id, QStringLiteral("MEVCUT")).toDouble(), 5.0);
        TStokForm liste(o.dm, o.yetki, 2);
        // The list formats the stock with a decimal comma and three decimals, so 5 shows as
        // "5,000".
        QCOMPARE(liste.model()->hucreMetni(0, StokListeModeli::Mevcut), QStringLiteral("5,000"));
        int acildi = 0;
        QString barkod, tip;
        int once = -1, sonra = -1;
        // The runner receives the movements dialog that hareketler opens, so the checks and the
        // click run inside it and the lambda's return value comes back as the dialog's result.
        liste.setModalRunner([&](QDialog* d) {
            auto* f = qobject_cast<TStokHarForm*>(d);
            ++acildi;
            barkod = f->BarkodEd->text();
            once = f->Grid->model()->rowCount();
            tip = f->Grid->model()->index(0, 1).data().toString();
            // SAYIM SİL acts on the current row, so row 0, the only movement, is made current
            // before the click.
            f->Grid->setCurrentIndex(f->Grid->model()->index(0, 0));
            f->SayimSilBtn->click();
            // The row count is read again after the click; it drops from 1 to 0 only when the
            // movement was deleted.
            sonra = f->Grid->model()->rowCount();
            return 0;
        });
        liste.hareketler();
        QCOMPARE(acildi, 1);
        QCOMPARE(barkod, QStringLiteral("8690000000011"));
        QCOMPARE(tip, QStringLiteral("G"));
        QCOMPARE(once, 1);
        QCOMPARE(sonra, silinir ? 0 : 1);
        QCOMPARE(kayit.sayi(), (satisId == -1 && aciklama == TStokHarForm::sayimAciklamasi()) ? 1 : 0);
        QCOMPARE(o.stok(id, QStringLiteral("MEVCUT")).toDouble(), silinir ? 0.0 : 5.0);
        QCOMPARE(liste.model()->hucreMetni(0, StokListeModeli::Mevcut),
                 silinir ? QStringLiteral("0,000") : QStringLiteral("5,000"));
        // Once the dialog is done the movements table is no longer open, so nothing holds it
        // between windows.
        QVERIFY(!o.dm.StokHarTb->isActive());
        // Once its movements are gone the product can be deleted.
        QCOMPARE(UrunKaydi::hareketiVar(o.conn(), id), !silinir);
    }

    // At its size on a 1024x768 screen the window shows the whole
    // "Açıklama" of a count adjustment, which tells what "SAYIM SİL" removes.
    void aciklamaGorunur()
    {
        auto& o = *m_ortam;
        const qint64 id = o.urun(QStringLiteral("8690000000042"), QStringLiteral("SAYILAN"));
        o.hareket(id, QStringLiteral("G"), 5, -1, TStokHarForm::sayimAciklamasi());
        // The window is built directly from the product id, barcode and name rather than through
        // the list, and ac loads its movements before it is shown.
        TStokHarForm f(o.dm, id, QStringLiteral("8690000000042"), QStringLiteral("SAYILAN"));
        f.ac();
        f.show();
        // Column widths and the viewport size are only final once the window is on screen, so the
        // checks wait for it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.width() <= 1024 && f.height() <= 768);
        // The needed width is the description's text width in the grid's font plus a 12-pixel
        // allowance around the text.
        const int gerekli = f.Grid->fontMetrics().horizontalAdvance(TStokHarForm::sayimAciklamasi()) + 12;
        QVERIFY2(f.Grid->columnWidth(6) >= gerekli,
                 qPrintable(QStringLiteral("%1 < %2").arg(f.Grid->columnWidth(6)).arg(gerekli)));
        const QRect hucre = f.Grid->visualRect(f.Grid->model()->index(0, 6));
        // The cell, less its last pixel row and column, must lie inside the viewport: the column
        // is wide enough and is also not scrolled or clipped out of sight.
        QVERIFY(f.Grid->viewport()->rect().contains(hucre.adjusted(0, 0, -1, -1)));
    }

    // A product with thousands of movements: the window opens with one page
    // read, the count and the sum from the database, and scrolling reads
    // the rest in order; "SAYIM SİL" deep in the list keeps the place.
    void sayfaSayfa()
    {
        MesajKaydi kayit(true);
        auto& o = *m_ortam;
        const qint64 id = o.urun(QStringLiteral("8690000000035"), QStringLiteral("ÇOK HAREKETLİ"));
        constexpr int kAdet = 3000;
        // All 3000 movements go in through one prepared statement in one write transaction,
        // straight into STOK_HAREKET.
        o.dm.write([id](db::Transaction& tx) {
            auto st = tx.connection().prepare(QStringLiteral(
                "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR, GENEL_TOPLAM, "
                "SATIS_ID, "
                "ACIKLAMA, TARIH) VALUES (NEXT VALUE FOR GEN_STOK_HAREKET_ID, ?, 'G', 1, 2.5, ?, ?, ?)"));
            // Row 2500 is the only one with sale id -1 and the count description; all others carry
            // sale id i + 1 and "SATIŞ". The date moves on one day every ten rows, so row 2999 is
            // 299 days after row 0. Each row has GENEL_TOPLAM 2.5, giving 3000 × 2.5 = 7500.
            for (int i = 0; i < kAdet; ++i)
                st->execute(tx, {id, i == 2500 ? -1 : i + 1,
                                 i == 2500 ? TStokHarForm::sayimAciklamasi() : QStringLiteral("SATIŞ"),
                                 QDate(2026, 1, 1).addDays(i / 10)});
        });
        // The stock follows these direct inserts, one unit per "G" row, so it reaches 3000.
        QCOMPARE(o.stok(id, QStringLiteral("MEVCUT")).toDouble(), double(kAdet));
        TStokForm liste(o.dm, o.yetki, 2);
        // The lower-case search text finds the upper-case name, and the list must hold exactly
        // that one product.
        liste.AdEd->setText(QStringLiteral("çok hareketli"));
        QCOMPARE(liste.model()->rowCount(), 1);
        bool bakildi = false;
        const auto incele = [&](TStokHarForm* f) {
            QVERIFY(f);
            f->show();
            // The count comes from the database while only one page of kSayfa rows has been read.
            QCOMPARE(f->hareketSayisi(), qint64(kAdet));
            QCOMPARE(f->okunanSatir(), TStokHarForm::kSayfa);
            QCOMPARE(
                f->OzetLbl->text(),
                QStringLiteral("Hareket Sayısı : 3000     Toplam : %1").arg(TurkishNumber::amount(7500)));
            QCOMPARE(f->Grid->model()->index(0, 0).data().toString(), QStringLiteral("01.01.2026"));
            // Scrolling to the end reads the pages that follow, in order.
            for (int n = 0; n < 100 && f->okunanSatir() < kAdet; ++n) {
                f->Grid->scrollToBottom();
                QCoreApplication::processEvents();
            }
            QCOMPARE(f->okunanSatir(), kAdet);
            const QString son =
                QDate(2026, 1, 1).addDays((kAdet - 1) / 10).toString(QStringLiteral("dd.MM.yyyy"));
            // The last row carries the last day's date, so the pages arrived in order and none was
            // skipped.
            QCOMPARE(f->Grid->model()->index(kAdet - 1, 0).data().toString(), son);
            // The count adjustment, row 2501, deleted.
            f->Grid->setCurrentIndex(f->Grid->model()->index(2500, 0));
            QVERIFY(f->sayimMi(2500));
            f->SayimSilBtn->click();
            // After the deletion the count drops to 2999, the current row keeps index 2500, and
            // that row now holds the following movement, which is not a count adjustment.
            QCOMPARE(f->hareketSayisi(), qint64(kAdet - 1));
            QCOMPARE(f->Grid->currentIndex().row(), 2500);
            QVERIFY(!f->sayimMi(2500));
            bakildi = true;
        };
        liste.setModalRunner([&](QDialog* d) {
            incele(qobject_cast<TStokHarForm*>(d));
            return 0;
        });
        liste.hareketler();
        QVERIFY(bakildi);
        // Removing the one-unit adjustment takes the stock from 3000 to 2999.
        QCOMPARE(o.stok(id, QStringLiteral("MEVCUT")).toDouble(), double(kAdet - 1));
    }

    void kdvPenceresi()
    {
        MesajKaydi kayit;
        auto& o = *m_ortam;
        // The product is stored with VAT rate 8, the rate this test deletes from the rates window.
        const qint64 id = o.urun(QStringLiteral("1"), QStringLiteral("SEKİZ"), 1, 2, 8);
        {
            TKdvForm f(o.dm.KdvTB);
            QAbstractItemModel* m = f.Grid->model();
            // Row 0 is the new-item row, marked by its tooltip; typing into it adds a rate rather
            // than editing one.
            QCOMPARE(m->index(0, 0).data(Qt::ToolTipRole).toString(), TTanimForm::yeniIpucu());
            const int once = m->rowCount();
            // A new rate typed into the new-item row.
            QVERIFY(m->setData(m->index(0, 0), QStringLiteral("5")));
            QCOMPARE(m->rowCount(), once + 1);
            // Not a whole number: refused with a message, nothing stored.
            QVERIFY(!m->setData(m->index(0, 0), QStringLiteral("5,5")));
            QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen tam sayı giriniz.."));
            QCOMPARE(m->rowCount(), once + 1);
            // The rate 8 deleted.
            int sekiz = -1;
            // The search starts at row 1 so the new-item row is never taken for a rate.
            for (int r = 1; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toInt() == 8) sekiz = r;
            QVERIFY(sekiz > 0);
            f.sil(sekiz);
            QCOMPARE(m->rowCount(), once);
        }
        // Leaving the block destroys the window, which closes the VAT table.
        QVERIFY(!o.dm.KdvTB->isActive());
        // Deleting the rate from the list does not touch the product, which still holds 8.
        QCOMPARE(o.stok(id, QStringLiteral("KDV")).toInt(), 8);
        UrunKaydi k(o.conn());
        k.yeni();
        TUrunForm kart(o.dm, k, 2);
        // The product card's VAT choices come from the rates table: 8 is gone, and the new 5 is
        // there at an index above 0.
        QCOMPARE(kart.KdvCmb->findText(QStringLiteral("8")), -1);
        QVERIFY(kart.KdvCmb->findText(QStringLiteral("5")) > 0);
        kart.vazgec();
    }

    // The VAT and unit windows through the keyboard: typing into the
    // new-item row starts with the key typed; Enter stores the row and
    // moves to its "AÇIKLAMA"; Enter there stores the description and
    // moves on to the next cell.
    void tanimKlavyeIle_data()
    {
        QTest::addColumn<bool>("kdv");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("KDV 18") << true << "18" << "18";
        QTest::newRow("KDV 5") << true << "5" << "5";
        QTest::newRow("unit") << false << "DEMET" << "DEMET";
    }
    void tanimKlavyeIle()
    {
        QFETCH(bool, kdv);
        QFETCH(QString, yazilan);
        QFETCH(QString, beklenen);
        auto& o = *m_ortam;
        const QString tablo = kdv ? QStringLiteral("KDV_TANIM") : QStringLiteral("BIRIM_TANIM");
        const QString kolon = kdv ? QStringLiteral("KDV_ORANI") : QStringLiteral("BIRIM");
        // Any earlier row with the value is removed first, so the count after typing is exactly
        // one.
        o.conn().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tablo, kolon), {beklenen});
        std::unique_ptr<TTanimForm> f;
        if (kdv)
            f = std::make_unique<TKdvForm>(o.dm.KdvTB);
        else
            f = std::make_unique<TBirimForm>(o.dm.BirimTB);
        f->show();
        // The keys go to QApplication::focusWidget, so the window must be active for the grid to
        // have the focus.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QAbstractItemModel* m = f->Grid->model();
        f->Grid->setFocus();
        // The new-item row's first cell is made current, so the first key typed starts an edit
        // there.
        f->Grid->setCurrentIndex(m->index(0, 0));
        QCoreApplication::processEvents();
        const auto yaz = [](const QString& metin) {
            for (QChar c : metin) {
                // Each character goes to whatever widget holds the focus at that moment, since the
                // first key opens an editor that takes the focus.
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QCoreApplication::processEvents();
            }
            // The cell commits after the key, and the move follows the commit.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        yaz(yazilan);
        const db::ResultSet rs =
            o.conn().query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tablo, kolon), {beklenen});
        // The row reached the database on the first Enter, before any description was typed.
        QCOMPARE(rs.rows[0][0].toInt(), 1);
        const QModelIndex i = f->Grid->currentIndex();
        // The first Enter also moved the current cell to column 1, which the header confirms is
        // "AÇIKLAMA".
        QCOMPARE(i.column(), 1);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("AÇIKLAMA"));
        QCOMPARE(m->index(i.row(), 0).data().toString(), beklenen);
        // Typing the description and pressing Enter on column 1 stores it in the row just added.
        yaz(QStringLiteral("YENI"));
        const db::ResultSet ac = o.conn().query(
            QStringLiteral("SELECT ACIKLAMA FROM %1 WHERE %2 = ?").arg(tablo, kolon), {beklenen});
        QCOMPARE(ac.rows[0][0].toString(), QStringLiteral("YENI"));
    }

    void birimPenceresi()
    {
        auto& o = *m_ortam;
        {
            TBirimForm f(o.dm.BirimTB);
            QAbstractItemModel* m = f.Grid->model();
            // The same unit is entered twice through the new-item row, and both setData calls
            // succeed.
            QVERIFY(m->setData(m->index(0, 0), QStringLiteral("DEMET")));
            QVERIFY(m->setData(m->index(0, 0), QStringLiteral("DEMET")));
            const int son = m->rowCount() - 1;
            // The description goes on the last row.
            QVERIFY(m->setData(m->index(son, 1), QStringLiteral("Maydanoz demeti")));
        }
        UrunKaydi k(o.conn());
        k.yeni();
        TUrunForm kart(o.dm, k, 2);
        int demet = 0;
        for (int i = 0; i < kart.BirimCmb->count(); ++i)
            demet += kart.BirimCmb->itemText(i) == QStringLiteral("DEMET");
        // The product card lists every unit row, so both DEMET entries appear in its combo.
        QCOMPARE(demet, 2);
        kart.vazgec();
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each.
QTEST_MAIN(TstStokHareket)
#include "tst_stokhareket.moc"
