/*
 * Parses a thermal printer's name into its connection and target, and reads and writes its
 * settings in an ini section of that same name. coz picks the connection from what follows the
 * prefix: a path starting with '/' is a device, "cups:" is a CUPS queue, and anything else is a
 * host with an optional port. oku adds the ini values on top of that, replacing out-of-range ones
 * with defaults. A parse error is left in hata, and callers return it instead of sending.
 */
#include "print/TermalYazici.h"

#include "core/IniFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kKodSayfasi = QStringLiteral("KODSAYFASI");
const QString kResim = QStringLiteral("RESIM");
const QString kKolon = QStringLiteral("KOLON");
const QString kNokta = QStringLiteral("NOKTA");
const QString kCekmece = QStringLiteral("CEKMECE");
const QString kDurum = QStringLiteral("DURUM");
const QString kHiz = QStringLiteral("HIZ");

} // namespace

bool TermalYazici::termalMi(const QString& ad)
{
    // Leading blanks are ignored and the prefix matches in any letter case.
    return ad.trimmed().startsWith(onek(), Qt::CaseInsensitive);
}

TermalYazici TermalYazici::coz(const QString& ad)
{
    TermalYazici y;
    y.ad = ad.trimmed();
    if (!termalMi(y.ad)) {
        y.hata =
            QStringLiteral("\"%1\" bir termal yazıcı adı değil (\"%2\" ile başlamalı)..").arg(ad, onek());
        return y;
    }
    // The prefix is cut by its length, not matched again, so a name typed in another case still
    // parses.
    const QString hedef = y.ad.mid(onek().size()).trimmed();
    if (hedef.startsWith(QLatin1Char('/'))) {
        y.baglanti = Baglanti::Aygit;
        y.hedef = hedef;
        return y;
    }
    if (hedef.startsWith(QStringLiteral("cups:"), Qt::CaseInsensitive)) {
        y.baglanti = Baglanti::Cups;
        y.hedef = hedef.mid(5).trimmed();
        // The queue name must start with a letter, digit or underscore and hold only those and ".
        // @ -". This keeps a blank name or one that begins like an option out of lp's arguments.
        static const QRegularExpression kuyruk(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
        if (!kuyruk.match(y.hedef).hasMatch())
            y.hata = QStringLiteral("\"%1\": CUPS kuyruğunun adı eksik ya da geçersiz..").arg(y.ad);
        return y;
    }
    y.baglanti = Baglanti::Tcp;
    static const QRegularExpression adres(QStringLiteral("^([A-Za-z0-9][A-Za-z0-9.-]*)(?::(\\d{1,5}))?$"));
    const auto m = adres.match(hedef);
    if (!m.hasMatch()) {
        y.hata = QStringLiteral("\"%1\": yazıcının adresi anlaşılamadı (örnek: %2)..")
                     .arg(y.ad, onek() + QStringLiteral("192.168.1.50:9100"));
        return y;
    }
    y.hedef = m.captured(1);
    if (m.hasCaptured(2)) {
        const int p = m.captured(2).toInt();
        // Five digits allow up to 99999, so the range is checked here; for example, 70000 gives
        // this error.
        if (p < 1 || p > 65535) {
            y.hata = QStringLiteral("\"%1\": port numarası 1 ile 65535 arasında olmalı..").arg(y.ad);
            return y;
        }
        y.port = quint16(p);
    }
    return y;
}

TermalYazici TermalYazici::oku(const QString& ad)
{
    return oku(IniFile::fromIniDir(dosyaAdi()), ad);
}

TermalYazici TermalYazici::oku(const IniFile& ini, const QString& ad)
{
    // The section is the trimmed name coz stored. Settings are read even when coz left an error,
    // so the struct is filled either way.
    TermalYazici y = coz(ad);
    const QString b = y.ad;
    y.kodSayfasi = std::clamp(ini.readInteger(b, kKodSayfasi, y.kodSayfasi), 0, 255);
    y.resim = ini.readBool(b, kResim, y.resim);
    y.kolon = ini.readInteger(b, kKolon, y.kolon);
    // Column counts outside 16..80 become 42. The dot width's default is taken after this, so it
    // follows the corrected column count.
    if (y.kolon < 16 || y.kolon > 80) y.kolon = 42;
    y.nokta = ini.readInteger(b, kNokta, varsayilanNokta(y.kolon));
    if (y.nokta < 128 || y.nokta > 2048) y.nokta = varsayilanNokta(y.kolon);
    y.cekmece = ini.readBool(b, kCekmece, y.cekmece);
    y.durumSor = ini.readBool(b, kDurum, y.durumSor);
    y.hiz = ini.readInteger(b, kHiz, y.hiz);
    // Only a speed listed by hizlar is kept; any other becomes 9600.
    if (!hizlar().contains(y.hiz)) y.hiz = 9600;
    return y;
}

void TermalYazici::yaz(IniFile& ini) const
{
    // Written under the trimmed name, the same section oku reads. Nothing is saved until kaydet
    // calls save.
    ini.writeInteger(ad, kKodSayfasi, kodSayfasi);
    ini.writeBool(ad, kResim, resim);
    ini.writeInteger(ad, kKolon, kolon);
    ini.writeInteger(ad, kNokta, nokta);
    ini.writeBool(ad, kCekmece, cekmece);
    ini.writeBool(ad, kDurum, durumSor);
    ini.writeInteger(ad, kHiz, hiz);
}

bool TermalYazici::kaydet() const
{
    IniFile ini = IniFile::fromIniDir(dosyaAdi());
    yaz(ini);
    return ini.save();
}

QStringList TermalYazici::tanimlilar()
{
    QStringList out;
    // Every section whose name carries the thermal prefix is listed, whether or not its target
    // parses.
    for (const QString& s : IniFile::fromIniDir(dosyaAdi()).sections())
        if (termalMi(s)) out << s;
    return out;
}

QString TermalYazici::hedefMetni() const
{
    switch (baglanti) {
    case Baglanti::Aygit:
        return hedef;
    case Baglanti::Tcp:
        return hedef + QLatin1Char(':') + QString::number(port);
    case Baglanti::Cups:
        return QStringLiteral("CUPS ") + hedef;
    }
    return hedef;
}
