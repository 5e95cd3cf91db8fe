/*
 * Builds ESC/POS commands as byte arrays. Each function returns a complete sequence packed by a
 * small helper, and raster cuts an image into banded bit-image commands.
 */
#include "print/EscPos.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;

// Keeps only the low eight bits of each value, so a number outside 0 to 255 wraps rather than
// failing. kodSayfasi clamps its number first for this reason.
QByteArray bayt(std::initializer_list<int> b)
{
    QByteArray out;
    out.reserve(int(b.size()));
    for (int v : b)
        out += char(v & 0xFF);
    return out;
}

} // namespace

namespace EscPos {

QByteArray baslat()
{
    return bayt({ESC, '@'});
}

QByteArray kodSayfasi(int n)
{
    return bayt({ESC, 't', std::clamp(n, 0, 255)});
}

QByteArray kalin(bool acik)
{
    return bayt({ESC, 'E', acik ? 1 : 0});
}

QByteArray ciftYukseklik(bool acik)
{
    return bayt({GS, '!', acik ? 0x01 : 0x00});
}

QByteArray kes()
{
    return bayt({GS, 'V', 66, 0});
}

QByteArray cekmeceAc()
{
    return bayt({ESC, 'p', 0, 25, 250});
}

QByteArray cekmeceAnlik()
{
    return bayt({0x10, 0x14, 1, 0, 1});
}

QByteArray toparla(int nokta)
{
    // A band's header is 8 bytes and its rows at most kBantYuksekligi; what
    // a cut-off band still waits for is never more than both together.
    // Without pictures only a command's parameters can be left open (at
    // most 7 bytes).
    const int satirBayti = nokta > 0 ? (std::min(nokta, 4096) + 7) / 8 : 0;
    // The width is capped at 4096 dots. For 576 dots this gives 72 row bytes, so 8 + 72 × 255 =
    // 18368 zero bytes come before ESC @. For 0 dots only the 8 header bytes are sent.
    return QByteArray(8 + satirBayti * kBantYuksekligi, '\0') + baslat();
}

QByteArray raster(const QImage& resim)
{
    if (resim.isNull()) return {};
    const QImage gri = resim.convertToFormat(QImage::Format_Grayscale8);
    const int genislik = gri.width();
    const int satirBayti = (genislik + 7) / 8;
    QByteArray out;
    out.reserve((satirBayti + 1) * gri.height() + 8 * (gri.height() / kBantYuksekligi + 1));
    for (int ust = 0; ust < gri.height(); ust += kBantYuksekligi) {
        const int yukseklik = std::min(kBantYuksekligi, gri.height() - ust);
        // The header gives the bytes per row and the rows in the band, each with its low byte
        // first. A 300-dot image 600 rows tall gives 38 bytes a row and bands of 255, 255 and 90
        // rows.
        out += bayt({GS, 'v', '0', 0, satirBayti & 0xFF, satirBayti >> 8, yukseklik & 0xFF, yukseklik >> 8});
        for (int y = ust; y < ust + yukseklik; ++y) {
            const uchar* p = gri.constScanLine(y);
            for (int b = 0; b < satirBayti; ++b) {
                uchar v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    // The leftmost dot of each group of eight goes in the top bit. Dots past the
                    // width stay 0, so the padding prints white.
                    if (x < genislik && p[x] < 128) v |= uchar(0x80 >> bit);
                }
                out += char(v);
            }
        }
    }
    return out;
}

} // namespace EscPos
