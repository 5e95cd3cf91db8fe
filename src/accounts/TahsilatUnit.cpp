/*
 * Builds the collection dialog by passing the collection window title, captions, heading and
 * amount prompt to the shared customer-movement dialog; the constructor adds nothing of its own.
 */
#include "TahsilatUnit.h"

TTahsilatForm::TTahsilatForm(db::Connection& conn, const QString& kodu, const QString& adi,
                             const CariIslemleri::Hareket& hareket, QWidget* parent)
    : CariHareketDiyalogu(conn, kodu, adi, hareket,
                          {QStringLiteral("Tahsilat İşlemi"), QStringLiteral("Tahsilat"),
                           QStringLiteral("Tahsilat Bilgileri"), QStringLiteral("TAHSİLAT"),
                           QStringLiteral("Lütfen Tahsilat Tutarını Giriniz..")},
                          parent)
{
}
