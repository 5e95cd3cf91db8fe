// The product card on a real embedded database: weighed and own barcodes,
// the duplicate test, saving only what changed while another till works on
// the same product, and the card's widgets.
#include "StokTestOrtami.h"

#include "data/DatabaseSetup.h"
#include "stock/UrunKaydi.h"
#include "stock/UrunUnit.h"
#include "ui/MesajKaydi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// init and cleanup give every slot a fresh StokTestOrtami. Row counts such as SELECT COUNT(*)
// therefore start from an empty STOK table in each slot.
class TstUrunKarti : public QObject
{
    Q_OBJECT

    std::unique_ptr<StokTestOrtami> m_ortam;

    // Digits handed out in order, for the own-barcode maker.
    static std::function<int()> rakamlar(const QString& dizi)
    {
        // The position lives in a shared_ptr, so every copy of the returned std::function advances
        // the same counter. The modulo wraps around the string: "123456780" yields 1,2,…,8,0,1,…
        auto i = std::make_shared<int>(0);
        return [dizi, i] { return dizi.at((*i)++ % dizi.size()).digitValue(); };
    }

private slots:
    void init() { m_ortam = std::make_unique<StokTestOrtami>(); }
    void cleanup() { m_ortam.reset(); }

    // tartiliBarkodOlustur takes the highest stored barcode with the given prefix. It reads the
    // characters from the third one on as a number, adds one, and builds prefix + number (at least
    // five digits) + 000000, putting the number in TERAZI_PLU. For example, the maximum
    // 2799999000000 gives 100000 and a 14-character barcode. The short code "2912" gives 12 + 1 =
    // 13, and other prefixes are ignored.
    void tartili_data()
    {
        QTest::addColumn<QStringList>("kayitli");
        QTest::addColumn<QString>("onEk");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<qint64>("plu");
        QTest::newRow("first 28") << QStringList{} << "28"
                                  << "2800001000000" << qint64(1);
        QTest::newRow("after 41") << QStringList{"2700041000000"} << "27"
                                  << "2700042000000" << qint64(42);
        QTest::newRow("six digits") << QStringList{"2799999000000"} << "27"
                                    << "27100000000000" << qint64(100000);
        QTest::newRow("own sequence per prefix")
            << QStringList{"2700041000000", "2800007000000", "2900100000000"} << "28"
            << "2800008000000" << qint64(8);
        QTest::newRow("short highest") << QStringList{"2912"} << "29"
                                       << "2900013000000" << qint64(13);
    }
    void tartili()
    {
        QFETCH(QStringList, kayitli);
        QFETCH(QString, onEk);
        QFETCH(QString, barkod);
        QFETCH(qint64, plu);
        for (const QString& b : kayitli)
            m_ortam->urun(b, QStringLiteral("ÜRÜN ") + b);
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        // An empty optional means success. When it fails, the optional carries the message text.
        QVERIFY(!k.tartiliBarkodOlustur(onEk));
        QCOMPARE(k.metin(QStringLiteral("BARKOD")), barkod);
        QCOMPARE(k.deger(QStringLiteral("TERAZI_PLU")).toLongLong(), plu);
        // The card records that its barcode was generated and not typed in.
        QVERIFY(k.barkodUretildi());
    }

    // Characters 3 to 7 of the highest code are not a number: a message,
    // nothing changed.
    void tartiliSayiDegil()
    {
        m_ortam->urun(QStringLiteral("27ABCDE000000"), QStringLiteral("BOZUK"));
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        k.setDeger(QStringLiteral("BARKOD"), QStringLiteral("ESKİ"));
        k.setDeger(QStringLiteral("TERAZI_PLU"), 5);
        // The error names the barcode it could not read. BARKOD, TERAZI_PLU and the generated flag
        // are all left as they were.
        const auto hata = k.tartiliBarkodOlustur(QStringLiteral("27"));
        QVERIFY(hata);
        QVERIFY(hata->contains(QStringLiteral("27ABCDE000000")));
        QCOMPARE(k.metin(QStringLiteral("BARKOD")), QStringLiteral("ESKİ"));
        QCOMPARE(k.deger(QStringLiteral("TERAZI_PLU")).toInt(), 5);
        QVERIFY(!k.barkodUretildi());
    }

    // Once 27100000000000 is stored the text maximum is still 2799999000000:
    // the next press proposes the same code and the save refuses it.
    void ondortHane()
    {
        m_ortam->urun(QStringLiteral("2799999000000"), QStringLiteral("SON"));
        m_ortam->urun(QStringLiteral("27100000000000"), QStringLiteral("UZUN"));
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        QVERIFY(!k.tartiliBarkodOlustur(QStringLiteral("27")));
        QCOMPARE(k.metin(QStringLiteral("BARKOD")), QStringLiteral("27100000000000"));
        k.setDeger(QStringLiteral("STOK_ADI"), QStringLiteral("YENİ"));
        // The duplicate check runs inside kaydet. The message names the product that already holds
        // the barcode, with a \r\n between the two lines.
        const UrunKaydi::Sonuc s = k.kaydet();
        QCOMPARE(s.tur, UrunKaydi::Sonuc::Tur::BarkodKullanilmis);
        QCOMPARE(s.mesaj,
                 QStringLiteral("Bu barkod daha önce aşağıdaki üründe kullanılmış..\r\nÜrün Adı :'UZUN'"));
    }

    // The card's own stored barcode counts as the highest.
    void kendiBarkoduEnYuksek()
    {
        // duzelt loads the stored product into the card. Its own 2700050000000 is the highest, so
        // the proposal is 51.
        const qint64 id = m_ortam->urun(QStringLiteral("2700050000000"), QStringLiteral("KENDİ"));
        UrunKaydi k(m_ortam->conn());
        QVERIFY(k.duzelt(id));
        QVERIFY(!k.tartiliBarkodOlustur(QStringLiteral("27")));
        QCOMPARE(k.metin(QStringLiteral("BARKOD")), QStringLiteral("2700051000000"));
    }

    void oto()
    {
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        // Example: the digits 1–8 and 0 give 869123456780. The weighted sum
        // 8+18+9+3+2+9+4+15+6+21+8+0 is 103, so the check digit is (10−3)%10 = 7.
        QCOMPARE(k.otoBarkod(rakamlar(QStringLiteral("123456780"))), QStringLiteral("8691234567807"));
        QVERIFY(k.barkodUretildi());
        // Every code drawn is "869", nine digits without 9, and a valid check digit.
        for (int i = 0; i < 200; ++i) {
            // Without an argument, otoBarkod draws its own digits. 200 draws are checked against
            // the EAN-13 weights of 1 and 3.
            const QString c = k.otoBarkod();
            QCOMPARE(c.size(), 13);
            QVERIFY(c.startsWith(QStringLiteral("869")));
            QVERIFY(!c.mid(3, 9).contains(QLatin1Char('9')));
            int s = 0;
            for (int j = 0; j < 12; ++j)
                s += c.at(j).digitValue() * (j % 2 ? 3 : 1);
            QCOMPARE(c.at(12).digitValue(), (10 - s % 10) % 10);
        }
    }

    // The product's own barcode is free for it; another product's is drawn again.
    void otoKendiBarkodu()
    {
        const qint64 id = m_ortam->urun(QStringLiteral("8691234567807"), QStringLiteral("KENDİ"));
        UrunKaydi k(m_ortam->conn());
        QVERIFY(k.duzelt(id));
        // While editing the product that already holds the drawn code, the code is accepted as it
        // stands.
        QCOMPARE(k.otoBarkod(rakamlar(QStringLiteral("123456780"))), QStringLiteral("8691234567807"));
        UrunKaydi baska(m_ortam->conn());
        baska.yeni();
        // For a new card, the first nine digits give the code already taken by KENDİ. The next
        // nine zeros are drawn instead, giving 869000000000 and the check digit 5.
        QCOMPARE(baska.otoBarkod(rakamlar(QStringLiteral("123456780000000000"))),
                 QStringLiteral("869000000000") + QString::number(Ean13Check("869000000000")));
    }

    void kopyaBarkod()
    {
        m_ortam->urun(QStringLiteral("111"), QStringLiteral("O'NEIL ÇAY"));
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        k.setDeger(QStringLiteral("BARKOD"), QStringLiteral("111"));
        k.setDeger(QStringLiteral("STOK_ADI"), QStringLiteral("BAŞKA"));
        const UrunKaydi::Sonuc s = k.kaydet();
        QCOMPARE(s.tur, UrunKaydi::Sonuc::Tur::BarkodKullanilmis);
        // The single quote in the stored name shows up doubled in the message.
        QCOMPARE(
            s.mesaj,
            QStringLiteral("Bu barkod daha önce aşağıdaki üründe kullanılmış..\r\nÜrün Adı :'O''NEIL ÇAY'"));
        // The refused save inserts nothing, so only the first product remains.
        QCOMPARE(m_ortam->conn().query(QStringLiteral("SELECT COUNT(*) FROM STOK")).rows[0][0].toInt(), 1);
    }

    // A value made only of spaces counts as blank. The barcode is checked before the name, so when
    // both are empty the result is BarkodBos.
    void bosAlanlar_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("tur");
        QTest::newRow("blank barcode") << "   "
                                       << "AD" << int(UrunKaydi::Sonuc::Tur::BarkodBos);
        QTest::newRow("blank name") << "123"
                                    << "  " << int(UrunKaydi::Sonuc::Tur::AdBos);
        QTest::newRow("both") << ""
                              << "" << int(UrunKaydi::Sonuc::Tur::BarkodBos);
    }
    void bosAlanlar()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, ad);
        QFETCH(int, tur);
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        k.setDeger(QStringLiteral("BARKOD"), barkod);
        k.setDeger(QStringLiteral("STOK_ADI"), ad);
        QCOMPARE(int(k.kaydet().tur), tur);
        // Neither refusal writes a row to STOK.
        QCOMPARE(m_ortam->conn().query(QStringLiteral("SELECT COUNT(*) FROM STOK")).rows[0][0].toInt(), 0);
    }

    // A card open on one till while another till sells the product and
    // changes its price: the save writes only the name typed on the card.
    void ikiKasa()
    {
        // Two tills through the Firebird server when it runs, else two
        // attachments of the embedded engine.
        db::ConnectParams p = m_ortam->home.params();
        // With a server, a separate database file is created with an admin user. Otherwise both
        // connections attach to the embedded database in the test home.
        if (TestHome::serverAvailable()) {
            p = m_ortam->home.serverParams(QStringLiteral("ikikasa.fdb"));
            DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        }
        db::Connection kasa1, kasa2;
        kasa1.open(p);
        kasa2.open(p);
        const qint64 id = kasa1.nextValue(QStringLiteral("GEN_STOK_ID"));
        // MEVCUT starts at 0, so the effect of the other till's sale can be read off directly.
        kasa1.execute(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI, MEVCUT) "
                                     "VALUES (?, '555', 'SÜT', 12, 0)"),
                      {id});
        UrunKaydi kart(kasa1);
        QVERIFY(kart.duzelt(id));
        kart.setDeger(QStringLiteral("STOK_ADI"), QStringLiteral("SÜT 1 L"));
        // The other till sells 3 and changes the sale price meanwhile.
        kasa2.execute(QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR) "
                                     "VALUES (NEXT VALUE FOR GEN_STOK_HAREKET_ID, ?, 'C', 3)"),
                      {id});
        kasa2.execute(QStringLiteral("UPDATE STOK SET SATIS_FIYATI = 13 WHERE STOK_ID = ?"), {id});
        // Only the field set on the card counts as changed, even though the other till rewrote the
        // price underneath it.
        QCOMPARE(kart.degisenler(), QStringList{QStringLiteral("STOK_ADI")});
        QVERIFY(kart.kaydet().tamam());
        const db::ResultSet rs = kasa2.query(
            QStringLiteral("SELECT STOK_ADI, MEVCUT, SATIS_FIYATI FROM STOK WHERE STOK_ID = ?"), {id});
        QCOMPARE(rs.rows[0][0].toString(), QStringLiteral("SÜT 1 L"));
        // The 'C' movement of 3 shows up as −3 in MEVCUT. The card's save did not write back the 0
        // it loaded.
        QCOMPARE(rs.rows[0][1].toDouble(), -3.0);
        // The sale price stays as the other till set it.
        QCOMPARE(rs.rows[0][2].toDouble(), 13.0);
    }

    void baskaKasadaSilindi()
    {
        const qint64 id = m_ortam->urun(QStringLiteral("556"), QStringLiteral("SİLİNEN"));
        UrunKaydi kart(m_ortam->conn());
        QVERIFY(kart.duzelt(id));
        m_ortam->conn().execute(QStringLiteral("DELETE FROM STOK WHERE STOK_ID = ?"), {id});
        kart.setDeger(QStringLiteral("STOK_ADI"), QStringLiteral("YENİ AD"));
        // The row vanished under the open card. kaydet reports Silinmis and does not insert the
        // product again, so the count stays 0.
        QCOMPARE(kart.kaydet().tur, UrunKaydi::Sonuc::Tur::Silinmis);
        QCOMPARE(m_ortam->conn().query(QStringLiteral("SELECT COUNT(*) FROM STOK")).rows[0][0].toInt(), 0);
    }

    void kdvListesi()
    {
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        TUrunForm f(m_ortam->dm, k, 2);
        QStringList oranlar;
        for (int i = 0; i < f.KdvCmb->count(); ++i)
            oranlar << f.KdvCmb->itemText(i);
        // The KDV combo must offer each of these rates, in any order.
        for (const char* o : {"1", "10", "20", "0", "8", "18"})
            QVERIFY2(oranlar.contains(QLatin1String(o)), o);
        f.vazgec();
    }

    // The card through its widgets: a new product typed in and saved with F2.
    void kartIleYeniUrun()
    {
        MesajKaydi kayit;
        UrunKaydi k(m_ortam->conn());
        // yeni returns the new product's id, which is used later to read the saved row back.
        const qint64 id = k.yeni();
        TUrunForm f(m_ortam->dm, k, 2);
        f.WebCb->setChecked(false);
        f.show();
        // Closing before saving does nothing.
        f.close();
        QVERIFY(f.isVisible());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        // F2 with an empty barcode.
        QTest::keyRelease(f.AdEd, Qt::Key_F2);
        QCOMPARE(kayit.sonMetin(), QStringLiteral("BARKOD alanı boş geçilemez.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::NoIcon);
        QTest::keyClicks(f.BarkodEd, QStringLiteral("abc1"));
        // Typed barcode letters are turned into upper case. The name set below is stored exactly
        // as typed.
        QCOMPARE(f.BarkodEd->text(), QStringLiteral("ABC1"));
        f.AdEd->setText(QStringLiteral("ığdır kayısısı"));
        // Both price fields are read whichever separators the text uses: "1.234,5" is stored as
        // 1234.5 and "1,234.75" as 1234.75.
        f.AlisEd->setText(QStringLiteral("1.234,5"));
        f.SatisEd->setText(QStringLiteral("1,234.75"));
        f.PluEd->setText(QStringLiteral("12,5"));
        QTest::keyRelease(f.AdEd, Qt::Key_F2);
        // A PLU of "12,5" is not a whole number, so the save is refused and the form stays open.
        QVERIFY(f.isVisible()); // PLU not whole
        f.PluEd->setText(QStringLiteral("12"));
        f.KdvCmb->setCurrentIndex(f.KdvCmb->findText(QStringLiteral("10")));
        f.BirimCmb->setCurrentIndex(f.BirimCmb->findText(QStringLiteral("KG")));
        f.YerliCb->setChecked(true);
        // Checking YerliCb fills in TÜRKİYE. Checking VeriAlmaCb afterwards puts TÜRKİYE back over
        // the typed MALATYA.
        QCOMPARE(f.UretimYeriEd->text(), QStringLiteral("TÜRKİYE"));
        f.UretimYeriEd->setText(QStringLiteral("MALATYA"));
        f.VeriAlmaCb->setChecked(true);
        QCOMPARE(f.UretimYeriEd->text(), QStringLiteral("TÜRKİYE"));
        // The log is cleared so that a failure message lists only what this save reported.
        kayit.temizle();
        QTest::keyRelease(f.AdEd, Qt::Key_F2);
        // A successful save hides the form.
        QVERIFY2(!f.isVisible(), qPrintable(kayit.metinler().join(QLatin1Char('|'))));
        QVERIFY(f.kaydedildi());
        auto& o = *m_ortam;
        QCOMPARE(o.stok(id, QStringLiteral("BARKOD")).toString(), QStringLiteral("ABC1"));
        QCOMPARE(o.stok(id, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ığdır kayısısı"));
        QCOMPARE(o.stok(id, QStringLiteral("ALIS_FIYATI")).toDouble(), 1234.5);
        QCOMPARE(o.stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), 1234.75);
        QCOMPARE(o.stok(id, QStringLiteral("TERAZI_PLU")).toInt(), 12);
        QCOMPARE(o.stok(id, QStringLiteral("KDV")).toInt(), 10);
        QCOMPARE(o.stok(id, QStringLiteral("BIRIM")).toString(), QStringLiteral("KG"));
        QCOMPARE(o.stok(id, QStringLiteral("YERLI")).toString(), QStringLiteral("E"));
        QCOMPARE(o.stok(id, QStringLiteral("VERI_ALMA")).toString(), QStringLiteral("E"));
        QCOMPARE(o.stok(id, QStringLiteral("URETIM_YERI")).toString(), QStringLiteral("TÜRKİYE"));
        QCOMPARE(o.stok(id, QStringLiteral("MEVCUT")).toDouble(), 0.0);
    }

    // The card shows stored prices with all their decimals, and a save
    // writes only what was typed: the sale price changed through its field,
    // the purchase and unit prices kept as 1.234 and 3.4567 stay, and the
    // purchase price another till changed meanwhile stays as that till left it.
    void yalnizDegisenFiyat()
    {
        auto& o = *m_ortam;
        const qint64 id = o.urun(QStringLiteral("K1"), QStringLiteral("KURUŞ"), 1.234, 2.5);
        o.conn().execute(QStringLiteral("UPDATE STOK SET BIRIM_FIYATI = 3.4567 WHERE STOK_ID = ?"), {id});
        UrunKaydi k(o.conn());
        QVERIFY(k.duzelt(id));
        TUrunForm f(o.dm, k, 2);
        f.WebCb->setChecked(false);
        f.show();
        // Each field shows as many decimals as are stored, with at least two: 1,234, 2,50 and
        // 3,4567.
        QCOMPARE(f.AlisEd->text(), QStringLiteral("1,234"));
        QCOMPARE(f.SatisEd->text(), QStringLiteral("2,50"));
        QCOMPARE(f.BirimFiyatEd->text(), QStringLiteral("3,4567"));
        // Passing through a field changes nothing.
        f.AlisEd->setFocus();
        f.BirimFiyatEd->setFocus();
        f.SatisEd->setFocus();
        f.SatisEd->selectAll();
        QTest::keyClicks(f.SatisEd, QStringLiteral("2,75"));
        QVERIFY(f.kaydet());
        QCOMPARE(o.stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), 2.75);
        QCOMPARE(o.stok(id, QStringLiteral("ALIS_FIYATI")).toDouble(), 1.234);
        QCOMPARE(o.stok(id, QStringLiteral("BIRIM_FIYATI")).toDouble(), 3.4567);

        // Another till sets the purchase price while this card is open.
        UrunKaydi k2(o.conn());
        QVERIFY(k2.duzelt(id));
        TUrunForm f2(o.dm, k2, 2);
        f2.WebCb->setChecked(false);
        // The purchase price changes after f2 has loaded the product. f2's save writes only the
        // sale price, so the 1.5 survives.
        o.conn().execute(QStringLiteral("UPDATE STOK SET ALIS_FIYATI = 1.5 WHERE STOK_ID = ?"), {id});
        f2.SatisEd->selectAll();
        QTest::keyClicks(f2.SatisEd, QStringLiteral("3"));
        QVERIFY(f2.kaydet());
        QCOMPARE(o.stok(id, QStringLiteral("SATIS_FIYATI")).toDouble(), 3.0);
        QCOMPARE(o.stok(id, QStringLiteral("ALIS_FIYATI")).toDouble(), 1.5);
    }

    // The card's text boxes take as many characters as their columns hold,
    // as the database's layout says, and no character the database lacks.
    void kutularSutunGenisliginde_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("kolon");
        QTest::newRow("barkod") << "BarkodEd" << "BARKOD";
        QTest::newRow("ad") << "AdEd" << "STOK_ADI";
        QTest::newRow("üretim yeri") << "UretimYeriEd" << "URETIM_YERI";
    }
    void kutularSutunGenisliginde()
    {
        QFETCH(QString, kutu);
        QFETCH(QString, kolon);
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        TUrunForm f(m_ortam->dm, k, 2);
        auto* e = f.findChild<QLineEdit*>(kutu);
        QVERIFY(e);
        // The column's text length is read from the database layout. Each box's maxLength must
        // equal it, and each box must have a validator.
        const int genislik = m_ortam->conn().textLength(QStringLiteral("STOK"), kolon);
        QVERIFY(genislik > 0);
        QCOMPARE(e->maxLength(), genislik);
        QVERIFY(e->validator());
    }

    void vazgec()
    {
        const qint64 id = m_ortam->urun(QStringLiteral("V1"), QStringLiteral("DEĞİŞMEZ"));
        UrunKaydi k(m_ortam->conn());
        QVERIFY(k.duzelt(id));
        TUrunForm f(m_ortam->dm, k, 2);
        f.show();
        f.AdEd->setText(QStringLiteral("DEĞİŞTİ"));
        // Cancel hides the form without saving, and the stored name stays unchanged.
        f.VazgecBtn->click();
        QVERIFY(!f.isVisible());
        QVERIFY(!f.kaydedildi());
        QCOMPARE(m_ortam->stok(id, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("DEĞİŞMEZ"));
    }

private:
    // Computes the EAN-13 check digit of twelve ASCII digits, weighting even positions by 1 and
    // odd ones by 3. For 869000000000, 8+18+9 = 35, giving (10−5)%10 = 5.
    static int Ean13Check(const char* twelve)
    {
        int s = 0;
        for (int j = 0; j < 12; ++j)
            s += (twelve[j] - '0') * (j % 2 ? 3 : 1);
        return (10 - s % 10) % 10;
    }
};

QTEST_MAIN(TstUrunKarti)
#include "tst_urunkarti.moc"
