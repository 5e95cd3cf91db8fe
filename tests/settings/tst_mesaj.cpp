/*
 * Tests the Mesaj message-box helpers in two modes. While a MesajKaydi is alive, each call is kept
 * as a Mesaj::Kutu holding the title, text, icon, question flag and varsayilanHayir, and questions
 * are answered from what cevapla gave. Without a recorder, a real modal QMessageBox opens.
 * whenBoxShows arms a polling timer that inspects that box and presses a button. The timer must be
 * armed before the Mesaj call, because the call blocks in the modal loop until the box closes.
 * Nested recorders are checked so that a call reaches only the innermost one.
 */
#include "ui/Mesaj.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Waits for the next modal message box, hands it to check, then presses the
// button with the given text (or Escape when the text is empty).
void whenBoxShows(std::function<void(QMessageBox*)> check, const QString& press)
{
    // Heap-allocated with no parent so it outlives this function; it deletes itself once it has
    // found a box.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check, press] {
        // activeModalWidget stays null until the Mesaj call enters its modal loop. Any other kind
        // of modal widget casts to null, so the tick is skipped and polling goes on.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Stopping before the check keeps a later tick from handling the same box twice.
        // deleteLater is used because the timer is still running this lambda.
        poll->stop();
        poll->deleteLater();
        // The check runs while the box is still open. A failing QCOMPARE inside it returns only
        // from that lambda, which leaves the caller's checked flag false.
        check(box);
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Buttons are matched by exact visible text. If no text matches, nothing is clicked and
        // the box stays open.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) b->click();
    });
    poll->start();
}

// Sorted so comparisons do not depend on the order in which the box lays out its buttons.
QStringList buttonTexts(QMessageBox* box)
{
    QStringList out;
    for (QAbstractButton* b : box->buttons())
        out << b->text();
    out.sort();
    return out;
}

} // namespace

class TestMesaj : public QObject
{
    Q_OBJECT

private slots:
    // kind 0, 1 and 2 select uyari, bilgi and soru. icon is stored as an int so the column has a
    // plain type.
    void kindsAndTitles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("question");
        QTest::newRow("warning") << 0 << QStringLiteral(".:: UYARI ::.") << int(QMessageBox::Warning)
                                 << false;
        QTest::newRow("notice") << 1 << QStringLiteral(".:: ! ::.") << int(QMessageBox::Information) << false;
        QTest::newRow("question") << 2 << QStringLiteral(".:: ? ::.") << int(QMessageBox::Question) << true;
    }

    void kindsAndTitles()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(bool, question);
        // Recorded, not shown, so this test needs no polling timer.
        MesajKaydi kayit;
        const QString text = QStringLiteral("Lütfen Ürün Seçiniz..");
        if (kind == 0) Mesaj::uyari(nullptr, text);
        if (kind == 1) Mesaj::bilgi(nullptr, text);
        if (kind == 2) Mesaj::soru(nullptr, text);
        // Exactly one recorded box is expected per call.
        QCOMPARE(kayit.sayi(), 1);
        const Mesaj::Kutu& k = kayit.kutular().first();
        QCOMPARE(k.baslik, title);
        QCOMPARE(k.metin, text);
        QCOMPARE(int(k.ikon), icon);
        QCOMPARE(k.soru, question);
    }

    void questionsAnsweredInTurn()
    {
        // The test expects the first soru to return the true handed to cevapla, and the second
        // soru, called with true as its third argument, to return false.
        MesajKaydi kayit(false);
        kayit.cevapla(true);
        QVERIFY(Mesaj::soru(nullptr, QStringLiteral("Silinsin mi ?")));
        QVERIFY(!Mesaj::soru(nullptr, QStringLiteral("Silinsin mi ?"), true)); // standing answer
        // varsayilanHayir mirrors soru's third argument: true for the second call, false when the
        // argument is omitted.
        QVERIFY(kayit.kutular().at(1).varsayilanHayir);
        QVERIFY(!kayit.kutular().at(0).varsayilanHayir);
        Mesaj::uyari(nullptr, QStringLiteral("x"));
        // metinler lists the texts of every recorded box in call order, the uyari included.
        QCOMPARE(kayit.metinler(), QStringList({QStringLiteral("Silinsin mi ?"),
                                                QStringLiteral("Silinsin mi ?"), QStringLiteral("x")}));
    }

    void ownTitle()
    {
        MesajKaydi kayit;
        Mesaj::goster(nullptr, QStringLiteral(".:: ! ::."), QStringLiteral("Rapor Dosyası Bulunamıyor.."),
                      QMessageBox::Warning);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        // With a default-made recorder, sor is expected to answer true, and its own title becomes
        // sonBaslik.
        QVERIFY(
            Mesaj::sor(nullptr, QStringLiteral("Yedekleme"), QStringLiteral("Veritabanı Yedeklensin mi ?")));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral("Yedekleme"));
    }

    void recordersNest()
    {
        MesajKaydi dis;
        {
            MesajKaydi ic;
            Mesaj::uyari(nullptr, QStringLiteral("iç"));
            QCOMPARE(ic.sayi(), 1);
        }
        // After ic is destroyed, calls reach dis again, and dis never saw the inner one.
        Mesaj::uyari(nullptr, QStringLiteral("dış"));
        QCOMPARE(dis.metinler(), QStringList({QStringLiteral("dış")}));
    }

    void realWarningBox()
    {
        bool checked = false;
        // Armed first, because uyari does not return until the timer presses Tamam.
        whenBoxShows(
            [&](QMessageBox* box) {
                QCOMPARE(box->windowTitle(), QStringLiteral(".:: UYARI ::."));
                QCOMPARE(box->text(), QStringLiteral("Kasiyer Adı veya Şifresi Yanlış.."));
                QCOMPARE(box->icon(), QMessageBox::Warning);
                QCOMPARE(buttonTexts(box), QStringList({QStringLiteral("Tamam")}));
                checked = true;
            },
            QStringLiteral("Tamam"));
        Mesaj::uyari(nullptr, QStringLiteral("Kasiyer Adı veya Şifresi Yanlış.."));
        // Proves the box really appeared and the whole check ran.
        QVERIFY(checked);
    }

    void realQuestionBox_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<QString>("press"); // empty: Escape
        QTest::addColumn<bool>("answer");
        QTest::newRow("Evet") << false << QStringLiteral("Evet") << true;
        QTest::newRow("Hayır") << false << QStringLiteral("Hayır") << false;
        QTest::newRow("Escape") << false << QString() << false;
        // defaultNo changes only which button is the default. Clicking Evet still answers true.
        QTest::newRow("default Hayır, Evet pressed") << true << QStringLiteral("Evet") << true;
    }

    void realQuestionBox()
    {
        QFETCH(bool, defaultNo);
        QFETCH(QString, press);
        QFETCH(bool, answer);
        bool checked = false;
        whenBoxShows(
            [&](QMessageBox* box) {
                QCOMPARE(box->windowTitle(), QStringLiteral(".:: ? ::."));
                QCOMPARE(box->icon(), QMessageBox::Question);
                QCOMPARE(buttonTexts(box), QStringList({QStringLiteral("Evet"), QStringLiteral("Hayır")}));
                // Checked before the dereference on the next line so a missing default fails
                // cleanly.
                QVERIFY(box->defaultButton());
                QCOMPARE(box->defaultButton()->text(),
                         defaultNo ? QStringLiteral("Hayır") : QStringLiteral("Evet"));
                checked = true;
            },
            press);
        QCOMPARE(Mesaj::soru(nullptr, QStringLiteral("Veritabanı Yedeklensin mi ?"), defaultNo), answer);
        QVERIFY(checked);
    }
};

// QTEST_MAIN creates a QApplication, which real message boxes need.
QTEST_MAIN(TestMesaj)
#include "tst_mesaj.moc"
