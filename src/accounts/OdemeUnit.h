#pragma once

#include "accounts/CariHareketDiyalogu.h"

// The payment dialog "Ödeme İşlemi": money the shop pays out to a customer
// or supplier.
class TOdemeForm : public CariHareketDiyalogu
{
    Q_OBJECT
public:
    TOdemeForm(db::Connection& conn, const QString& kodu, const QString& adi,
               const CariIslemleri::Hareket& hareket, QWidget* parent = nullptr);
};
