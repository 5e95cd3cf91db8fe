#include "print/BolumYazicilari.h"

#include "data/DmUnit.h"

QList<BolumYazicilari::Bolum> BolumYazicilari::bolumler(TDM& dm)
{
    // In the order they were defined: without an order the engine may hand
    // back rows in any order once deleted rows have freed space, and the
    // chooser's buttons would move about between openings.
    const db::ResultSet rs =
        dm.connection().query(QStringLiteral("SELECT * FROM BOLUM ORDER BY BOLUM_ID"));
    QList<Bolum> out;
    for (int r = 0; r < rs.rows.size(); ++r)
        out << Bolum{rs.value(r, QStringLiteral("BOLUM_ID")).toLongLong(),
                     rs.value(r, QStringLiteral("BOLUM_ADI")).toString()};
    return out;
}

QStringList BolumYazicilari::yazicilar(TDM& dm, const QString& bolumAdi)
{
    const db::ResultSet bolum =
        dm.connection().query(QStringLiteral("SELECT * FROM BOLUM WHERE BOLUM_ADI=?"), {bolumAdi});
    if (bolum.isEmpty()) return {};
    const db::ResultSet rs =
        dm.connection().query(QStringLiteral("SELECT * FROM BOLUM_YAZICI WHERE BOLUM_ID=?"),
                              {bolum.first(QStringLiteral("BOLUM_ID"))});
    QStringList out;
    for (int r = 0; r < rs.rows.size(); ++r) {
        const QString y = rs.value(r, QStringLiteral("YAZICI")).toString().trimmed();
        if (!y.isEmpty()) out << y;
    }
    return out;
}
