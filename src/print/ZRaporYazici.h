#pragma once

#include "core/Settings.h"
#include "print/RaporVerisi.h"
#include "reports/GunSonu.h"

#include <QString>

class QWidget;

// The X and Z reports on paper: the template "ZRapor" (ZRapor.html for page
// printers, ZRapor.txt for thermal receipt printers) filled with a report as
// printed (GunSonu::Baski), sent where a receipt goes: the preview with
// ONIZLEME on, otherwise the YAZICI printer (thermal or page; empty: the
// system's default printer) without a dialog.
namespace ZRaporYazici {

inline QString sablonAdi()
{
    return QStringLiteral("ZRapor");
}
inline QString metinSablonuAdi()
{
    return QStringLiteral("ZRapor.txt");
}

// Variables BASLIK, MAGAZA, KASA, ZNO, ZAMAN, KASIYER; data sets Kalemler
// (ETIKET, TUTAR, ADET), KdvLis (ORAN, MATRAH, KDV), SilinenLis (ETIKET,
// TUTAR), KupurLis (ETIKET, ADET, TUTAR); SILINEN and KUPUR count the last two.
RaporVerisi veri(const GunSonu::Baski& b, const QString& magaza);

// Prints; true when it was shown or came out. Every failure has been told
// by a message.
bool yazdir(QWidget* parent, const SalesSettings& ayarlar, const GunSonu::Baski& b, const QString& magaza);

} // namespace ZRaporYazici
