#pragma once

#include "accounts/SecilenCari.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "ui/Yetki.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QCalendarWidget;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class HizliSatisPaneli;
class OdemePaneli;
class SatisEkrani;
class TAyarForm;
class TDM;

// The sales window and frame of the whole program: the menu with its one
// dispatch routine, the store name, version, cashier and role labels, the
// calendar, the sales centre and the checkout panel. Closing it offers a
// backup of the database and ends the program.
class TAnaForm : public QMainWindow
{
    Q_OBJECT
public:
    TAnaForm(TDM& dm, const Session& session, QWidget* parent = nullptr);
    ~TAnaForm() override;

    // Runs the menu row with this sub-item text under this top item. Report
    // items are checked against the RAPORLAR right first.
    void menuSecildi(const QString& ust, const QString& alt);
    // Whether a sub-item has a screen in this build (others show disabled).
    bool menuVar(const QString& alt) const { return m_actions.contains(alt); }
    QMenu* menu(const QString& ust) const;

    // Re-reads Ayarlar.ini into memory and applies it.
    void ayarlariYukle();
    const SalesSettings& ayarlar() const { return m_ayarlar; }
    Yetki& yetki() { return m_yetki; }
    SatisEkrani* satisEkrani() const { return m_satis; }
    // The right column, where the quick-sale buttons stand: an empty widget
    // with a vertical layout, hidden until something is put into it (add the
    // panel to its layout and show it).
    QWidget* hizliSatisYeri() const { return m_hizliSatisYeri; }
    OdemePaneli* odemePaneli() const { return m_odemePaneli; }
    // The customer last picked in the customer list or the barcode line.
    const SecilenCari& secilenCari() const { return m_secilenCari; }

    // Closes the window as the menu's "KAPAT" does but without the backup
    // question: the program is being ended by the system.
    void sorusuzKapat();
    HizliSatisPaneli* hizliSatisPaneli() const { return m_hizliSatis; }

    // The store-name box ("Market İsmi").
    void firmaAdiSor();
    // This till's name (Client.Ini KASA_ADI), as the postings carry it.
    QString kasaAdi() const;
    // F11: "Kasaya Para Girişi" / "Kasadan Para Çıkışı" (right KASA_HAREKET).
    void kasaHareketi();

    // How modal windows are run; tests replace it to answer them.
    using ModalRunner = std::function<int(QDialog*)>;
    void setModalRunner(ModalRunner runner) { m_modalRunner = std::move(runner); }
    int calistir(QDialog* dialog);

    QLabel* BaslikLbl = nullptr;
    QLabel* Label2 = nullptr; // version
    QLabel* KasiyerLbl = nullptr;
    QLabel* MakineLbl = nullptr;
    QPushButton* KasaHareketBtn = nullptr; // "F11 - Kasa Giriş/Çıkış"
    QCalendarWidget* Takvim = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void buildMenu();
    void addItem(QMenu* menu, const QString& ust, const QString& alt, const QString& shortcutHint = {});
    void registerActions();
    // Wiring of the checkout panel, the department definitions and the
    // product reports (AnaBaglanti.cpp).
    QWidget* kurOdemePaneli();
    void odemePaneliBaslat();
    void bolumTanimlamaBagla(TAyarForm& f);
    void urunRaporlariniKaydet();
    // The spreadsheet import and the scale export (AnaTablolar.cpp).
    void tabloEylemleriniKaydet();
    // The customer list, balance maintenance and balance report (CariBaglanti.cpp).
    void cariEylemleriniKaydet();
    // The screen reports of the RAPORLAR menu (RaporBaglanti.cpp).
    void raporEylemleriniKaydet();
    // Product and stock screens and the quick-sale buttons (StokBaglanti.cpp).
    void stokEylemleriniKaydet();
    QWidget* kurHizliSatis();
    // Shows the store name in at most two lines of the left column, in a
    // smaller face when it is long, so that a long name never squeezes the
    // sale number below it.
    void baslikYaz(const QString& ad);

    TDM& m_dm;
    Session m_session;
    Yetki m_yetki;
    SalesSettings m_ayarlar;
    SatisEkrani* m_satis = nullptr;
    QWidget* m_solSutun = nullptr;
    QWidget* m_hizliSatisYeri = nullptr;
    OdemePaneli* m_odemePaneli = nullptr;
    SecilenCari m_secilenCari;
    HizliSatisPaneli* m_hizliSatis = nullptr;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, std::function<void()>> m_actions;
    ModalRunner m_modalRunner;
    bool m_shown = false;
    bool m_closing = false;
};
