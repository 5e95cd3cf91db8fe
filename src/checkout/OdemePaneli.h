#pragma once

#include "SatisKaydi.h"
#include "print/FisBilgisi.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class SatisEkrani;
class TDM;
class Yetki;

// The checkout column of the sales window: the box with the day's sale
// number (SatisNoLbl) and the payment and sale buttons. It posts what the
// sales window's centre (SatisEkrani) holds, recalls and deletes stored
// sales, and asks the main window's print step for receipts.
//
// Embedding: create it with the data module, the sales window's centre and
// the rights; put it in the left column; set the print step with
// setYazdirici(); call satisNoAl() each time the main window is shown. The
// keys F6, F7, F8 and F9 arrive through SatisEkrani::odemeTusu and follow
// their buttons (nothing happens while a button is disabled). The entry and
// recalled states and the busy flag are those of the window's SatisDurumu:
// every action here asks it and holds the window busy while it runs.
class OdemePaneli : public QWidget
{
    Q_OBJECT
public:
    // The print step: prints the receipt of the sale described and tells
    // whether it came out. Called by "F7 - SATIŞ FİŞİ YAZDIR" and, with
    // OTOYAZ on, by every payment action before anything is written; a
    // failed print does not stop the sale from being stored.
    using Yazdirici = std::function<bool(const FisBilgisi& fis)>;

    OdemePaneli(TDM& dm, SatisEkrani& ekran, Yetki& yetki, QWidget* parent = nullptr);

    void setYazdirici(Yazdirici yazdirici) { m_yazdirici = std::move(yazdirici); }
    // Opens the receipt template in the designer with the sale shown now.
    using Tasarimci = std::function<void(const FisBilgisi& fis)>;
    void setTasarimci(Tasarimci tasarimci) { m_tasarimci = std::move(tasarimci); }
    // Opens the cash drawer without a receipt: a payment that takes cash
    // calls it when no receipt is printed at the sale (OTOYAZ off).
    using CekmeceAcici = std::function<void()>;
    void setCekmeceAcici(CekmeceAcici acici) { m_cekmeceAcici = std::move(acici); }

    // Takes the day's next sale number and shows it.
    void satisNoAl();
    qint64 satisNo() const { return m_satisNo; }
    // What the last change screen left for the receipt (TAHSILAT, PARAUSTU).
    double tahsilat() const { return m_tahsilat; }
    double paraUstu() const { return m_paraUstu; }
    // The receipt of what the window shows now: lines, customer, sale
    // number, change-screen amounts, and whether it is a recalled sale. The
    // store name, the cashier and the time are the print step's to add.
    FisBilgisi fisBilgisi() const;
    // The SATIS_ID of the sale shown in the recalled state, 0 in entry.
    qint64 geriCagrilanId() const;

    // The actions of the buttons.
    void nakitSatis();    // "F9 - NAKİT SATIŞ"
    void kartliSatis();   // "F6 - KREDİ KARTI"
    void veresiyeSatis(); // "F8 - VERESİYE SATIŞ"
    void parcaTahsilat(); // "PARÇA TAHSİLAT"
    void urunAlis();      // "ÜRÜN ALIŞ"
    void satisBul();      // "SATIŞ BUL"
    void satisSil();      // "SATIŞ SİL"
    void yeniSatis();     // "YENİ SATIŞ"
    bool fisYazdir();     // "F7 - SATIŞ FİŞİ YAZDIR": the sale as shown, in both states
    // Loads a stored sale into the window in the recalled state; false when
    // it is no longer there.
    bool geriCagir(qint64 satisId);
    // F6, F7, F8 and F9; true when the key belongs to this panel.
    bool tusIsle(int key);

    QLabel* SatisNoLbl = nullptr;
    QPushButton* KapatBtn = nullptr;         // "F9 - NAKİT SATIŞ"
    QPushButton* KartliBtn = nullptr;        // "F6 - KREDİ KARTI"
    QPushButton* VeresiyeBtn = nullptr;      // "F8 - VERESİYE SATIŞ"
    QPushButton* AdvSmoothButton8 = nullptr; // "PARÇA TAHSİLAT"
    QPushButton* YazdirBtn = nullptr;        // "F7 - SATIŞ FİŞİ YAZDIR"
    QToolButton* TasarimBtn = nullptr;       // the receipt designer
    QPushButton* AdvSmoothButton1 = nullptr; // "ÜRÜN ALIŞ"
    QPushButton* AdvSmoothButton2 = nullptr; // "SATIŞ BUL"
    QPushButton* AdvSmoothButton3 = nullptr; // "SATIŞ SİL"
    QPushButton* AdvSmoothButton4 = nullptr; // "YENİ SATIŞ"

signals:
    // A sale or purchase was stored (and the window reset for the next one).
    void satisKaydedildi(qint64 satisId);
    // The sale number was clicked (the main window opens the store-name box).
    void satisNoTiklandi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool girisMi() const;
    // Prints the receipt of what the window shows; the caller holds the window busy.
    bool yazdir();
    bool kaydet(SatisKaydi::Tur tur, double nakit = 0, double kart = 0);
    // Settles a posting whose outcome is unknown: true when there is none or
    // it was not stored (posting may go on); false when it was stored (the
    // cashier is shown what, and the window is cleared if it still shows
    // that sale) or the database still cannot be asked.
    bool belirsiziCoz();
    QByteArray sepetImzasi() const;
    // The window after a stored sale: empty basket, cash customer, sale
    // prices, no note, the next sale number.
    void sonrakiSatisaGec(qint64 satisNo);
    void durumuUygula(bool giris);
    // "YENİ SATIŞ": back to entry with an empty basket and the cash customer.
    void girisDurumunaDon();
    void satisNoGoster();

    TDM& m_dm;
    SatisEkrani& m_ekran;
    Yetki& m_yetki;
    SatisKaydi m_kayit;
    Yazdirici m_yazdirici;
    Tasarimci m_tasarimci;
    CekmeceAcici m_cekmeceAcici;
    bool m_cekmece = false; // the receipt being printed is that of a payment taking cash
    qint64 m_satisNo = 0;
    // A posting whose outcome is unknown (the line went while it was being
    // committed): its key and the basket it posted. Before anything else is
    // posted, the database is asked for that key (belirsiziCoz), so that a
    // sale stored after all is never stored again under a new key, whatever
    // payment key is pressed and however the basket changed.
    QString m_belirsizAnahtar;
    QByteArray m_belirsizImza;
    double m_tahsilat = 0;
    double m_paraUstu = 0;
};
