#include "UzaktanKapanis.h"

#include "AnaUnit.h"
#include "data/DmUnit.h"
#include "data/KapanisIstegi.h"
#include "sales/SatisEkrani.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

// A quarter second between tries; after 40 tries (10 s) the window closes
// whatever is still open, within the time the main machine waits.
constexpr int kAralikMs = 250;
constexpr int kDenemeSiniri = 40;

void kapanisiDene(const QPointer<TAnaForm>& pencere, TDM* dm, int deneme)
{
    if (!pencere) return;
    SatisEkrani* satis = pencere->satisEkrani();
    QWidget* modal = QApplication::activeModalWidget();
    if (deneme < kDenemeSiniri && ((satis && satis->mesgul()) || modal)) {
        // A dialog is answered "Vazgeç" and given time to return to the
        // code that opened it, so that code ends before the database goes.
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        QTimer::singleShot(kAralikMs, pencere,
                           [pencere, dm, deneme] { kapanisiDene(pencere, dm, deneme + 1); });
        return;
    }
    const int satir = satis ? satis->basket().count() : 0;
    dm->StTb->close();
    dm->closeDatabase();
    QString metin = QStringLiteral("Ana makinede veritabanı yedekten geri yükleniyor.\n"
                                   "Bu kasada program kapanıyor; geri yükleme bitince yeniden açın..");
    if (satir > 0)
        metin += QStringLiteral("\n\nSepette tamamlanmamış bir satış vardı (%1 satır); kaydedilmedi. "
                                "Program açılınca ürünleri yeniden okutun..")
                     .arg(satir);
    Mesaj::uyari(pencere, metin);
    if (pencere) pencere->sorusuzKapat();
}

} // namespace

void uzaktanKapanisiKur(TAnaForm* pencere, TDM& dm)
{
    auto* dinleyici = new db::KapanisDinleyici(dm.connection(), pencere);
    QObject::connect(dinleyici, &db::KapanisDinleyici::istendi, pencere,
                     [p = QPointer<TAnaForm>(pencere), &dm] {
                         // A second request while the first is being carried out changes nothing.
                         if (!p || p->property("uzaktanKapaniyor").toBool()) return;
                         p->setProperty("uzaktanKapaniyor", true);
                         kapanisiDene(p, &dm, 0);
                     });
}
