#include "stock/StokArama.h"

#include "core/TurkishText.h"

StokArama StokArama::tumu()
{
    StokArama a;
    // The key's index gives the rows in the order they were made, a
    // screenful at a time.
    a.orderBy = QStringLiteral(" ORDER BY STOK_ID");
    return a;
}

QString StokArama::desen(const QString& metin)
{
    // "İ" lower-cased by Unicode's rule (as a paste or another program may
    // give it) is "i" followed by a combining dot: composed, and the dot left
    // over dropped, it is the letter the names hold, and the database's code
    // page can take the pattern.
    QString d = TurkishText::upper(metin).normalized(QString::NormalizationForm_C);
    d.remove(QChar(0x0307));
    return d + QLatin1Char('%');
}

QString StokArama::sabitBas(const QString& desen)
{
    int i = 0;
    while (i < desen.size() && desen[i] != QLatin1Char('%') && desen[i] != QLatin1Char('_'))
        ++i;
    return desen.left(i);
}

StokArama StokArama::ada(const QString& metin)
{
    if (metin.trimmed().isEmpty()) return tumu();
    StokArama a;
    a.tur = Tur::Ad;
    const QString d = desen(metin);
    const QString bas = sabitBas(d);
    if (bas.isEmpty()) {
        a.where = QStringLiteral(" WHERE UPPER(STOK_ADI) LIKE ?");
        a.params = {d};
    } else {
        a.where = QStringLiteral(" WHERE UPPER(STOK_ADI) STARTING WITH ? AND UPPER(STOK_ADI) LIKE ?");
        a.params = {bas, d};
    }
    a.orderBy = QStringLiteral(" ORDER BY UPPER(STOK_ADI)");
    return a;
}

StokArama StokArama::barkoda(const QString& metin)
{
    if (metin.trimmed().isEmpty()) return tumu();
    StokArama a;
    a.tur = Tur::Barkod;
    a.where = QStringLiteral(" WHERE BARKOD = ?");
    a.params = {metin};
    // Few rows share a barcode: no order, so that the barcode index alone
    // answers (an order by key would walk the key's index over every product).
    return a;
}
