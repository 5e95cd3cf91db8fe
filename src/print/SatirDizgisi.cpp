/*
 * Measures the rows of a report table once and then lays out and paints further rows without
 * building a text document for each one. kur takes sample rows and the page heads, lays them out
 * as HTML, and from the tops of extra one-, two- and three-line rows works out the row height, the
 * height of each further line, and each column's place, font and colour. satirSayisi counts a
 * row's lines from its cell texts alone, and icerikYuksekligi and altYukseklik give page heights
 * from those figures. For painting, damga records the borders and fills that the layout draws
 * around a row of a given line count, through a paint engine that keeps paths and drops text. ciz
 * then draws the head, stamps those shapes under each row, draws the cell texts with QTextLayout
 * and adds the foot, keeping its documents and stamps in a lazily built Boyama cache.
 */
#include "print/SatirDizgisi.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace {

// The tables of a document in the order their tags open.
void tablolar(QTextFrame* f, QList<QTextTable*>& out)
{
    // Each frame is added before the frames inside it, so a table nested in another comes after
    // it, as its tag does in the HTML.
    for (QTextFrame* c : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(c)) out << t;
        tablolar(c, out);
    }
}

QTextTable* tablo(QTextDocument& d, int sira)
{
    QList<QTextTable*> t;
    tablolar(d.rootFrame(), t);
    // sira counts from 1; 0, a negative value or one past the count gives null.
    return (sira >= 1 && sira <= t.size()) ? t[sira - 1] : nullptr;
}

// Where the text of row `tr`'s first cell begins.
double satirUstu(QTextDocument& d, QTextTable* t, int tr)
{
    // The cell's first block stands for the whole row; its top is in document coordinates, and
    // differences between such tops give the row heights.
    const QTextBlock blok = t->cellAt(tr, 0).firstCursorPosition().block();
    return d.documentLayout()->blockBoundingRect(blok).top();
}

void duzenle(QTextDocument& d, const QImage& cihaz, double genislik, const QString& html)
{
    // Fonts are measured against the image's resolution, so every document here and the
    // QTextLayouts used later count lines in the same units; the margin is zeroed so that
    // positions start at the text width's edge.
    d.documentLayout()->setPaintDevice(const_cast<QImage*>(&cihaz));
    d.setDocumentMargin(0);
    d.setTextWidth(genislik);
    d.setHtml(html);
}

struct HucreYeri
{
    qsizetype bas = 0, bit = 0; // the cell's text between its tags
};

// Scans for "<td", the '>' ending that tag and the next "</td", and stops at the first pair that
// is incomplete. Nested tags inside a cell are kept as part of its text.
QList<HucreYeri> hucreYerleri(const QString& html)
{
    QList<HucreYeri> r;
    qsizetype i = 0;
    for (;;) {
        const qsizetype td = html.indexOf(QLatin1String("<td"), i, Qt::CaseInsensitive);
        if (td < 0) break;
        const qsizetype ac = html.indexOf(QLatin1Char('>'), td);
        if (ac < 0) break;
        const qsizetype kapa = html.indexOf(QLatin1String("</td"), ac, Qt::CaseInsensitive);
        if (kapa < 0) break;
        r.push_back({ac + 1, kapa});
        i = kapa + 4;
    }
    return r;
}

// Collapses each run of blanks to one space, drops leading and trailing blanks, and decodes a few
// entities: "  a&amp;&nbsp;b \n" gives "a", "&", U+00A0, "b".
QString cozumle(QStringView s)
{
    QString r;
    r.reserve(s.size());
    bool bosluk = false; // a blank waits to be written
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r') || c == QLatin1Char('\f')) {
            bosluk = true;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype son = s.indexOf(QLatin1Char(';'), i);
            // Only a ';' within ten characters after the '&' ends an entity; otherwise the '&' is
            // written as it is.
            if (son > i && son - i <= 10) {
                const QStringView ad = s.mid(i + 1, son - i - 1);
                QChar k;
                if (ad == QLatin1String("amp"))
                    k = QLatin1Char('&');
                else if (ad == QLatin1String("lt"))
                    k = QLatin1Char('<');
                else if (ad == QLatin1String("gt"))
                    k = QLatin1Char('>');
                else if (ad == QLatin1String("quot"))
                    k = QLatin1Char('"');
                else if (ad == QLatin1String("nbsp"))
                    k = QChar(0x00A0);
                else if (ad.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint kod =
                        (ad.size() > 1 && (ad[1] == QLatin1Char('x') || ad[1] == QLatin1Char('X')))
                            ? ad.mid(2).toUInt(&ok, 16)
                            : ad.mid(1).toUInt(&ok, 10);
                    // Numeric entities from 1 up to 0xFFFE become one UTF-16 character; anything
                    // else leaves k null.
                    if (ok && kod > 0 && kod < 0xFFFF) k = QChar(char16_t(kod));
                }
                // An unknown name leaves the '&' as text and the scan goes on just after it.
                if (!k.isNull()) {
                    c = k;
                    i = son;
                }
            }
        }
        // The pending blank is written only between characters, and U+00A0 from &nbsp; counts as a
        // character here, not as a blank.
        if (bosluk && !r.isEmpty()) r += QLatin1Char(' ');
        bosluk = false;
        r += c;
    }
    return r;
}

// A paint device that keeps what is drawn on it except text: the borders
// and fills of a row, as the text layout draws them, to be drawn again
// under every row.
class KayitMotoru : public QPaintEngine
{
public:
    // One recorded shape, already in device coordinates, with the pen and brush that were set when
    // it was drawn.
    struct Kayit
    {
        QPainterPath yol;
        QPen kalem;
        QBrush firca;
    };
    std::vector<Kayit> kayitlar;

    KayitMotoru() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Keeps only the pen, brush and transform; other state, such as clipping, is ignored.
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen) m_kalem = s.pen();
        if (s.state() & DirtyBrush) m_firca = s.brush();
        if (s.state() & DirtyTransform) m_donusum = s.transform();
    }
    void drawPath(const QPainterPath& yol) override { ekle(yol); }
    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath y;
            y.addRect(r[i]);
            ekle(y);
        }
    }
    void drawRects(const QRect* r, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath y;
            y.addRect(QRectF(r[i]));
            ekle(y);
        }
    }
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath y;
            y.moveTo(l[i].p1());
            y.lineTo(l[i].p2());
            ekleCizgi(y);
        }
    }
    void drawLines(const QLine* l, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath y;
            y.moveTo(QPointF(l[i].p1()));
            y.lineTo(QPointF(l[i].p2()));
            ekleCizgi(y);
        }
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mod) override
    {
        QPainterPath y;
        y.addPolygon(QPolygonF(QList<QPointF>(p, p + n)));
        if (mod != PolylineMode) y.closeSubpath();
        if (mod == PolylineMode)
            ekleCizgi(y);
        else
            ekle(y);
    }
    void drawPolygon(const QPoint* p, int n, PolygonDrawMode mod) override
    {
        QPolygonF f;
        for (int i = 0; i < n; ++i)
            f << QPointF(p[i]);
        drawPolygon(f.constData(), int(f.size()), mod);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    // Lines and polylines get an empty brush so that replaying them strokes without filling the
    // shape they enclose.
    void ekle(const QPainterPath& y) { kayitlar.push_back({m_donusum.map(y), m_kalem, m_firca}); }
    void ekleCizgi(const QPainterPath& y) { kayitlar.push_back({m_donusum.map(y), m_kalem, QBrush()}); }
    QPen m_kalem;
    QBrush m_firca;
    QTransform m_donusum;
};

// A paint device for KayitMotoru that reports the sample image's resolution, so a document painted
// on it lays out as it does on the image.
class KayitCihazi : public QPaintDevice
{
public:
    explicit KayitCihazi(const QImage& ornek) : m_ornek(ornek) {}
    QPaintEngine* paintEngine() const override { return &m_motor; }
    KayitMotoru& motor() { return m_motor; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            // 2^20 pixels each way, so nothing the layout draws falls outside the device.
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            // The size in millimetres is derived from the horizontal resolution for both sides.
            return int((1 << 20) * 25.4 / m_ornek.logicalDpiX());
        default:
            return m_ornek.metric(m);
        }
    }

private:
    // QImage::metric is protected; a small subclass reads it.
    struct Olcu : QImage
    {
        using QImage::QImage;
        explicit Olcu(const QImage& i) : QImage(i) {}
        int metric(PaintDeviceMetric m) const override { return QImage::metric(m); }
    } m_ornek;
    mutable KayitMotoru m_motor;
};

} // namespace

struct SatirDizgisi::Boyama
{
    QImage cihaz;
    std::unique_ptr<QTextDocument> bas[2]; // the first page's head, a following page's
    std::unique_ptr<QTextDocument> alt;
    double altUst = 0; // in `alt`: where the foot's region begins
    // Keyed by a row's line count; filled by damga on first use.
    QMap<int, Damga> damgalar;
};

SatirDizgisi::SatirDizgisi() = default;
SatirDizgisi::~SatirDizgisi() = default;

// True when the piece is exactly one section wrapping one <tr> of plain-text <td> cells, the only
// shape whose rendered cells hucreler can read back and ciz can draw as plain text.
bool SatirDizgisi::uygun(const QString& satirParcasi)
{
    static const QRegularExpression bolum(QStringLiteral("^\\{\\{#[^}]+\\}\\}(.*)\\{\\{/[^}]+\\}\\}$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = bolum.match(satirParcasi.trimmed());
    if (!m.hasMatch()) return false;
    const QString ic = m.captured(1).trimmed();
    // One row of cells; the tags are fixed text, the cells hold text only.
    static const QRegularExpression satir(
        QStringLiteral("^<tr>\\s*(<td(\\s+[a-z-]+=\"[^\"{}<>]*\")*\\s*>[^<]*</td>\\s*)+</tr>$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!satir.match(ic).hasMatch()) return false;
    // A spanning cell would break the one-cell-per-column match of the measured columns.
    if (ic.contains(QLatin1String("colspan"), Qt::CaseInsensitive) ||
        ic.contains(QLatin1String("rowspan"), Qt::CaseInsensitive))
        return false;
    // Values are written escaped; only a plain value or a section fits.
    if (ic.contains(QLatin1String("{{{")) || ic.contains(QLatin1String("{{&")) ||
        ic.contains(QLatin1String("{{>")) || ic.contains(QLatin1String("{{=")))
        return false;
    // A '&' must begin one of the entities that cozumle decodes; any other '&' makes the piece
    // unfit.
    static const QRegularExpression varlik(QStringLiteral("&(?!(amp|lt|gt|quot|nbsp|#\\d+|#x[0-9a-f]+);)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !varlik.match(ic).hasMatch();
}

// Gives one decoded text per cell, in the order the cells appear in the row's HTML.
QStringList SatirDizgisi::hucreler(const QString& satirHtml)
{
    QStringList r;
    for (const HucreYeri& y : hucreYerleri(satirHtml))
        r << cozumle(QStringView(satirHtml).mid(y.bas, y.bit - y.bas));
    return r;
}

// m_kalip with every cell's text replaced by `satir` lines: for 3, "X<br>X<br>X" in each cell.
QString SatirDizgisi::ornekSatir(int satir) const
{
    QString ic = QStringLiteral("X");
    for (int i = 1; i < satir; ++i)
        ic += QStringLiteral("<br>X");
    QString r = m_kalip;
    r.replace(QStringLiteral("\x01"), ic);
    return r;
}

// Returns false when no layout can be derived; on true every measure that the other methods read
// has been set, so it has to come first.
bool SatirDizgisi::kur(const Girdi& girdi, const QImage& cihaz)
{
    m_girdi = girdi;
    if (girdi.ornekler.isEmpty()) return false;
    const QString& ilk = girdi.ornekler.first();
    const QList<HucreYeri> yerler = hucreYerleri(ilk);
    const int n = int(yerler.size());
    if (n == 0) return false;
    m_kalip.clear();
    qsizetype once = 0;
    for (const HucreYeri& y : yerler) {
        // The first sample with each cell's text replaced by the marker \x01, which ornekSatir
        // fills.
        m_kalip += ilk.mid(once, y.bas - once) + QLatin1Char('\x01');
        once = y.bit;
    }
    m_kalip += ilk.mid(once);

    const int ornek = int(girdi.ornekler.size());
    const QString ornekler = girdi.ornekler.join(QString());
    // The samples, then rows of one, two and three lines: their distances
    // give the height of a row of one line and of each further line.
    QTextDocument d;
    duzenle(d, cihaz, girdi.genislik,
            girdi.ilkUst + ornekler + ornekSatir(1) + ornekSatir(2) + ornekSatir(3) + ornekSatir(1));
    QTextTable* t = tablo(d, girdi.tabloSirasi);
    // Index of the first measuring row, just after the samples, which begin at ilkTr.
    const int s1 = girdi.ilkTr + ornek;
    if (!t || t->columns() != n || t->rows() < s1 + 4) return false;
    for (int c = 0; c < n; ++c) {
        const QTextTableCell h = t->cellAt(s1, c);
        // The measuring row must have one plain cell per column, so column c is cell c.
        if (h.column() != c || h.columnSpan() != 1 || h.rowSpan() != 1) return false;
    }
    const double u1 = satirUstu(d, t, s1), u2 = satirUstu(d, t, s1 + 1), u3 = satirUstu(d, t, s1 + 2),
                 u4 = satirUstu(d, t, s1 + 3);
    // Example: tops 100, 120, 154, 202 give m_bir 20 and m_ek 14, and the three-line row checks
    // out at 20 + 2·14 = 48. A non-linear result is rejected.
    m_bir = u2 - u1;
    m_ek = (u3 - u2) - m_bir;
    if (m_bir <= 0 || m_ek < 0 || std::abs((u4 - u3) - (m_bir + 2 * m_ek)) > 0.01) return false;
    m_kolonlar.clear();
    m_olcu.clear();
    for (int c = 0; c < n; ++c) {
        const QTextBlock blok = t->cellAt(s1, c).firstCursorPosition().block();
        const QRectF r = d.documentLayout()->blockBoundingRect(blok);
        Kolon k;
        k.x = r.left();
        k.genislik = r.width();
        // Offset of the cell's text from the first cell's top, from padding or vertical alignment.
        k.dy = r.top() - u1;
        const QTextCharFormat f =
            blok.begin() != blok.end() ? blok.begin().fragment().charFormat() : blok.charFormat();
        k.font = f.font();
        // A cell with no foreground brush is drawn in black.
        k.renk = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
        k.secenek = blok.layout()->textOption();
        m_kolonlar << k;
        // Font metrics at the image's resolution, for the quick width test in satirSayisi.
        m_olcu.emplace_back(k.font, &cihaz);
    }
    m_cihaz = cihaz;
    // Where the first row's text begins on a first page; m_devamUst does the same for a following
    // page.
    m_ilkUst = satirUstu(d, t, girdi.ilkTr);

    QTextDocument d2;
    duzenle(d2, cihaz, girdi.genislik, girdi.devamUst + ornekler);
    QTextTable* t2 = tablo(d2, girdi.devamTabloSirasi);
    if (!t2 || t2->columns() != n || t2->rows() < girdi.ilkTr + ornek) return false;
    m_devamUst = satirUstu(d2, t2, girdi.ilkTr);
    // The columns of a following page stand where the first page's do.
    const QTextBlock b2 = t2->cellAt(girdi.ilkTr, n - 1).firstCursorPosition().block();
    // Only the last column's left edge is compared, within half a unit.
    if (std::abs(d2.documentLayout()->blockBoundingRect(b2).left() - m_kolonlar.last().x) > 0.5) return false;
    return true;
}

namespace {

// Lines a text takes in a column, laid out as the text layout lays out a cell.
int satirlar(const QString& metin, const QFont& font, const QTextOption& secenek, double genislik,
             const QPaintDevice* cihaz)
{
    QTextLayout tl(metin, font, const_cast<QPaintDevice*>(cihaz));
    tl.setTextOption(secenek);
    tl.beginLayout();
    int n = 0;
    for (;;) {
        QTextLine l = tl.createLine();
        if (!l.isValid()) break;
        l.setLineWidth(genislik);
        ++n;
    }
    tl.endLayout();
    // An empty text still takes one line.
    return std::max(1, n);
}

} // namespace

int SatirDizgisi::satirSayisi(const QStringList& hucreler) const
{
    int enCok = 1;
    for (int c = 0; c < m_kolonlar.size() && c < hucreler.size(); ++c) {
        const QString& metin = hucreler[c];
        if (metin.isEmpty()) continue;
        const Kolon& k = m_kolonlar[c];
        // Most texts fit at a glance; one near the edge or over it is laid out.
        if (m_olcu[std::size_t(c)].horizontalAdvance(metin) < k.genislik * 0.97) continue;
        enCok = std::max(enCok, satirlar(metin, k.font, k.secenek, k.genislik, &m_cihaz));
    }
    return enCok;
}

double SatirDizgisi::altYukseklik(const QString& alt)
{
    // Cached while the foot's HTML stays the same; a measured height is never negative.
    if (m_alt >= 0 && alt == m_altHtml) return m_alt;
    m_altHtml = alt;
    QTextDocument d;
    duzenle(d, m_cihaz, m_girdi.genislik,
            m_girdi.devamUst + m_girdi.ornekler.join(QString()) + ornekSatir(1) + alt);
    QTextTable* t = tablo(d, m_girdi.devamTabloSirasi);
    const int s1 = m_girdi.ilkTr + int(m_girdi.ornekler.size());
    // The foot is taken to start one row height below the sample row's top: with a document 500
    // high and that row at 400 with m_bir 20, the foot is 80.
    const double sonraki = (t && t->rows() > s1) ? satirUstu(d, t, s1) + m_bir : d.size().height();
    m_alt = std::max(0.0, d.size().height() - sonraki);
    return m_alt;
}

// Built on first use, with its own copy of the image used as a paint device.
SatirDizgisi::Boyama& SatirDizgisi::boyama() const
{
    if (!m_boyama) {
        m_boyama = std::make_unique<Boyama>();
        m_boyama->cihaz = m_cihaz.copy();
    }
    return *m_boyama;
}

// Cached per line count. ogeler includes the row's top border; ilkOgeler starts below it.
const SatirDizgisi::Damga& SatirDizgisi::damga(int satirSayisi) const
{
    Boyama& b = boyama();
    auto it = b.damgalar.constFind(satirSayisi);
    if (it != b.damgalar.constEnd()) return *it;
    // The row between a sample and a row of one line, as in a page.
    QTextDocument d;
    // The row sits between the samples and a one-line row, so its borders are shared with
    // neighbours as on a page.
    duzenle(d, b.cihaz, m_girdi.genislik,
            m_girdi.devamUst + m_girdi.ornekler.join(QString()) + ornekSatir(satirSayisi) + ornekSatir(1));
    QTextTable* t = tablo(d, m_girdi.devamTabloSirasi);
    const int s = m_girdi.ilkTr + int(m_girdi.ornekler.size());
    Damga dm;
    if (t && t->rows() > s) {
        const double ust = satirUstu(d, t, s);
        const double boy = yukseklik(satirSayisi);
        KayitCihazi kc(b.cihaz);
        {
            QPainter p(&kc);
            // Paints one row height above and below the row too, so shared borders are recorded;
            // kes keeps what belongs to the row.
            d.drawContents(&p, QRectF(0, ust - boy, m_girdi.genislik, 3 * boy));
        }
        // Only the first one-line stamp measures where a row's band begins; later calls reuse
        // m_bosluk and m_kenar.
        if (m_bosluk <= 0 && satirSayisi == 1) {
            // The row's top border: the thin wide pieces drawn in the gap
            // above its text, whose top is where the row begins.
            const double bosluk = m_bir - m_ek;
            double enUst = ust, kalin = 0;
            for (const auto& k : kc.motor().kayitlar) {
                const QRectF r = k.yol.boundingRect();
                const double orta = r.center().y();
                if (r.height() <= boy / 4 && r.width() > 3 * r.height() && orta < ust &&
                    orta > ust - bosluk) {
                    enUst = std::min(enUst, r.top());
                    kalin = std::max(kalin, r.height());
                }
            }
            m_bosluk = enUst < ust ? ust - enUst : std::max(0.0, bosluk / 2);
            m_kenar = kalin;
        }
        // Cut to the row's band, so that nothing needs clipping when the
        // row is painted (a clip at a fraction of a pixel eats thin lines
        // on the screen): the band from its top border, and for the first
        // row of a page from under it (the table's heading has its own).
        const double tum = m_girdi.genislik;
        auto kes = [&](double ustKenar, QList<Oge>& ogeler) {
            // The band is three widths wide, so shapes beyond either side of the text width are
            // kept.
            const QRectF bant(-tum, ust - m_bosluk + ustKenar, 3 * tum, boy - ustKenar);
            QPainterPath bantYolu;
            bantYolu.addRect(bant);
            QMap<QString, int> yer;
            for (const auto& k : kc.motor().kayitlar) {
                const QRectF r = k.yol.boundingRect();
                // The 0.01 tolerance keeps shapes that only touch the band's edge.
                if (!r.adjusted(-0.01, -0.01, 0.01, 0.01).intersects(bant)) continue;
                const bool dolgu = k.kalem.style() == Qt::NoPen && k.firca.style() != Qt::NoBrush;
                // A stroke is kept only when its centre lies inside the band, so a border between
                // two rows belongs to one of them.
                if (!dolgu && !bant.contains(r.center())) continue;
                // Fills are cut to the band; strokes are kept whole.
                QPainterPath yol = dolgu ? k.yol.intersected(bantYolu) : k.yol;
                if (yol.isEmpty()) continue;
                // Shapes become relative to the row's text top, where ciz translates before
                // drawing.
                yol.translate(0, -ust);
                // Pieces of one brush go into one path: one fill a row.
                const QString anahtar =
                    dolgu ? QStringLiteral("%1/%2").arg(k.firca.style()).arg(k.firca.color().rgba())
                          : QString();
                auto y = yer.constFind(anahtar);
                if (!dolgu || y == yer.constEnd()) {
                    if (dolgu) yer.insert(anahtar, int(ogeler.size()));
                    // Winding fill keeps overlapping pieces merged into one path filled, where the
                    // default odd-even rule would cut holes.
                    yol.setFillRule(Qt::WindingFill);
                    ogeler.push_back({yol, k.kalem, k.firca});
                } else {
                    ogeler[*y].yol.addPath(yol);
                }
            }
        };
        kes(0, dm.ogeler);
        // The first row of a page leaves out its top border, which the head already draws.
        kes(m_kenar, dm.ilkOgeler);
    }
    return *b.damgalar.insert(satirSayisi, dm);
}

// The head's height to its first row, plus each row's height and, when asked, the last foot height
// measured by altYukseklik.
double SatirDizgisi::icerikYuksekligi(bool ilk, const QVector<int>& satirSayilari, bool alt) const
{
    double y = ilk ? m_ilkUst : m_devamUst;
    for (int k : satirSayilari)
        y += yukseklik(k);
    return y + (alt ? std::max(0.0, m_alt) : 0);
}

void SatirDizgisi::ciz(QPainter& p, bool ilk, const QList<QStringList>& satirlar,
                       const QVector<int>& satirSayilari, bool alt) const
{
    // Serializes painting, since every call may fill the shared Boyama caches and m_bosluk.
    QMutexLocker kilit(&m_kilit);
    Boyama& b = boyama();
    // m_bosluk and m_kenar must be known before the head's extent below is worked out.
    damga(1); // measures where a row's border begins
    const double genislik = m_girdi.genislik;
    // Index 0 keeps the first page's head, 1 a following page's, each laid out once.
    auto& bas = b.bas[ilk ? 0 : 1];
    if (!bas) {
        bas = std::make_unique<QTextDocument>();
        duzenle(*bas, b.cihaz, genislik,
                (ilk ? m_girdi.ilkUst : m_girdi.devamUst) + m_girdi.ornekler.join(QString()));
    }
    double y = ilk ? m_ilkUst : m_devamUst;
    // The head down to the first row, with the line under the table's heading.
    bas->drawContents(&p, QRectF(0, 0, genislik, y - m_bosluk + m_kenar));

    for (int i = 0; i < satirlar.size(); ++i) {
        // A row without a line count is drawn as one line.
        const int n = satirSayilari.value(i, 1);
        const double h = yukseklik(n);
        const Damga& dm = damga(n);
        p.save();
        p.translate(0, y);
        // The first row on the page takes the shapes without its top border.
        for (const Oge& o : i == 0 ? dm.ilkOgeler : dm.ogeler) {
            p.setPen(o.kalem);
            p.setBrush(o.firca);
            p.drawPath(o.yol);
        }
        p.restore();
        const QStringList& hucre = satirlar[i];
        for (int c = 0; c < m_kolonlar.size() && c < hucre.size(); ++c) {
            if (hucre[c].isEmpty()) continue;
            const Kolon& k = m_kolonlar[c];
            QTextLayout tl(hucre[c], k.font, &b.cihaz);
            tl.setTextOption(k.secenek);
            tl.beginLayout();
            double ly = 0;
            for (;;) {
                QTextLine l = tl.createLine();
                if (!l.isValid()) break;
                l.setLineWidth(k.genislik);
                l.setPosition(QPointF(0, ly));
                // Lines are stepped by the measured per-line height so that texts line up with the
                // row heights that were counted.
                ly += m_ek > 0 ? m_ek : l.height();
            }
            tl.endLayout();
            p.setPen(k.renk);
            tl.draw(&p, QPointF(k.x, y + k.dy));
        }
        y += h;
    }

    // The foot is the HTML last given to altYukseklik, so that call has to precede drawing with
    // alt set; the foot's document is laid out once.
    if (alt) {
        if (!b.alt) {
            b.alt = std::make_unique<QTextDocument>();
            duzenle(*b.alt, b.cihaz, genislik,
                    m_girdi.devamUst + m_girdi.ornekler.join(QString()) + ornekSatir(1) + m_altHtml);
            QTextTable* t = tablo(*b.alt, m_girdi.devamTabloSirasi);
            const int s1 = m_girdi.ilkTr + int(m_girdi.ornekler.size());
            // Where the foot's region begins, moved up by m_bosluk so that it includes the border
            // above it.
            b.altUst = ((t && t->rows() > s1) ? satirUstu(*b.alt, t, s1) + m_bir : b.alt->size().height()) -
                       m_bosluk;
        }
        p.save();
        // Puts that region where the next row's band would have begun.
        p.translate(0, y - m_bosluk - b.altUst);
        b.alt->drawContents(&p, QRectF(0, b.altUst, genislik, b.alt->size().height() - b.altUst));
        p.restore();
    }
}
