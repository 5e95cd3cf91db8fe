/*
 * Reads a report's page settings from the SAYFA section of its page file, replaces any value that
 * cannot make a page, and turns the settings into a text width and the QPageLayout the printer
 * gets. oku fills the struct. yaziGenisligi and sayfa then only use its fields. Only on roll paper
 * does sayfa make the page as long as its content.
 */
#include "print/SayfaDuzeni.h"

#include "core/IniFile.h"

#include <QFileInfo>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>

namespace {

// Millimetres as written by hand: "72", "2.5" or "2,5".
double mm(const IniFile& ini, const QString& key, double def)
{
    QString text = ini.readString(SayfaDuzeni::bolum(), key).trimmed();
    if (text.isEmpty()) return def;
    // A comma is read as the decimal point, so "2,5" gives 2.5. A negative value, one of 10000 or
    // more, or text that is not a number gives def.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v >= 0 && v < 10000 ? v : def;
}

} // namespace

SayfaDuzeni SayfaDuzeni::oku(const QString& dosya)
{
    SayfaDuzeni s;
    if (dosya.isEmpty() || !QFileInfo::exists(dosya)) return s;
    const IniFile ini(dosya);
    const SayfaDuzeni def;
    s.genislik = mm(ini, QStringLiteral("GENISLIK"), def.genislik);
    s.yukseklik = mm(ini, QStringLiteral("YUKSEKLIK"), def.yukseklik);
    s.sol = mm(ini, QStringLiteral("SOL"), def.sol);
    s.ust = mm(ini, QStringLiteral("UST"), def.ust);
    s.sag = mm(ini, QStringLiteral("SAG"), def.sag);
    s.alt = mm(ini, QStringLiteral("ALT"), def.alt);
    s.yatay = ini.readString(bolum(), QStringLiteral("YON")).trimmed().toUpper() == QStringLiteral("YATAY");
    if (s.genislik < 10) s.genislik = def.genislik;
    // Margins that leave less than 5 mm of width are both dropped, not trimmed. For example, width
    // 80 with SOL=40 and SAG=40 gives 80 >= 75, so both become 0.
    if (s.sol + s.sag >= s.genislik - 5) {
        s.sol = s.sag = 0;
    }
    // On sheet paper, a height under 10 mm falls back to the default. Roll paper skips both height
    // checks, since its length comes from the content.
    if (!s.rulo() && s.yukseklik < 10) s.yukseklik = def.yukseklik;
    if (!s.rulo() && s.ust + s.alt >= s.yukseklik - 5) {
        s.ust = s.alt = 0;
    }
    // Roll paper runs one way only.
    if (s.rulo()) s.yatay = false;
    return s;
}

QString SayfaDuzeni::dosyaYolu(const QString& sablonYolu)
{
    const QFileInfo fi(sablonYolu);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".ini");
}

double SayfaDuzeni::yaziGenisligi() const
{
    // On a landscape page the paper's height runs across, so the text width is measured on it.
    const double kagit = yatay ? yukseklik : genislik;
    return kagit - sol - sag;
}

QPageLayout SayfaDuzeni::sayfa(double icerikYuksekligi) const
{
    double h = yukseklik;
    // A little room at the foot keeps rounding between layout and printer
    // from pushing the last line onto a second strip of paper.
    if (rulo()) h = std::max(20.0, icerikYuksekligi + ust + alt + 2);
    const QPageSize boyut(QSizeF(genislik, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(boyut, yatay ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(sol, ust, sag, alt), QPageLayout::Millimeter);
}
