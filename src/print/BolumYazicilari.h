#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDM;

// The departments (BOLUM) and the printers of each (BOLUM_YAZICI), as the
// receipt printing reads them. Database errors come as db::DbError.
class BolumYazicilari
{
public:
    struct Bolum
    {
        qint64 id = 0;
        QString ad;
    };

    // Every department in the order the database gives them.
    static QList<Bolum> bolumler(TDM& dm);
    // The printer names of the department of that name (the first one of
    // that name), in the order the database gives them; rows without a name
    // are left out. Empty for an unknown department.
    static QStringList yazicilar(TDM& dm, const QString& bolumAdi);
};
