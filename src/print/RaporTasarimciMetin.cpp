// The designer's side for plain-text templates: the thermal receipt.
#include "print/MetinFis.h"
#include "print/MetinOnizleme.h"
#include "print/RaporTasarimci.h"
#include "print/SablonIsleyici.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

// Renders the text template at the preview's column count with the report's data and shows it as
// an image. On failure the error and its line are put into a SablonIsleyici::Sonuc only so that
// hataMetni formats them like HTML template errors, as in "name, satır 3: ...".
void RaporTasarimci::metniYenile()
{
    const int kolon = MetinOnizlemeW->kolon();
    const MetinFis::Sonuc s = MetinFis::duzenle(KaynakEd->toPlainText(), m_rapor.veri(), kolon);
    if (s.ok()) {
        MetinOnizlemeW->goster(MetinFis::resim(s.satirlar, kolon, MetinOnizlemeW->nokta()));
        DurumLbl->setStyleSheet(QString());
        DurumLbl->setText(QStringLiteral("Şablon hatasız."));
        return;
    }
    SablonIsleyici::Sonuc hata;
    hata.hata = s.hata;
    hata.satir = s.satir;
    DurumLbl->setStyleSheet(QStringLiteral("color: #b00000;"));
    DurumLbl->setText(QStringLiteral("Şablon hatası: %1")
                          .arg(SablonIsleyici::hataMetni(QFileInfo(m_yol).fileName(), hata)));
}
