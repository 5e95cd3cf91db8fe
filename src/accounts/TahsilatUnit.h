#pragma once

#include "accounts/CariHareketDiyalogu.h"

// The collection dialog "Tahsilat İşlemi": money a customer pays in.
class TTahsilatForm : public CariHareketDiyalogu
{
    Q_OBJECT
public:
    TTahsilatForm(db::Connection& conn, const QString& kodu, const QString& adi,
                  const CariIslemleri::Hareket& hareket, QWidget* parent = nullptr);
};
