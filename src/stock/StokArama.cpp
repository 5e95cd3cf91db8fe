#include "stock/StokArama.h"

#include "core/TurkishText.h"

StokArama StokArama::tumu()
{
    // The key's index gives the rows in the order they were made, a
    // screenful at a time.
    return StokArama{};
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
        a.kosul = QStringLiteral("UPPER(STOK_ADI) LIKE ?");
        a.params = {d};
    } else {
        a.kosul = QStringLiteral("UPPER(STOK_ADI) STARTING WITH ? AND UPPER(STOK_ADI) LIKE ?");
        a.params = {bas, d};
    }
    // In name order, by the name's index; equal names by key.
    a.sira = {QStringLiteral("UPPER(STOK_ADI)")};
    a.siralama = SayfaliModel::Siralama::IlkTerim;
    return a;
}

StokArama StokArama::barkoda(const QString& metin)
{
    if (metin.trimmed().isEmpty()) return tumu();
    StokArama a;
    a.tur = Tur::Barkod;
    a.kosul = QStringLiteral("BARKOD = ?");
    a.params = {metin};
    // Few rows share a barcode: the barcode index alone answers (an order
    // by the key's index would walk it over every product).
    a.siralama = SayfaliModel::Siralama::Az;
    return a;
}
