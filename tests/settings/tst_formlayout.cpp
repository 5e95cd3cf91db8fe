/*
 * Tests how window placements are stored in IniFile/Formlar.ini through FormLayoutStore and
 * applied to widgets through FormLayout. A placement is a normal geometry plus a maximized flag,
 * kept in a section named after the form, where NormPos holds left,top,right,bottom and ShowCmd=3
 * marks maximized. FormLayout::attach applies a stored placement to a widget and stores it again
 * when the widget closes, so a later widget attached under the same name reopens where the first
 * one was. restore keeps a stored place inside the screen's available area, and keeps the widget's
 * current position when the stored one lies off the screen.
 */
#include "SettingsHome.h"

#include "core/FormLayoutStore.h"
#include "ui/FormLayout.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

using Placement = FormLayoutStore::Placement;

class TestFormLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHome> m_home;

    QString formlar() const { return m_home->iniDir() + QStringLiteral("/Formlar.ini"); }

private slots:
    void init() { m_home = std::make_unique<SettingsHome>(); }
    void cleanup() { m_home.reset(); }

    void storeRoundTrip()
    {
        const FormLayoutStore store;
        QCOMPARE(store.path(), formlar());
        QVERIFY(!store.read(QStringLiteral("SATIŞ EKRANI")));
        QVERIFY(store.write(QStringLiteral("SATIŞ EKRANI"), Placement{QRect(10, 20, 300, 200), false}));
        // Section names keep mixed case and Turkish letters exactly as given.
        QVERIFY(store.write(QStringLiteral("PAra ÜStü"), Placement{QRect(0, 0, 640, 480), true}));
        QCOMPARE(*store.read(QStringLiteral("SATIŞ EKRANI")), (Placement{QRect(10, 20, 300, 200), false}));
        QCOMPARE(*store.read(QStringLiteral("PAra ÜStü")), (Placement{QRect(0, 0, 640, 480), true}));
        QVERIFY(!store.read(QStringLiteral("STOK İŞLEMLERİ")));

        const QByteArray bytes = SettingsHome::readBytes(formlar());
        QVERIFY(bytes.startsWith("[SATIŞ EKRANI]\n"));
        // Rect (10,20) sized 300x200 is stored as right 10+300=310 and bottom 20+200=220.
        QVERIFY(bytes.contains("NormPos=10,20,310,220\n"));
        QVERIFY(bytes.contains("\n[PAra ÜStü]\n"));
        QVERIFY(bytes.contains("ShowCmd=3\n"));
    }

    void readsWindowsPlacement()
    {
        // The file name here is lowercase, yet the store finds it; NormPos 100,50,900,650 gives
        // width 900-100=800 and height 650-50=600, and ShowCmd=3 means maximized.
        m_home->putIni(QStringLiteral("formlar.ini"),
                       "[SATIŞ EKRANI]\r\nFlags=0\r\nShowCmd=3\r\nPixelsPerInch=96\r\n"
                       "MinMaxPos(1920x1080)=-1,-1,-1,-1\r\nMinMaxPos=-1,-1,-1,-1\r\n"
                       "NormPos(1920x1080)=100,50,900,650\r\nNormPos=100,50,900,650\r\n");
        const std::optional<Placement> p = FormLayoutStore().read(QStringLiteral("SATIŞ EKRANI"));
        QVERIFY(p);
        QCOMPARE(p->normalGeometry, QRect(100, 50, 800, 600));
        QVERIFY(p->maximized);
    }

    void unusableSectionIsMissing_data()
    {
        // Each NormPos here yields no placement: non-numbers, only three numbers, zero width (10
        // to 10), right and bottom before left and top, and no value at all.
        QTest::addColumn<QByteArray>("normPos");
        QTest::newRow("text") << QByteArray("a,b,c,d");
        QTest::newRow("three numbers") << QByteArray("1,2,3");
        QTest::newRow("empty size") << QByteArray("10,10,10,40");
        QTest::newRow("upside down") << QByteArray("100,100,50,50");
        QTest::newRow("empty") << QByteArray("");
    }

    void unusableSectionIsMissing()
    {
        QFETCH(QByteArray, normPos);
        // ShowCmd=1 is valid, so the rejection comes from NormPos alone.
        m_home->putIni(QStringLiteral("Formlar.ini"), "[TAHSİLAT]\nShowCmd=1\nNormPos=" + normPos + "\n");
        QVERIFY(!FormLayoutStore().read(QStringLiteral("TAHSİLAT")));
    }

    void missingSectionKeepsBuiltInPlace()
    {
        // Only another form's section exists, so attach leaves the widget's own geometry and state
        // as they were.
        m_home->putIni(QStringLiteral("Formlar.ini"), "[ÖDEME]\nNormPos=1,1,101,101\n");
        QWidget w;
        w.setGeometry(40, 30, 320, 240);
        FormLayout::attach(&w, QStringLiteral("TAHSİLAT"));
        QCOMPARE(w.geometry(), QRect(40, 30, 320, 240));
        QVERIFY(!w.isMaximized());
    }

    void survivesRestart()
    {
        const QRect placed(60, 50, 420, 310);
        {
            QWidget w;
            w.resize(200, 100);
            FormLayout::attach(&w, QStringLiteral("STOK hareketleri"));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The geometry set while shown is what the close stores.
            w.setGeometry(placed);
            w.close();
        }
        QCOMPARE(*FormLayoutStore().read(QStringLiteral("STOK hareketleri")), (Placement{placed, false}));
        QWidget again;
        again.resize(200, 100);
        FormLayout::attach(&again, QStringLiteral("STOK hareketleri"));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), placed);
    }

    void maximisedStateSurvives()
    {
        const QRect normal(30, 40, 350, 250);
        {
            QDialog d;
            d.setGeometry(normal);
            FormLayout::attach(&d, QStringLiteral("SATIŞ ARAMA"));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.showMaximized();
            // QTRY_VERIFY polls until the window system has applied the maximized state.
            QTRY_VERIFY(d.isMaximized());
            // accept closes the dialog, and that close must store the placement just as a window
            // close does.
            d.accept(); // a dialog closed by its own button is stored too
        }
        const std::optional<Placement> p = FormLayoutStore().read(QStringLiteral("SATIŞ ARAMA"));
        QVERIFY(p);
        QVERIFY(p->maximized);
        // Although saved while maximized, the stored rectangle is the normal geometry set before
        // maximizing.
        QCOMPARE(p->normalGeometry, normal);

        QDialog again;
        again.resize(100, 100);
        FormLayout::attach(&again, QStringLiteral("SATIŞ ARAMA"));
        // attach sets the maximized state before show, and showNormal later returns to the stored
        // normal rectangle.
        QVERIFY(again.windowState() & Qt::WindowMaximized);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(again.isMaximized());
        again.showNormal();
        QTRY_COMPARE(again.geometry(), normal);
    }

    // Kept on a wider screen: the size is cut to this screen and the window
    // moved back so that its right and bottom edges stay on it.
    void widerThanScreenStaysOnIt()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect avail = screen->availableGeometry();
        // Stored rect offset 7,5 from the available area's corner and 400 wider and 300 taller
        // than it.
        FormLayoutStore().write(
            QStringLiteral("Satış"),
            Placement{QRect(avail.left() + 7, avail.top() + 5, avail.width() + 400, avail.height() + 300),
                      false});
        QWidget w;
        QVERIFY(FormLayout::restore(&w, QStringLiteral("Satış"), FormLayoutStore()));
        QVERIFY2(
            avail.contains(w.geometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        // With the size cut to exactly the available size, containment forces the position onto
        // the available area's top-left corner.
        QCOMPARE(w.size(), avail.size());
    }

    void placeOffAllScreensNotUsed()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect avail = screen->availableGeometry();
        // Left edge 5000 pixels past the primary screen's right edge; the stored size 300x200 is
        // still applied but the position stays at 20,20.
        FormLayoutStore().write(QStringLiteral("Ciro Raporları"),
                                Placement{QRect(avail.right() + 5000, 10, 300, 200), false});
        QWidget w;
        w.setGeometry(20, 20, 100, 100);
        QVERIFY(FormLayout::restore(&w, QStringLiteral("Ciro Raporları"), FormLayoutStore()));
        QCOMPARE(w.size(), QSize(300, 200));
        QCOMPARE(w.pos(), QPoint(20, 20));
    }
};

QTEST_MAIN(TestFormLayout)
#include "tst_formlayout.moc"
