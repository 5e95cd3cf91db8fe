/*
 * Renders Mustache templates with the kainjow library against report data. nesne and ekle turn
 * values into the library's data tree, adding formatted companion keys for numbers and formatting
 * dates and times. Data sets become lists with a row number, a count and sums of their fractional
 * fields. Before parsing, yanlisKapanis checks section nesting so a wrong close is reported where
 * it happens, and parser errors are translated and given a line. isle parses and renders once;
 * SablonParcasi parses once and builds its base data at construction, then renders many times with
 * extra fields added to a copy.
 */
#include "print/SablonIsleyici.h"

#include "core/TurkishNumber.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

#include <kainjow/mustache.hpp>

namespace mstch = kainjow::mustache;

namespace {

bool sayiMi(const QVariant& v)
{
    // Only integer and floating-point types count as numbers. A numeric string such as "12" is
    // treated as text.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool kesirliMi(const QVariant& v)
{
    // Only double and float are fractional: they get quantity formatting and are summed into
    // _TOPLAM, while integers print as plain digits and are not summed.
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

std::string str(const QString& s)
{
    return s.toStdString();
}

mstch::data nesne(const QVariantMap& alanlar, int kurus);

void ekle(mstch::data& obj, const QString& ad, const QVariant& v, int kurus)
{
    const std::string key = str(ad);
    // Invalid and null values become an empty string, so {{X}} prints nothing. No X_VAR key is set
    // for them, so a {{#X_VAR}} section behaves as for any missing key.
    if (!v.isValid() || v.isNull()) {
        obj.set(key, std::string());
        return;
    }
    // A number field X gets four keys: X (quantity format for fractions, digits for integers),
    // X_TL (amount), X_KURUS (price at the kurus decimal places) and X_VAR.
    if (sayiMi(v)) {
        const double d = v.toDouble();
        const QString duz = kesirliMi(v) ? TurkishNumber::quantity(d) : QString::number(v.toLongLong());
        obj.set(key, str(duz));
        obj.set(key + "_TL", str(TurkishNumber::amount(d)));
        obj.set(key + "_KURUS", str(TurkishNumber::price(d, kurus)));
        // X_VAR is false for zero, so a {{#X_VAR}} section hides zero values.
        obj.set(key + "_VAR", mstch::data(d != 0));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        // A bool stays a Mustache bool, so it can drive a section directly.
        obj.set(key, mstch::data(v.toBool()));
        return;
    case QMetaType::QDate:
        // Dates are written as day.month.year with two-digit day and month; date-times add hours
        // and minutes in 24-hour form.
        obj.set(key, str(v.toDate().toString(QStringLiteral("dd.MM.yyyy"))));
        return;
    case QMetaType::QDateTime:
        obj.set(key, str(v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        return;
    case QMetaType::QTime:
        obj.set(key, str(v.toTime().toString(QStringLiteral("HH:mm"))));
        return;
    case QMetaType::QVariantMap:
        obj.set(key, nesne(v.toMap(), kurus));
        return;
    case QMetaType::QVariantList: {
        mstch::data liste(mstch::data::type::list);
        // Each list element is converted through toMap, so an element that is not a map becomes an
        // empty object.
        for (const QVariant& e : v.toList())
            liste.push_back(nesne(e.toMap(), kurus));
        obj.set(key, liste);
        return;
    }
    default: {
        // Any other value is converted to text. X_VAR is true only when that text has
        // non-whitespace content.
        const QString t = v.toString();
        obj.set(key, str(t));
        obj.set(key + "_VAR", mstch::data(!t.trimmed().isEmpty()));
    }
    }
}

mstch::data nesne(const QVariantMap& alanlar, int kurus)
{
    mstch::data obj(mstch::data::type::object);
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        ekle(obj, it.key(), it.value(), kurus);
    return obj;
}

// For a set "S" with 3 rows this adds S (rows numbered SIRA 1..3), S_SAYI "3" and S_TOPLAM, an
// object of the per-field sums formatted like any number. SIRA is set after the row's own fields,
// so it overrides a field of that name.
void veriSetiEkle(mstch::data& kok, const QString& ad, const QList<RaporVerisi::Satir>& satirlar, int kurus)
{
    mstch::data liste(mstch::data::type::list);
    QMap<QString, double> toplam;
    int sira = 0;
    for (const RaporVerisi::Satir& s : satirlar) {
        mstch::data row = nesne(s, kurus);
        row.set("SIRA", std::to_string(++sira));
        liste.push_back(row);
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            if (kesirliMi(it.value())) toplam[it.key()] += it.value().toDouble();
    }
    kok.set(str(ad), liste);
    kok.set(str(ad + QStringLiteral("_SAYI")), std::to_string(satirlar.size()));
    QVariantMap toplamlar;
    for (auto it = toplam.cbegin(); it != toplam.cend(); ++it)
        toplamlar.insert(it.key(), it.value());
    kok.set(str(ad + QStringLiteral("_TOPLAM")), nesne(toplamlar, kurus));
}

// Escapes the five HTML-special characters. Every other byte, including multi-byte UTF-8, is
// copied unchanged; the reserve leaves about one eighth extra for entities.
std::string kacis(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The parser's English message, said in Turkish.
QString turkce(const QString& neden)
{
    static const QRegularExpression bolum(QStringLiteral("^(Unclosed|Unopened) section \"(.*)\"$"));
    const auto m = bolum.match(neden);
    if (m.hasMatch()) {
        const QString ad = m.captured(2);
        if (m.captured(1) == QStringLiteral("Unclosed"))
            return QStringLiteral(
                       "\"%1\" bölümü kapatılmamış ({{/%1}} eksik ya da başka bir bölümle karışmış)")
                .arg(ad);
        return QStringLiteral("\"%1\" bölümü açılmadan kapatılmış ({{#%1}} eksik)").arg(ad);
    }
    if (neden == QStringLiteral("Unclosed tag"))
        return QStringLiteral("etiket kapatılmamış ({{ açılmış, }} eksik)");
    if (neden == QStringLiteral("Invalid set delimiter tag")) return QStringLiteral("geçersiz ayraç etiketi");
    return neden;
}

// The parser closes whatever section is open at any {{/name}}, so a wrong
// nesting would surface only as an unclosed section elsewhere. Said at the
// closing tag it is easier to find. Templates that change the delimiters
// are left to the parser.
bool yanlisKapanis(const QString& sablon, SablonIsleyici::Sonuc& sonuc)
{
    // Templates that change delimiters are skipped because the pattern below only recognises {{
    // and }}.
    if (sablon.contains(QStringLiteral("{{="))) return false;
    // Captures the sigil and the name, allowing spaces: "{{ /SATIS }}" gives "/" and "SATIS".
    // Inverted sections ({{^X}}) open a section just as {{#X}} does.
    static const QRegularExpression etiket(QStringLiteral("\\{\\{\\s*([#^/])\\s*([^}]*?)\\s*\\}\\}"));
    QStringList acik;
    auto it = etiket.globalMatch(sablon);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString ad = m.captured(2);
        if (m.captured(1) != QStringLiteral("/")) {
            acik << ad;
            continue;
        }
        if (acik.isEmpty()) return false; // the parser says it: opened nowhere
        if (acik.last() != ad) {
            // The line number is 1 plus the number of newlines before the misplaced closing tag.
            sonuc.satir = 1 + int(sablon.left(m.capturedStart()).count(QLatin1Char('\n')));
            sonuc.hata = QStringLiteral("\"%1\" bölümü kapatılırken \"%2\" bölümü açık ({{/%2}} bekleniyor)")
                             .arg(ad, acik.last());
            return true;
        }
        // acik works as a stack, so a close has to match the section opened most recently.
        acik.removeLast();
    }
    // Sections still open at the end are left for the parser to report.
    return false;
}

} // namespace

SablonIsleyici::Sonuc SablonIsleyici::isle(const QString& sablon, const RaporVerisi& veri, Kacis kacisFn)
{
    Sonuc sonuc;
    if (yanlisKapanis(sablon, sonuc)) return sonuc;
    const std::string metin = str(sablon);
    mstch::mustache tmpl(metin);
    // kacisFn, when given, replaces the HTML escaping used otherwise.
    tmpl.set_custom_escape(kacisFn ? kacisFn : kacis);
    if (!tmpl.is_valid()) {
        const QString hata = QString::fromStdString(tmpl.error_message());
        static const QRegularExpression konum(QStringLiteral("^(.*) at (\\d+)$"));
        const auto m = konum.match(hata);
        if (m.hasMatch()) {
            const std::size_t pos = std::min<std::size_t>(m.captured(2).toULongLong(), metin.size());
            sonuc.satir = 1 + int(std::count(metin.begin(), metin.begin() + std::ptrdiff_t(pos), '\n'));
            sonuc.hata = turkce(m.captured(1));
        } else {
            sonuc.hata = turkce(hata);
        }
        return sonuc;
    }

    // Variables sit at the root of the data tree, and each data set is added beside them under its
    // own name.
    mstch::data kok = nesne(veri.degiskenler(), veri.kurus());
    const auto& setler = veri.veriSetleri();
    for (auto it = setler.cbegin(); it != setler.cend(); ++it) {
        // Only what the template names is converted: the receipt is offered
        // the whole product and customer lists but rarely uses them.
        if (sablon.contains(it.key())) veriSetiEkle(kok, it.key(), it.value(), veri.kurus());
    }
    const std::string html = tmpl.render(kok);
    // Rendering can fail as well; these errors are translated but get no line number.
    if (!tmpl.is_valid()) {
        sonuc.hata = turkce(QString::fromStdString(tmpl.error_message()));
        return sonuc;
    }
    sonuc.html = QString::fromStdString(html);
    return sonuc;
}

QString SablonIsleyici::hataMetni(const QString& dosyaAdi, const Sonuc& sonuc)
{
    // A line of 0 means none is known, and only the file name is prefixed.
    if (sonuc.satir > 0)
        return QStringLiteral("%1, satır %2: %3").arg(dosyaAdi).arg(sonuc.satir).arg(sonuc.hata);
    return QStringLiteral("%1: %2").arg(dosyaAdi, sonuc.hata);
}

// Holds the parsed template and the converted base data, so repeated isle calls skip both parsing
// and conversion.
struct SablonParcasi::Ic
{
    explicit Ic(const std::string& metin) : tmpl(metin) {}
    mstch::mustache tmpl;
    mstch::data kok;
    int kurus = 2;
    QString hata;
};

// Errors are recorded in hata rather than thrown, and the base data is built even when the
// template is invalid.
SablonParcasi::SablonParcasi(const QString& metin, const QVariantMap& degiskenler, int kurus)
    : m(std::make_unique<Ic>(str(metin)))
{
    m->tmpl.set_custom_escape(kacis);
    m->kurus = kurus;
    SablonIsleyici::Sonuc s;
    if (yanlisKapanis(metin, s))
        m->hata = s.hata;
    else if (!m->tmpl.is_valid())
        m->hata = turkce(QString::fromStdString(m->tmpl.error_message()));
    m->kok = nesne(degiskenler, kurus);
}

SablonParcasi::~SablonParcasi() = default;

const QString& SablonParcasi::hata() const
{
    return m->hata;
}

QString SablonParcasi::isle(const QVariantMap& ek)
{
    // Renders nothing when ok() is false.
    if (!ok()) return {};
    // Each call works on a copy of the base data, so its ek fields do not carry over into the next
    // call.
    mstch::data kok = m->kok;
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        ekle(kok, it.key(), it.value(), m->kurus);
    const std::string html = m->tmpl.render(kok);
    if (!m->tmpl.is_valid()) {
        // A rendering error is stored in hata and an empty text is returned.
        m->hata = turkce(QString::fromStdString(m->tmpl.error_message()));
        return {};
    }
    return QString::fromStdString(html);
}
