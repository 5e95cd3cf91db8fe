#pragma once

#include <QString>

// The customer picked in the customer list or in the sales window's barcode
// line: id -1 with empty code and name when none.
struct SecilenCari
{
    qint64 id = -1;
    QString kodu;
    QString adi;
    void temizle() { *this = SecilenCari{}; }
    bool secildi() const { return id != -1; }
};
