/*
 * Builds the payment dialog by handing the shared customer-movement dialog its payment window
 * title, captions, heading and amount prompt; the constructor adds nothing else.
 */
#include "OdemeUnit.h"

TOdemeForm::TOdemeForm(db::Connection& conn, const QString& kodu, const QString& adi,
                       const CariIslemleri::Hareket& hareket, QWidget* parent)
    : CariHareketDiyalogu(conn, kodu, adi, hareket,
                          {QStringLiteral("Ödeme İşlemi"), QStringLiteral("Ödeme"),
                           QStringLiteral("Ödeme Bilgileri"), QStringLiteral("ÖDEME"),
                           QStringLiteral("Lütfen Ödeme Tutarını Giriniz..")},
                          parent)
{
}
