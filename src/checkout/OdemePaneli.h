#pragma once

#include "IadeKaydi.h"
#include "SatisKaydi.h"
#include "print/FisBilgisi.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class SatisEkrani;
class SatisIslemi;
class TDM;
class Yetki;

// The checkout column of the sales window: the box with the day's sale
// number (SatisNoLbl) and the payment and sale buttons. It is a view of the
// sale being made (SatisIslemi, owned by the sales window's centre
// SatisEkrani): it posts that sale, recalls and deletes stored sales, and
// asks the main window's print step for receipts.
//
// Embedding: create it with the data module, the sales window's centre and
// the rights; put it in the left column; set the print step with
// setYazdirici(); call satisNoAl() each time the main window is shown. The
// keys F6, F7, F8 and F9 arrive through SatisEkrani::odemeTusu and follow
// their buttons (nothing happens while a button is disabled). The entry and
// recalled states and the busy flag are those of the sale: every action here
// asks it and holds the window busy while it runs.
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
    // calls it when no receipt is printed at the sale (SatisIslemi::odemeOncesi).
    using CekmeceAcici = std::function<void()>;
    void setCekmeceAcici(CekmeceAcici acici) { m_cekmeceAcici = std::move(acici); }

    // Takes the day's next sale number and shows it.
    void satisNoAl();
    qint64 satisNo() const;
    // What the last change screen left for the receipt (TAHSILAT, PARAUSTU).
    double tahsilat() const;
    double paraUstu() const;
    // The receipt of what the window shows now (SatisIslemi::fisBilgisi).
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
    // "İADE AL": goods of the recalled sale taken back (the IADE right), the
    // refund the way the money came; the window then goes on to a new sale.
    void iadeAl();
    // In return mode (F12) the payment keys refund the basket at today's
    // price: F9 in cash, F8 to the chosen customer's account; the others are
    // refused.
    void fissizIade(IadeKaydi::Yol yol);
    // What the cashier is told after a return: the refund and where it goes.
    static QString iadeMetni(const IadeKaydi::Iade& iade, Money tutar);
    bool fisYazdir(); // "F7 - SATIŞ FİŞİ YAZDIR": the sale as shown, in both states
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
    QPushButton* IadeAlBtn = nullptr;        // "İADE AL"

signals:
    // A sale or purchase was stored (and the window reset for the next one).
    void satisKaydedildi(qint64 satisId);
    // The sale number was clicked (the main window opens the store-name box).
    void satisNoTiklandi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Prints the receipt; the caller holds the window busy.
    bool yazdir(const FisBilgisi& fis);
    bool kaydet(SatisKaydi::Tur tur, double nakit = 0, double kart = 0);
    // The start of every payment action, under the caller's busy hold: false
    // unless the sale may be posted and an unknown posting is settled. The
    // change screen's figures belong to an earlier sale; a purchase, which
    // prints nothing, leaves them.
    bool odemeyeBasla(SatisKaydi::Tur tur);
    // Settles a posting whose outcome is unknown: true when there is none or
    // it was not stored (posting may go on); false when it was stored (the
    // cashier is shown what, and the window is cleared if it still shows
    // that sale) or the database still cannot be asked.
    bool belirsiziCoz();
    // The window after a stored sale (SatisIslemi::sifirla) with the next sale number.
    void sonrakiSatisaGec(qint64 satisNo);
    void durumuUygula(bool giris);
    // "YENİ SATIŞ": back to entry with an empty basket and the cash customer.
    void girisDurumunaDon();
    void satisNoGoster();
    // Posts a return, prints its "İADE FİŞİ", tells the cashier where the
    // refund goes, opens the drawer for cash and goes on to a new sale; false
    // when nothing was stored.
    // `satisTarihi`: the returned sale's day, for its receipt.
    bool iadeyiKaydet(const IadeKaydi::Iade& iade, const QDate& satisTarihi = {});
    // A cash refund larger than the cash this till should hold by its open
    // period's figures: the cashier is told both and decides (default no).
    bool kasaNakdiYeter(Money nakit);

    TDM& m_dm;
    SatisEkrani& m_ekran;
    SatisIslemi& m_satis;
    Yetki& m_yetki;
    SatisKaydi m_kayit;
    Yazdirici m_yazdirici;
    Tasarimci m_tasarimci;
    CekmeceAcici m_cekmeceAcici;
};
