// The cashier definitions window through real widgets on a real embedded database.
#include "TestHome.h"
#include "app/KasiyerUnit.h"
#include "data/DmUnit.h"
#include "data/Password.h"
#include "ui/MesajKaydi.h"
#include "ui/Yetki.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Warning text expected when a save is refused because the name or the password is blank; the
// refused-save tests compare the last recorded message with it.
const QString kBosMetni = QStringLiteral("Kasiyer Adı veya Şifresi boş bırakılamaz..");
// Warning text expected when the window is asked to close while a row is still being inserted or
// edited.
const QString kKapatmaMetni = QStringLiteral("Lütfen önce kayıt işlemini tamamlayınız...");

// Types text key by key, as a keyboard would (QTest::keyClicks cannot send
// letters outside Latin-1 such as ş and ı).
void yaz(QWidget* w, const QString& metin)
{
    // Each character goes out as one click event whose key code is unknown but whose text is the
    // character, so the widget takes it as typed input and any per-keystroke handling, such as
    // upper-casing, runs just as it would for a user.
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// QtTest runs all the private slots on one object, so m_home and m_dm live for the whole run. The
// database made in initTestCase is shared, and rows added by earlier slots are still there in
// later ones. Each slot builds its own form with acikForm.
class TstKasiyerForm : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Data module opened on the test database; its KasiyerTB data set is the one every form works
    // on, and the tests read its state and current record directly.
    TDM m_dm;
    // Counter that gives each cashier stored by kasiyerEkle a distinct name.
    int m_sira = 0;

    // A cashier stored directly; the eleven rights all hold hak.
    qint64 kasiyerEkle(const QString& sifre, const QString& yonetici = QStringLiteral("H"),
                       const QString& hak = QStringLiteral("H"))
    {
        // The id is taken from the generator before the insert so it can be returned to the
        // caller.
        const qint64 id = m_dm.connection().nextValue(QStringLiteral("GEN_KASIYER_ID"));
        QStringList kolonlar = {QStringLiteral("KASIYER_ID"), QStringLiteral("KASIYER_ADI"),
                                QStringLiteral("KASIYER_SIFRE"), QStringLiteral("YONETICI")};
        // The pre-increment makes the first stored name "KASİYER 1", the next "KASİYER 2". The
        // password goes in exactly as passed, so a test can store either plain text or a hash from
        // Password::hash.
        QVariantList degerler = {id, QStringLiteral("KASİYER %1").arg(++m_sira), sifre, yonetici};
        // One column per right named by hakKolonlari, every one set to the same hak value.
        for (const QString& k : TKasiyerForm::hakKolonlari()) {
            kolonlar << k;
            degerler << hak;
        }
        // One "?" per column, so the placeholders always match degerler: four fixed columns plus
        // one per right.
        QStringList isaretler;
        for (int i = 0; i < kolonlar.size(); ++i)
            isaretler << QStringLiteral("?");
        m_dm.connection().execute(QStringLiteral("INSERT INTO KASIYER (%1) VALUES (%2)")
                                      .arg(kolonlar.join(QLatin1Char(',')), isaretler.join(QLatin1Char(','))),
                                  degerler);
        return id;
    }

    // Reads the row straight from the database rather than from KasiyerTB, so assertions see only
    // what was actually committed.
    db::ResultSet satir(qint64 id)
    {
        return m_dm.connection().query(QStringLiteral("SELECT * FROM KASIYER WHERE KASIYER_ID=?"), {id});
    }

    // COUNT(*) returns a single row with a single column, read at [0][0].
    qlonglong kasiyerSayisi()
    {
        return m_dm.connection()
            .query(QStringLiteral("SELECT COUNT(*) FROM KASIYER"))
            .rows[0][0]
            .toLongLong();
    }

    // The form is shown and made the active window so focus changes and key events reach its
    // widgets. The unique_ptr destroys it when the slot ends, which kapanmadanYokEdilenPencere
    // relies on.
    std::unique_ptr<TKasiyerForm> acikForm()
    {
        auto f = std::make_unique<TKasiyerForm>(m_dm);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // Picks a cashier by a click on his row in the list.
    void sec(TKasiyerForm& f, qint64 id)
    {
        // Linear scan of the data set for the row holding id; r ends at recordCount if none does.
        const DataSet& t = *m_dm.KasiyerTB;
        int r = 0;
        while (r < t.recordCount() && t.fieldAt(r, QStringLiteral("KASIYER_ID")).toLongLong() != id)
            ++r;
        // A failing QVERIFY here returns only from this helper, not from the calling slot.
        QVERIFY(r < t.recordCount());
        // The click goes to the KASIYER_ADI cell, a visible column. scrollTo comes first so
        // visualRect lies inside the viewport.
        const QModelIndex i = t.index(r, t.columnIndex(QStringLiteral("KASIYER_ADI")));
        f.KasiyerGrid->scrollTo(i);
        QTest::mouseClick(f.KasiyerGrid->viewport(), Qt::LeftButton, {},
                          f.KasiyerGrid->visualRect(i).center());
        // The click must have moved the data set's current record to the chosen cashier.
        QCOMPARE(t.field(QStringLiteral("KASIYER_ID")).toLongLong(), id);
    }

private slots:
    // Creates the database with its built-in administrator "YÖNETİCİ" and password 1234. Later
    // slots treat that row as id 0 with the administrator flag set.
    void initTestCase()
    {
        m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        m_dm.openDatabase(m_home.params());
    }

    // Opens the window and checks its title, the visible list columns and how the first row is
    // shown before any editing.
    void listeIkiKolonGosterir()
    {
        auto f = acikForm();
        QCOMPARE(f->windowTitle(), QStringLiteral("Kasiyer Tanımları"));
        QCOMPARE(f->BaslikLbl->text(), QStringLiteral("Kasiyer Tanımları"));
        QVERIFY(m_dm.KasiyerTB->isActive());
        QStringList basliklar;
        // Collects the header text of the columns the grid leaves visible, in column order.
        for (int c = 0; c < m_dm.KasiyerTB->columnCount(); ++c)
            if (!f->KasiyerGrid->isColumnHidden(c))
                basliklar << m_dm.KasiyerTB->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, QStringList({QStringLiteral("Kasiyer"), QStringLiteral("Yönetici")}));
        // The first row is shown in the edit controls, its password never.
        QCOMPARE(f->KasiyerAdiEd->text(), QStringLiteral("YÖNETİCİ"));
        QVERIFY(f->SifreEd->text().isEmpty());
        QCOMPARE(f->SifreEd->echoMode(), QLineEdit::Password);
        QVERIFY(f->YoneticiCb->isChecked());
        // Saving is disabled until editing starts.
        QVERIFY(!f->KaydetBtn->isEnabled());
    }

    // Each row gives typed text and the upper-cased form expected in the box and in storage.
    void yeniKasiyerBuyukHarfleSaklanir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenenAd");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("beklenenSifre");
        QTest::newRow("ayşe") << "ayşe"
                              << "AYŞE"
                              << "abc1"
                              << "ABC1";
        // Expects dotted i to become İ and dotless ı to become I. Locale-independent upper-casing
        // would turn i into plain I, so this row checks that Turkish casing rules are applied.
        QTest::newRow("i ve ı") << "istanbul ığdır"
                                << "İSTANBUL IĞDIR"
                                << "şifre"
                                << "ŞİFRE";
        // An already capital name stays as it is. A password padded with blanks is expected to be
        // stored and verified as "PASS9", without the blanks.
        QTest::newRow("büyük harf ve rakam") << "ÇÖĞÜ 2"
                                             << "ÇÖĞÜ 2"
                                             << "  pass9 "
                                             << "PASS9";
    }

    void yeniKasiyerBuyukHarfleSaklanir()
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenenAd);
        QFETCH(QString, sifre);
        QFETCH(QString, beklenenSifre);
        // Records the message boxes raised while it lives, so a count of 0 after saving shows that
        // the save raised none.
        MesajKaydi kayit;
        auto f = acikForm();
        QTest::mouseClick(f->YeniBtn, Qt::LeftButton);
        // QTRY_VERIFY waits, because focus may reach the name box only after pending events are
        // processed.
        QTRY_VERIFY(f->KasiyerAdiEd->hasFocus());
        QVERIFY(f->duzenleniyor());
        // The new record's id is read from the data set right after "Yeni", before anything is
        // typed or saved.
        const qint64 id = m_dm.KasiyerTB->field(QStringLiteral("KASIYER_ID")).toLongLong();
        // A new cashier starts without any flag.
        QVERIFY(!f->YoneticiCb->isChecked());
        for (const QString& k : TKasiyerForm::hakKolonlari())
            QVERIFY(!f->hakKutusu(k)->isChecked());

        yaz(f->KasiyerAdiEd, ad);
        // Text is upper-cased as it is typed, for example "ayşe" shows as "AYŞE".
        QCOMPARE(f->KasiyerAdiEd->text(), beklenenAd);
        yaz(f->SifreEd, sifre);
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QCOMPARE(kayit.sayi(), 0);
        QVERIFY(!f->duzenleniyor());

        const db::ResultSet rs = satir(id);
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.first(QStringLiteral("KASIYER_ADI")).toString(), beklenenAd.trimmed());
        QCOMPARE(rs.first(QStringLiteral("YONETICI")).toString(), QStringLiteral("H"));
        for (const QString& k : TKasiyerForm::hakKolonlari())
            QCOMPARE(rs.first(k).toString(), QStringLiteral("H"));
        // The password column must hold a hash of the upper-cased, trimmed text, never the text
        // itself.
        const QString saklanan = rs.first(QStringLiteral("KASIYER_SIFRE")).toString();
        QVERIFY(Password::isHash(saklanan));
        QVERIFY(Password::verify(saklanan, beklenenSifre));
        // Typed in small letters, it was stored in capitals: the small form no longer matches.
        QVERIFY(!Password::verify(saklanan, sifre.trimmed()));
        // After a save the password box is cleared again.
        QVERIFY(f->SifreEd->text().isEmpty());

        // Until rights are ticked, the new cashier may open no guarded action.
        Yetki yetki(m_dm);
        // Loads the rights of the new cashier, whose id is passed as a string.
        yetki.yukle(QString::number(id));
        for (const QString& k : TKasiyerForm::hakKolonlari())
            QVERIFY(!yetki.izinli(k));
        QVERIFY(!yetki.yonetici());
    }

    // insert() puts text in without key events, so this checks that pasted text is upper-cased
    // too.
    void yapistirilanMetinDeBuyur()
    {
        auto f = acikForm();
        QTest::mouseClick(f->YeniBtn, Qt::LeftButton);
        f->KasiyerAdiEd->insert(QStringLiteral("çiğdem ılgın"));
        QCOMPARE(f->KasiyerAdiEd->text(), QStringLiteral("ÇİĞDEM ILGIN"));
        // Cancelling drops the inserted row, so it does not linger on the shared data set for
        // later slots.
        f->iptal();
    }

    void enterSonrakiKontroleGecer()
    {
        MesajKaydi kayit;
        auto f = acikForm();
        QTest::mouseClick(f->YeniBtn, Qt::LeftButton);
        QTRY_VERIFY(f->KasiyerAdiEd->hasFocus());
        // Both Return and keypad Enter move focus forward one control.
        QTest::keyClick(f->KasiyerAdiEd, Qt::Key_Return);
        QVERIFY(f->SifreEd->hasFocus());
        QTest::keyClick(f->SifreEd, Qt::Key_Enter);
        QVERIFY(f->YoneticiCb->hasFocus());
        // Enter neither saves nor closes.
        QVERIFY(f->isVisible());
        QVERIFY(f->duzenleniyor());
        QCOMPARE(kayit.sayi(), 0);
        f->iptal();
    }

    // Deleting the built-in administrator must raise one warning and leave both the row and the
    // count unchanged.
    void yerlesikYoneticiSilinemez()
    {
        const qlonglong once = kasiyerSayisi();
        MesajKaydi kayit;
        auto f = acikForm();
        sec(*f, 0);
        QTest::mouseClick(f->SilBtn, Qt::LeftButton);
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu kullanıcıyı silemezsiniz.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        QVERIFY(!kayit.kutular().last().soru);
        QCOMPARE(kasiyerSayisi(), once);
        QCOMPARE(satir(0).rows.size(), 1);
    }

    void silmeSorulur()
    {
        const qint64 id = kasiyerEkle(QStringLiteral("X"));
        MesajKaydi kayit;
        auto f = acikForm();
        sec(*f, id);
        // The next question box is answered No, so the first delete must leave the row in place.
        kayit.cevapla(false);
        QTest::mouseClick(f->SilBtn, Qt::LeftButton);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Bu Kasiyeri Silmek İstediğinizden Emin misiniz ?"));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ? ::."));
        QVERIFY(kayit.kutular().last().soru);
        QCOMPARE(satir(id).rows.size(), 1);

        // Now answered Yes. The count of 2 is the two question boxes, with no extra message after
        // the delete.
        kayit.cevapla(true);
        const int satirlar = m_dm.KasiyerTB->recordCount();
        QTest::mouseClick(f->SilBtn, Qt::LeftButton);
        QCOMPARE(kayit.sayi(), 2);
        QCOMPARE(satir(id).rows.size(), 0);
        // The row leaves the data set as well as the table, so locate can no longer find it.
        QCOMPARE(m_dm.KasiyerTB->recordCount(), satirlar - 1);
        QVERIFY(!m_dm.KasiyerTB->locate(QStringLiteral("KASIYER_ID"), id));
    }

    // The built-in administrator keeps his flag, however his row came into editing.
    void yoneticiKutusu_data()
    {
        QTest::addColumn<bool>("yerlesik");
        QTest::addColumn<bool>("yazarak"); // editing started by typing instead of "Düzelt"
        QTest::newRow("0, Düzelt") << true << false;
        QTest::newRow("0, yazarak") << true << true;
        QTest::newRow("diğer, Düzelt") << false << false;
    }

    void yoneticiKutusu()
    {
        QFETCH(bool, yerlesik);
        QFETCH(bool, yazarak);
        // The built-in row is id 0; otherwise a fresh cashier with plain password "X" is used.
        const qint64 id = yerlesik ? 0 : kasiyerEkle(QStringLiteral("X"));
        auto f = acikForm();
        sec(*f, id);
        if (yazarak)
            yaz(f->KasiyerAdiEd, QStringLiteral("x"));
        else
            QTest::mouseClick(f->DuzeltBtn, Qt::LeftButton);
        QVERIFY(f->duzenleniyor());
        // The administrator box is disabled only for the built-in row, whether editing began with
        // "Düzelt" or by typing.
        QCOMPARE(f->YoneticiCb->isEnabled(), !yerlesik);
        // On the disabled box the click changes nothing. On another row it toggles the box, and
        // iptal then discards the change.
        QTest::mouseClick(f->YoneticiCb, Qt::LeftButton);
        f->iptal();
        if (yerlesik) QCOMPARE(satir(0).first(QStringLiteral("YONETICI")).toString(), QStringLiteral("E"));
    }

    void bosAdVeyaSifreReddedilir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        // Blank and blanks-only names and passwords, alone and together; each must be refused with
        // the same warning.
        QTest::newRow("ad boş") << ""
                                << "parola";
        QTest::newRow("ad boşluk") << "   "
                                   << "parola";
        QTest::newRow("şifre boş") << "ali"
                                   << "";
        QTest::newRow("şifre boşluk") << "ali"
                                      << "   ";
        QTest::newRow("ikisi de boş") << ""
                                      << "";
    }

    void bosAdVeyaSifreReddedilir()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        const qlonglong once = kasiyerSayisi();
        MesajKaydi kayit;
        auto f = acikForm();
        QTest::mouseClick(f->YeniBtn, Qt::LeftButton);
        yaz(f->KasiyerAdiEd, ad);
        yaz(f->SifreEd, sifre);
        // kaydet is called directly so its false return, meaning refused, can be checked.
        QVERIFY(!f->kaydet());
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonMetin(), kBosMetni);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        // The row stays in editing with what was typed.
        QCOMPARE(m_dm.KasiyerTB->state(), DataSet::State::Insert);
        // The box keeps exactly what was typed, upper-cased, blanks included; for example "   "
        // stays "   ".
        QCOMPARE(f->SifreEd->text(), sifre.toUpper());
        QCOMPARE(kasiyerSayisi(), once);
        f->iptal();
    }

    // An existing cashier whose password box is blanked out by blanks only.
    void mevcutKasiyerdeBoslukSifreReddedilir()
    {
        const QString hash = Password::hash(QStringLiteral("ESKİ"));
        const qint64 id = kasiyerEkle(hash);
        MesajKaydi kayit;
        auto f = acikForm();
        sec(*f, id);
        // Typing into the password box starts editing without "Düzelt". A blanks-only password is
        // refused even on an existing row.
        yaz(f->SifreEd, QStringLiteral("  "));
        QVERIFY(!f->kaydet());
        QCOMPARE(kayit.sonMetin(), kBosMetni);
        f->iptal();
        // After cancelling, the stored hash is untouched.
        QCOMPARE(satir(id).first(QStringLiteral("KASIYER_SIFRE")).toString(), hash);
    }

    void dokunulmayanSifreKorunur()
    {
        const QString hash = Password::hash(QStringLiteral("ESKİ"));
        const qint64 id = kasiyerEkle(hash);
        MesajKaydi kayit;
        auto f = acikForm();
        sec(*f, id);
        // The stored hash is never put into the box.
        QVERIFY(f->SifreEd->text().isEmpty());
        QTest::mouseClick(f->DuzeltBtn, Qt::LeftButton);
        // selectAll makes the typed text replace the old name rather than add to it.
        f->KasiyerAdiEd->selectAll();
        yaz(f->KasiyerAdiEd, QStringLiteral("yeni ad"));
        QTest::mouseClick(f->hakKutusu(QStringLiteral("ODEME")), Qt::LeftButton);
        // An empty password box on an existing row is accepted and keeps the stored hash. Blanks
        // alone, by contrast, are refused, as mevcutKasiyerdeBoslukSifreReddedilir shows.
        QVERIFY(f->kaydet());
        QCOMPARE(kayit.sayi(), 0);
        const db::ResultSet rs = satir(id);
        QCOMPARE(rs.first(QStringLiteral("KASIYER_ADI")).toString(), QStringLiteral("YENİ AD"));
        QCOMPARE(rs.first(QStringLiteral("ODEME")).toString(), QStringLiteral("E"));
        QCOMPARE(rs.first(QStringLiteral("KASIYER_SIFRE")).toString(), hash);
    }

    // A plain password of an older database is replaced by the hash of the typed one.
    void yazilanSifreDegistirir()
    {
        // Stores the plain password "düz", as an older database would hold it.
        const qint64 id = kasiyerEkle(QStringLiteral("düz"));
        auto f = acikForm();
        sec(*f, id);
        yaz(f->SifreEd, QStringLiteral("yeni"));
        QVERIFY(f->kaydet());
        const QString saklanan = satir(id).first(QStringLiteral("KASIYER_SIFRE")).toString();
        QVERIFY(Password::isHash(saklanan));
        // "yeni" was upper-cased as typed, so the hash must verify against "YENİ".
        QVERIFY(Password::verify(saklanan, QStringLiteral("YENİ")));
        QVERIFY(!Password::verify(saklanan, QStringLiteral("düz")));
    }

    void kutuVeTumuSatiraYazarKaydetSaklar()
    {
        const qint64 id = kasiyerEkle(QStringLiteral("X"));
        auto f = acikForm();
        sec(*f, id);
        // A click on a right's box starts editing and writes "E" into the data set at once. The
        // database still holds "H" until the row is saved.
        QTest::mouseClick(f->hakKutusu(QStringLiteral("RAPORLAR")), Qt::LeftButton);
        QCOMPARE(m_dm.KasiyerTB->state(), DataSet::State::Edit);
        QCOMPARE(m_dm.KasiyerTB->fieldText(QStringLiteral("RAPORLAR")), QStringLiteral("E"));
        QCOMPARE(satir(id).first(QStringLiteral("RAPORLAR")).toString(), QStringLiteral("H"));
        // Cancelling reverts both the field and the box.
        f->iptal();
        QVERIFY(!f->hakKutusu(QStringLiteral("RAPORLAR"))->isChecked());

        // "Tümünü İşaretle" starts editing by itself and ticks every right, but not the
        // administrator box. The database keeps "H" until kaydet.
        QTest::mouseClick(f->TumunuIsaretleBtn, Qt::LeftButton);
        QVERIFY(f->duzenleniyor());
        for (const QString& k : TKasiyerForm::hakKolonlari()) {
            QVERIFY(f->hakKutusu(k)->isChecked());
            QCOMPARE(satir(id).first(k).toString(), QStringLiteral("H"));
        }
        QVERIFY(!f->YoneticiCb->isChecked());
        QVERIFY(f->kaydet());
        db::ResultSet rs = satir(id);
        for (const QString& k : TKasiyerForm::hakKolonlari())
            QCOMPARE(rs.first(k).toString(), QStringLiteral("E"));
        QCOMPARE(rs.first(QStringLiteral("YONETICI")).toString(), QStringLiteral("H"));

        // "Tümünü Kaldır" also starts editing by itself, so the following kaydet succeeds and
        // writes "H" to every right.
        QTest::mouseClick(f->TumunuKaldirBtn, Qt::LeftButton);
        for (const QString& k : TKasiyerForm::hakKolonlari())
            QVERIFY(!f->hakKutusu(k)->isChecked());
        QVERIFY(f->kaydet());
        rs = satir(id);
        for (const QString& k : TKasiyerForm::hakKolonlari())
            QCOMPARE(rs.first(k).toString(), QStringLiteral("H"));
    }

    // An empty flag shows unticked and stays empty unless it is clicked.
    void bosBayrakIsaretsizGorunur()
    {
        // Both the administrator flag and every right are stored empty rather than "H" or "E".
        const qint64 id = kasiyerEkle(QStringLiteral("X"), QString(), QString());
        auto f = acikForm();
        sec(*f, id);
        QVERIFY(!f->YoneticiCb->isChecked());
        QVERIFY(!f->hakKutusu(QStringLiteral("SATIS_SIL"))->isChecked());
        QTest::mouseClick(f->DuzeltBtn, Qt::LeftButton);
        QVERIFY(f->kaydet());
        // Saving without touching the box leaves the flag empty; it is not turned into "H".
        QCOMPARE(satir(id).first(QStringLiteral("SATIS_SIL")).toString(), QString());
    }

    // Moving to another row would store the edited one unchecked: the list
    // does not move until the row is saved or cancelled.
    void duzenlerkenListeKilitli()
    {
        const qint64 a = kasiyerEkle(QStringLiteral("X"));
        const qint64 b = kasiyerEkle(QStringLiteral("X"));
        const QString adA = satir(a).first(QStringLiteral("KASIYER_ADI")).toString();
        auto f = acikForm();
        sec(*f, a);
        yaz(f->KasiyerAdiEd, QStringLiteral("z"));
        QVERIFY(f->duzenleniyor());
        DataSet& t = *m_dm.KasiyerTB;
        int rb = 0;
        // Finds b's row index to aim the click at.
        while (t.fieldAt(rb, QStringLiteral("KASIYER_ID")).toLongLong() != b)
            ++rb;
        const QModelIndex ib = t.index(rb, t.columnIndex(QStringLiteral("KASIYER_ADI")));
        QTest::mouseClick(f->KasiyerGrid->viewport(), Qt::LeftButton, {},
                          f->KasiyerGrid->visualRect(ib).center());
        // The click on b's row is ignored: a stays current and stays in editing.
        QCOMPARE(t.field(QStringLiteral("KASIYER_ID")).toLongLong(), a);
        QVERIFY(f->duzenleniyor());
        // Nothing was stored for a by the attempted move.
        QCOMPARE(satir(a).first(QStringLiteral("KASIYER_ADI")).toString(), adA);
        f->iptal();
        // Cancelling brings a's stored name back into the box.
        QCOMPARE(f->KasiyerAdiEd->text(), adA);
    }

    void duzenlerkenKapanmaz_data()
    {
        QTest::addColumn<bool>("yeniSatir");
        // yol picks how closing is attempted.
        QTest::addColumn<int>("yol"); // 0 "Kapat", 1 Escape, 2 the window's close button
        QTest::newRow("yeni satır, Kapat") << true << 0;
        QTest::newRow("yeni satır, Esc") << true << 1;
        QTest::newRow("düzeltme, pencere kapat") << false << 2;
        QTest::newRow("düzeltme, Kapat") << false << 0;
    }

    void duzenlerkenKapanmaz()
    {
        QFETCH(bool, yeniSatir);
        QFETCH(int, yol);
        MesajKaydi kayit;
        auto f = acikForm();
        // With "Düzelt" the current row is the first one, the built-in administrator, which is
        // cancelled before the window closes.
        QTest::mouseClick(yeniSatir ? f->YeniBtn : f->DuzeltBtn, Qt::LeftButton);
        // Captures by reference so the same closing path is tried once while editing and once
        // after cancelling.
        auto kapat = [&] {
            if (yol == 0)
                QTest::mouseClick(f->KapatBtn, Qt::LeftButton);
            else if (yol == 1)
                QTest::keyClick(f.get(), Qt::Key_Escape);
            else
                f->close();
        };
        kapat();
        // The refused close raises exactly one warning, and the window stays open in editing with
        // the data set still active.
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonMetin(), kKapatmaMetni);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        QVERIFY(f->isVisible());
        QVERIFY(f->duzenleniyor());
        QVERIFY(m_dm.KasiyerTB->isActive());

        // After cancelling, the close goes through with no new message. The window hides and the
        // shared data set is closed.
        QTest::mouseClick(f->IptalBtn, Qt::LeftButton);
        kapat();
        QCOMPARE(kayit.sayi(), 1);
        QVERIFY(!f->isVisible());
        QVERIFY(!m_dm.KasiyerTB->isActive());
    }

    // An administrator who takes away his own administrator flag loses the
    // guarded actions once the window has closed and his row is re-read.
    void kendiYoneticiliginiKaldiran()
    {
        // The cashier is an administrator with every right "H", yet izinli("RAPORLAR") holds: the
        // administrator flag alone grants the guarded actions.
        const qint64 id = kasiyerEkle(QStringLiteral("X"), QStringLiteral("E"), QStringLiteral("H"));
        Yetki yetki(m_dm);
        yetki.yukle(QString::number(id));
        QVERIFY(yetki.yoneticiKontrol(nullptr));
        QVERIFY(yetki.izinli(QStringLiteral("RAPORLAR")));

        MesajKaydi kayit;
        auto f = acikForm();
        sec(*f, id);
        QTest::mouseClick(f->DuzeltBtn, Qt::LeftButton);
        QVERIFY(f->YoneticiCb->isEnabled());
        // The box is enabled because this is not the built-in row, so the cashier can untick his
        // own flag.
        QTest::mouseClick(f->YoneticiCb, Qt::LeftButton);
        QVERIFY(!f->YoneticiCb->isChecked());
        QTest::mouseClick(f->KaydetBtn, Qt::LeftButton);
        QTest::mouseClick(f->KapatBtn, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(kayit.sayi(), 0);

        // yenile re-reads the row. With no administrator flag and every right "H", both checks
        // fail, and each shows its own message in the order recorded by metinler.
        yetki.yenile();
        QVERIFY(!yetki.kontrol(nullptr, QStringLiteral("RAPORLAR"),
                               QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır..")));
        QVERIFY(!yetki.yoneticiKontrol(nullptr));
        QCOMPARE(kayit.metinler(),
                 QStringList({QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır.."),
                              QStringLiteral("Bu bölüme girmeye yetkiniz bulunmamaktadır..")}));
    }

    // A window destroyed with an unsaved row leaves nothing behind on the shared data set.
    void kapanmadanYokEdilenPencere()
    {
        // The form lives only inside the block, so it is destroyed mid-insert without being closed
        // or cancelled.
        const qlonglong once = kasiyerSayisi();
        {
            auto f = acikForm();
            QTest::mouseClick(f->YeniBtn, Qt::LeftButton);
            yaz(f->KasiyerAdiEd, QStringLiteral("yarım"));
        }
        // Destroying the form cancelled the insert and closed the data set: it is inactive and the
        // count is unchanged.
        QCOMPARE(m_dm.KasiyerTB->state(), DataSet::State::Inactive);
        QCOMPARE(kasiyerSayisi(), once);
    }
};

// Builds the application object and runs every private slot in order, each data-driven slot once
// per data row.
QTEST_MAIN(TstKasiyerForm)
#include "tst_kasiyerform.moc"
