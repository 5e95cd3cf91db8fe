#include "print/MetinFis.h"

#include "print/EscPos.h"
#include "print/Pc857.h"
#include "print/SablonIsleyici.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The separator and the bracket as they stand in the data: kept apart from
// the template's markup until the line is laid out.
constexpr char16_t kTilde = 0xE000;
constexpr char16_t kKose = 0xE001;

std::string metinKacis(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '~')
            out += "\xEE\x80\x80"; // U+E000
        else if (c == '[')
            out += "\xEE\x80\x81"; // U+E001
        else if (u < 0x20 || u == 0x7F)
            continue; // a line break or tab in a product name stays on its line
        else
            out += c;
    }
    return out;
}

QString geriYaz(QString s)
{
    s.replace(QChar(kTilde), QLatin1Char('~'));
    s.replace(QChar(kKose), QLatin1Char('['));
    return s;
}

// A line holding nothing but a section tag or a comment is marked, so the
// line it leaves behind can be dropped after rendering (line numbers of
// template errors stay those of the file).
QString bagimsizEtiketler(const QString& sablon)
{
    static const QRegularExpression tek(QStringLiteral("^[ \\t]*(\\{\\{[#^/!][^}]*\\}\\})[ \\t]*$"),
                                        QRegularExpression::MultilineOption);
    QString s = sablon;
    s.replace(tek, QStringLiteral("\\1\x01"));
    return s;
}

QStringList sar(const QString& metin, int kolon)
{
    QStringList out;
    QString kalan = metin.trimmed();
    while (kalan.size() > kolon) {
        int kes = kalan.lastIndexOf(QLatin1Char(' '), kolon);
        if (kes <= 0) {
            out << kalan.left(kolon);
            kalan = kalan.mid(kolon).trimmed();
        } else {
            out << kalan.left(kes).trimmed();
            kalan = kalan.mid(kes + 1).trimmed();
        }
    }
    if (!kalan.isEmpty() || out.isEmpty()) out << kalan;
    return out;
}

enum class Hiza { Sol, Orta, Sag };

QString hizala(const QString& s, int kolon, Hiza h)
{
    const int bos = std::max(0, kolon - int(s.size()));
    switch (h) {
    case Hiza::Orta:
        return QString(bos / 2, QLatin1Char(' ')) + s;
    case Hiza::Sag:
        return QString(bos, QLatin1Char(' ')) + s;
    case Hiza::Sol:
        break;
    }
    return s;
}

QStringList sutunlar(const QStringList& parcalar, int kolon)
{
    QStringList p;
    for (const QString& s : parcalar)
        p << geriYaz(s.trimmed());
    if (p.size() == 2) {
        const QString& sol = p[0];
        const QString& sag = p[1];
        if (sol.isEmpty()) return {hizala(sag, kolon, Hiza::Sag)};
        if (sol.size() + 1 + sag.size() <= kolon)
            return {sol + QString(kolon - sol.size() - sag.size(), QLatin1Char(' ')) + sag};
        QStringList out = sar(sol, kolon);
        if (out.last().size() + 1 + sag.size() <= kolon)
            out.last() += QString(kolon - out.last().size() - sag.size(), QLatin1Char(' ')) + sag;
        else
            out << hizala(sag, kolon, Hiza::Sag);
        return out;
    }
    // The first part is a short label (the rate); the figures share the
    // rest of the paper in equal columns, each right-aligned at its column's
    // right edge. A figure keeps at least one blank before it; one that
    // cannot stand at its edge on the line goes to the next line, at the
    // same edge, so it never touches its neighbour.
    const int n = int(p.size());
    const int genislik = (kolon - std::max(4, kolon / 8)) / (n - 1);
    const int ilk = kolon - genislik * (n - 1);
    QStringList out = sar(p[0], kolon);
    for (int i = 1; i < n; ++i) {
        const QString& s = p[i];
        if (s.isEmpty()) continue;
        const int kenar = ilk + genislik * i;
        QString& satir = out.last();
        const int dolu = int(satir.size()) + (satir.isEmpty() ? 0 : 1);
        const int bas = kenar - int(s.size());
        if (bas >= dolu) {
            satir += QString(bas - satir.size(), QLatin1Char(' ')) + s;
            continue;
        }
        // On a line of its own: at its edge, or at the right edge of the
        // paper when it is wider than the room before its edge.
        const int son = std::min(kolon, std::max(kenar, int(s.size())));
        if (s.size() > son)
            out << sar(s, kolon);
        else
            out << QString(son - s.size(), QLatin1Char(' ')) + s;
    }
    return out;
}

// The line as it will be printed (see Pc857::yazilan), the data's own "~"
// and "[" kept apart from the markup.
QString yaziya(const QString& satir)
{
    QString out;
    QString parca;
    const auto bosalt = [&] {
        if (parca.isEmpty()) return;
        out += Pc857::yazilan(parca);
        parca.clear();
    };
    for (const QChar c : satir) {
        if (c == QChar(kTilde) || c == QChar(kKose)) {
            bosalt();
            out += c;
        } else {
            parca += c;
        }
    }
    bosalt();
    return out;
}

} // namespace

QList<MetinFis::Satir> MetinFis::satirlar(const QString& metin, int kolon)
{
    kolon = std::max(8, kolon);
    QList<Satir> out;
    const QStringList girdi = metin.split(QLatin1Char('\n'));
    for (int i = 0; i < girdi.size(); ++i) {
        QString satir = girdi[i];
        if (satir.endsWith(QLatin1Char('\r'))) satir.chop(1);
        // What a standalone section tag left: nothing to print.
        if (satir.contains(QChar(0x01))) {
            if (QString(satir).remove(QChar(0x01)).trimmed().isEmpty()) continue;
            satir.remove(QChar(0x01));
        }
        // The text after the last line break is not a line of its own.
        if (i == girdi.size() - 1 && satir.isEmpty()) break;

        Hiza hiza = Hiza::Sol;
        bool kalin = false;
        bool buyuk = false;
        bool cizgi = false;
        for (bool devam = true; devam;) {
            devam = false;
            const auto onek = [&](const char* etiket) {
                const QLatin1String e(etiket);
                if (!satir.startsWith(e)) return false;
                satir.remove(0, e.size());
                devam = true;
                return true;
            };
            if (onek("[ORTA]"))
                hiza = Hiza::Orta;
            else if (onek("[SAG]"))
                hiza = Hiza::Sag;
            else if (onek("[KALIN]"))
                kalin = true;
            else if (onek("[BUYUK]"))
                buyuk = true;
            else if (onek("[CIZGI]"))
                cizgi = true;
        }

        // Laid out as it will be printed: a character the code page spells
        // with several ("€" -> "EUR") takes all its columns.
        satir = yaziya(satir);

        QStringList metinler;
        if (cizgi) {
            const QString dolgu = geriYaz(satir.trimmed());
            metinler << QString(kolon, dolgu.isEmpty() ? QLatin1Char('-') : dolgu.at(0));
        } else if (satir.contains(QLatin1Char('~'))) {
            metinler = sutunlar(satir.split(QLatin1Char('~')), kolon);
        } else {
            for (const QString& s : sar(geriYaz(satir), kolon))
                metinler << hizala(s, kolon, hiza);
        }
        for (QString& m : metinler) {
            while (m.endsWith(QLatin1Char(' ')))
                m.chop(1);
            out << Satir{m, kalin, buyuk};
        }
    }
    return out;
}

MetinFis::Sonuc MetinFis::duzenle(const QString& sablon, const RaporVerisi& veri, int kolon)
{
    Sonuc sonuc;
    const SablonIsleyici::Sonuc s = SablonIsleyici::isle(bagimsizEtiketler(sablon), veri, metinKacis);
    if (!s.ok()) {
        sonuc.hata = s.hata;
        sonuc.satir = s.satir;
        return sonuc;
    }
    sonuc.satirlar = satirlar(s.html, kolon);
    return sonuc;
}

QByteArray MetinFis::baytlar(const QList<Satir>& satirlar, int kodSayfasi, bool cekmece)
{
    QByteArray out = EscPos::baslat() + EscPos::kodSayfasi(kodSayfasi);
    if (cekmece) out += EscPos::cekmeceAc();
    bool kalin = false;
    bool buyuk = false;
    for (const Satir& s : satirlar) {
        if (s.kalin != kalin) out += EscPos::kalin(kalin = s.kalin);
        if (s.buyuk != buyuk) out += EscPos::ciftYukseklik(buyuk = s.buyuk);
        out += Pc857::kodla(s.metin);
        out += '\n';
    }
    if (kalin) out += EscPos::kalin(false);
    if (buyuk) out += EscPos::ciftYukseklik(false);
    out += EscPos::kes();
    return out;
}

QImage MetinFis::resim(const QList<Satir>& satirlar, int kolon, int noktaGenisligi)
{
    kolon = std::max(8, kolon);
    noktaGenisligi = std::max(64, noktaGenisligi);
    const double hucre = double(noktaGenisligi) / kolon;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(100);
    const double olcek = hucre / QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    font.setPixelSize(std::max(6, int(100 * olcek)));
    const QFontMetricsF fm(font);
    const double satirYuksekligi = fm.height() * 1.1;

    double yukseklik = 8;
    for (const Satir& s : satirlar)
        yukseklik += satirYuksekligi * (s.buyuk ? 2 : 1);
    QImage img(noktaGenisligi, int(yukseklik + 8), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    double y = 4;
    for (const Satir& s : satirlar) {
        QFont f = font;
        f.setBold(s.kalin);
        p.setFont(f);
        const double h = satirYuksekligi * (s.buyuk ? 2 : 1);
        p.save();
        p.translate(0, y);
        if (s.buyuk) p.scale(1, 2);
        for (int i = 0; i < s.metin.size(); ++i)
            p.drawText(QPointF(i * hucre, fm.ascent()), QString(s.metin.at(i)));
        p.restore();
        y += h;
    }
    p.end();
    return img;
}
