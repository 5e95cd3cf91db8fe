#include "print/RaporAkisi.h"

#include "print/Rapor.h"
#include "print/SablonIsleyici.h"
#include "print/SatirDizgisi.h"

#include <QAbstractTextDocumentLayout>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>

#include <algorithm>

namespace {

// Pages are laid out at a fixed resolution, whatever device they go to, so
// that the page breaks found while reading hold on the preview and on every
// printer; painting scales from it.
constexpr double kDpi = 1200;

QImage cihaz()
{
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = qRound(kDpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

double mmPiksel(double mm)
{
    return mm * kDpi / 25.4;
}

int trSayisi(const QString& html)
{
    static const QRegularExpression tr(QStringLiteral("<tr[\\s>]"),
                                       QRegularExpression::CaseInsensitiveOption);
    return int(html.count(tr));
}

int tabloSayisi(const QString& html)
{
    static const QRegularExpression t(QStringLiteral("<table[\\s>]"),
                                      QRegularExpression::CaseInsensitiveOption);
    return int(html.count(t));
}

// The tables of a document in the order their tags open.
void tablolar(QTextFrame* f, QList<QTextTable*>& out)
{
    for (QTextFrame* c : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(c)) out << t;
        tablolar(c, out);
    }
}

bool kesirliMi(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

struct RaporAkisi::Bekleyen
{
    QStringList html;   // rendered rows not yet on a finished page
    QVector<int> trler; // table rows each of them gave
    int esik = 20;      // lay out when this many rows wait
    // Laid out directly: each row's cell texts and, once measured, its lines.
    QList<QStringList> hucreler;
    QVector<int> satirlar;
};

// A page as kept in the page file: its whole HTML, or (laid out directly)
// which head it has, its rows and whether the foot follows them.
struct RaporAkisi::SayfaKaydi
{
    bool dogrudan = false;
    QString html;
    bool ilk = false;
    bool alt = false;
    QStringList satirlar;
    QVector<int> satirSayilari;
};

RaporAkisi::RaporAkisi(const Rapor& rapor, Kaynak kaynak, QObject* parent)
    : QObject(parent), m_sablon(rapor.sablon()), m_sayfa(rapor.sayfa()), m_ad(rapor.ad()),
      m_veri(rapor.veri()), m_kaynak(std::move(kaynak))
{
}

RaporAkisi::~RaporAkisi()
{
    durdur();
    bekle();
}

bool RaporAkisi::hazirla()
{
    const QString ad = m_kaynak.veriSeti;
    const QString ac = QStringLiteral("{{#%1}}").arg(ad);
    const QString kapa = QStringLiteral("{{/%1}}").arg(ad);
    const qsizetype a = m_sablon.indexOf(ac);
    const qsizetype k = a < 0 ? -1 : m_sablon.indexOf(kapa, a + ac.size());
    const qsizetype tablo =
        a < 0 ? -1
              : m_sablon.lastIndexOf(QRegularExpression(QStringLiteral("<table[\\s>]"),
                                                        QRegularExpression::CaseInsensitiveOption),
                                     a);
    if (a < 0 || k < 0 || tablo < 0) {
        m_hata = QStringLiteral("Şablon satır satır dizilemiyor: \"%1\" bölümü bir tablonun içinde değil..")
                     .arg(ad);
        return false;
    }
    const QString onu = m_sablon.left(a);
    const qsizetype body = onu.indexOf(
        QRegularExpression(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption));
    qsizetype basSonu = 0;
    if (body >= 0) basSonu = onu.indexOf(QLatin1Char('>'), body) + 1;
    m_basParca = m_sablon.left(std::min(basSonu, tablo));
    m_tabloParca = m_sablon.mid(tablo, a - tablo);
    m_satirParca = ac + m_sablon.mid(a + ac.size(), k - a - ac.size()) + kapa;
    m_altParca = m_sablon.mid(k + kapa.size());

    const QVariantMap& d = m_veri.degiskenler();
    SablonParcasi ust(onu, d, m_veri.kurus());
    SablonParcasi bas(m_basParca, d, m_veri.kurus());
    SablonParcasi tab(m_tabloParca, d, m_veri.kurus());
    SablonParcasi sat(m_satirParca, d, m_veri.kurus());
    SablonParcasi alt(m_altParca, d, m_veri.kurus());
    for (SablonParcasi* p : {&ust, &bas, &tab, &sat, &alt}) {
        if (!p->ok()) {
            m_hata = p->hata();
            return false;
        }
    }
    m_ust = ust.isle();
    const QString tabloHtml = tab.isle();
    m_devam = bas.isle() + tabloHtml;
    if (m_sayfa.rulo()) {
        // A following strip goes on with the table: its tag, no rows above.
        const qsizetype etiketSonu = m_tabloParca.indexOf(QLatin1Char('>'));
        SablonParcasi acilis(m_tabloParca.left(etiketSonu + 1), d, m_veri.kurus());
        m_devam = bas.isle() + acilis.isle();
        if (!acilis.ok()) {
            m_hata = acilis.hata();
            return false;
        }
    }
    m_ilkTr = trSayisi(tabloHtml);
    m_tabloSirasi = tabloSayisi(m_ust);
    m_devamTabloSirasi = tabloSayisi(m_devam);
    if (!ust.ok() || !bas.ok() || !tab.ok()) {
        m_hata = !ust.ok() ? ust.hata() : !bas.ok() ? bas.hata() : tab.hata();
        return false;
    }
    m_dogrudan = m_dogrudanIzin && !m_sayfa.rulo() && SatirDizgisi::uygun(m_satirParca);
    m_hata.clear();
    return true;
}

void RaporAkisi::baslat()
{
    if (m_is) return;
    m_dosya = std::make_unique<QTemporaryFile>();
    if (!m_dosya->open()) {
        m_hata = QStringLiteral("Rapor için geçici dosya açılamadı..");
        m_bitti = true;
        emit tamamlandi();
        return;
    }
    m_dur = false;
    m_bitti = false;
    m_is.reset(QThread::create([this] { calis(); }));
    m_is->start();
}

void RaporAkisi::durdur()
{
    m_dur = true;
}

void RaporAkisi::bekle()
{
    if (m_is) m_is->wait();
}

int RaporAkisi::sayfaSayisi() const
{
    QMutexLocker l(&m_kilit);
    return int(m_sayfalar.size());
}

double RaporAkisi::ruloYuksekligi() const
{
    QMutexLocker l(&m_kilit);
    return m_ruloPiksel * 25.4 / kDpi;
}

double RaporAkisi::seritYuksekligi(int i) const
{
    QMutexLocker l(&m_kilit);
    if (i < 0 || i >= int(m_sayfalar.size())) return 0;
    return m_sayfalar[std::size_t(i)].yukseklik * 25.4 / kDpi;
}

QString RaporAkisi::hata() const
{
    QMutexLocker l(&m_kilit);
    return m_hata;
}

void RaporAkisi::satirIsle(RaporVerisi::Satir s, Bekleyen& b, SablonParcasi& satir,
                           QMap<QString, double>& toplam)
{
    if (m_kaynak.satirEki) m_kaynak.satirEki(s);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        if (kesirliMi(it.value())) toplam[it.key()] += it.value().toDouble();
    s.insert(QStringLiteral("SIRA"), m_satir.load() + 1);
    const QString html = satir.isle({{m_kaynak.veriSeti, QVariantList{s}}});
    if (!satir.ok()) throw db::DbError(satir.hata());
    b.html << html;
    b.trler << trSayisi(html);
    if (m_dogrudan.load()) b.hucreler << SatirDizgisi::hucreler(html);
    ++m_satir;
    if (m_sayfa.rulo())
        seritle(b, false);
    else if (b.html.size() >= b.esik)
        sayfala(b, false);
}

void RaporAkisi::calis()
{
    try {
        const QVariantMap& d = m_veri.degiskenler();
        SablonParcasi satir(m_satirParca, d, m_veri.kurus());
        const QString ad = m_kaynak.veriSeti;
        QMap<QString, double> toplam;
        Bekleyen b;

        db::Connection baglanti;
        baglanti.open(m_kaynak.baglanti);
        {
            db::Transaction tx(baglanti, db::Transaction::Kind::Read);
            auto st = baglanti.prepare(m_kaynak.sql);
            // Which columns are the row's own and which the nested row's.
            const QString& onEk = m_kaynak.altOnEk;
            const bool altVar = !m_kaynak.altSet.isEmpty() && !onEk.isEmpty();
            QStringList kolonlar;
            QList<bool> altKolon;
            int grupKolonu = -1, altAnahtarKolonu = -1;
            for (const db::Column& c : st->columns()) {
                const bool alt = altVar && c.name.startsWith(onEk);
                if (!alt && c.name == m_kaynak.grupAlani) grupKolonu = int(kolonlar.size());
                if (alt && c.name == m_kaynak.altAnahtar) altAnahtarKolonu = int(kolonlar.size());
                kolonlar << (alt ? c.name.mid(onEk.size()) : c.name);
                altKolon << alt;
            }
            // The row being gathered, with its nested rows so far.
            RaporVerisi::Satir bekleyen;
            QVariantList altlar;
            QVariant grup;
            bool bekliyor = false;
            auto birak = [&] {
                if (!bekliyor) return;
                if (altVar) bekleyen.insert(m_kaynak.altSet, altlar);
                satirIsle(std::move(bekleyen), b, satir, toplam);
                bekleyen = {};
                altlar.clear();
                bekliyor = false;
            };
            st->forEachRow(tx, m_kaynak.params, [&](const QVector<QVariant>& deger) {
                if (m_dur.load()) return false;
                const bool ayniGrup = bekliyor && grupKolonu >= 0 && deger.value(grupKolonu) == grup;
                if (!ayniGrup) {
                    birak();
                    for (int i = 0; i < kolonlar.size(); ++i)
                        if (!altKolon[i]) bekleyen.insert(kolonlar[i], deger.value(i));
                    grup = grupKolonu >= 0 ? deger.value(grupKolonu) : QVariant();
                    bekliyor = true;
                }
                if (altVar && (altAnahtarKolonu < 0 || !deger.value(altAnahtarKolonu).isNull())) {
                    QVariantMap a;
                    for (int i = 0; i < kolonlar.size(); ++i)
                        if (altKolon[i]) a.insert(kolonlar[i], deger.value(i));
                    altlar << a;
                }
                // Without grouping every row stands alone and goes at once.
                if (grupKolonu < 0) birak();
                return !m_dur.load();
            });
            if (!m_dur.load()) birak();
            tx.commit();
        }
        if (!m_dur.load()) {
            QVariantMap toplamlar;
            for (auto it = toplam.cbegin(); it != toplam.cend(); ++it)
                toplamlar.insert(it.key(), it.value());
            SablonParcasi alt(m_altParca, d, m_veri.kurus());
            m_alt = alt.isle({{ad, m_satir.load() > 0},
                              {ad + QStringLiteral("_SAYI"), m_satir.load()},
                              {ad + QStringLiteral("_TOPLAM"), toplamlar}});
            if (!alt.ok()) throw db::DbError(alt.hata());
            if (m_sayfa.rulo())
                seritle(b, true);
            else
                sayfala(b, true);
        }
    } catch (const db::DbError& e) {
        QMutexLocker l(&m_kilit);
        m_hata = e.text();
    } catch (const std::exception& e) {
        QMutexLocker l(&m_kilit);
        m_hata = QString::fromLocal8Bit(e.what());
    }
    m_bitti = true;
    emit tamamlandi();
}

// Roll paper: once more rows wait than a strip takes, all but the last are
// laid out as the next strip and its height measured (the last waits, so
// that the foot never stands alone in a strip of its own); at the end the
// rest go with the foot.
void RaporAkisi::seritle(Bekleyen& b, bool son)
{
    const int n = int(b.html.size());
    if (!son && n <= b.esik) return;
    const int alinan = son ? n : n - 1;
    QString html = m_sayfaNo == 0 ? m_ust : m_devam;
    for (int i = 0; i < alinan; ++i)
        html += b.html[i];
    if (son) html += m_alt;
    QImage img = cihaz();
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&img);
    doc.setDocumentMargin(0);
    doc.setTextWidth(mmPiksel(m_sayfa.yaziGenisligi()));
    doc.setHtml(html);
    const double yukseklik = doc.size().height();
    sayfaEkle(html, yukseklik);
    b.html.erase(b.html.begin(), b.html.begin() + alinan);
    b.trler.erase(b.trler.begin(), b.trler.begin() + alinan);
    // Strips of some 25 cm: short enough to lay out and to show quickly,
    // long enough that their count stays small.
    if (alinan > 0 && yukseklik > 0) b.esik = std::clamp(int(alinan * mmPiksel(250) / yukseklik), 20, 4000);
}

// Lays the waiting rows out and breaks them into pages. The document is
// laid out as one long page (a table broken over pages by the text layout
// costs time that grows with the square of its rows) and the breaks are
// found from where each row begins: a page takes rows while they fit under
// its head. Every page but the one the last row landed on is finished and
// written; that page's rows wait for the next rows, unless this is the end,
// when the foot follows them.
void RaporAkisi::sayfala(Bekleyen& b, bool son)
{
    if (m_dogrudan.load()) {
        sayfalaDogrudan(b, son);
        return;
    }
    const bool ilkSayfa = m_sayfaNo == 0;
    const QString ust = ilkSayfa ? m_ust : m_devam;
    const QString alt = son ? m_alt : QString();
    if (b.html.isEmpty()) {
        if (son) sayfaEkle(ust + alt);
        return;
    }
    QImage img = cihaz();
    const double genislik = mmPiksel(m_sayfa.yaziGenisligi());
    // A little room at the foot of every page for borders that the row
    // positions do not show.
    const double kapasite =
        mmPiksel((m_sayfa.yatay ? m_sayfa.genislik : m_sayfa.yukseklik) - m_sayfa.ust - m_sayfa.alt) * 0.985;
    if (m_devamUst < 0) {
        // How far down a following page its rows begin: its head laid out alone.
        QTextDocument d;
        d.documentLayout()->setPaintDevice(&img);
        d.setDocumentMargin(0);
        d.setTextWidth(genislik);
        d.setHtml(m_devam);
        m_devamUst = d.size().height();
    }
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&img);
    doc.setDocumentMargin(0);
    doc.setTextWidth(genislik);
    doc.setHtml(ust + b.html.join(QString()) + alt);
    const double boy = doc.size().height();

    QList<QTextTable*> t;
    tablolar(doc.rootFrame(), t);
    const int sira = ilkSayfa ? m_tabloSirasi : m_devamTabloSirasi;
    QTextTable* tablo = (sira >= 1 && sira <= t.size()) ? t[sira - 1] : nullptr;
    auto satirUstu = [&](int tr) {
        const QTextBlock blok = tablo->cellAt(tr, 0).firstCursorPosition().block();
        return doc.documentLayout()->blockBoundingRect(blok).top();
    };
    // Where each waiting row begins, and where the last one ends.
    const int n = int(b.html.size());
    QVector<double> y(n + 1, 0);
    int tr = m_ilkTr;
    for (int i = 0; i < n; ++i) {
        y[i] = (tablo && b.trler[i] > 0 && tr < tablo->rows()) ? satirUstu(tr) : (i > 0 ? y[i - 1] : 0);
        tr += b.trler[i];
    }
    if (tablo && tr < tablo->rows())
        y[n] = satirUstu(tr);
    else if (tablo)
        y[n] = doc.documentLayout()->frameBoundingRect(tablo).bottom();
    else
        y[n] = boy;
    for (int i = 1; i <= n; ++i)
        y[i] = std::max(y[i], y[i - 1]);

    // Pages: [bas, bit) of the waiting rows.
    QVector<std::pair<int, int>> sayfalar;
    int bas = 0;
    while (bas < n) {
        const bool ilk = sayfalar.isEmpty() && ilkSayfa;
        const double ustBosluk = ilk ? 0 : m_devamUst;
        const double baslangic = ilk ? 0 : y[bas];
        int bit = bas + 1; // a page takes at least one row
        while (bit < n && ustBosluk + (y[bit + 1] - baslangic) <= kapasite)
            ++bit;
        sayfalar.push_back({bas, bit});
        bas = bit;
    }
    if (!son && sayfalar.size() < 2) {
        b.esik *= 2; // not a page full yet
        return;
    }
    const int yazilacak = son ? int(sayfalar.size()) : int(sayfalar.size()) - 1;
    int yazilan = 0;
    for (int k = 0; k < yazilacak; ++k) {
        const auto [ilkSatir, sonSatir] = sayfalar[k];
        QString sayfa = (m_sayfaNo == 0) ? m_ust : m_devam;
        for (int i = ilkSatir; i < sonSatir; ++i)
            sayfa += b.html[i];
        yazilan = sonSatir;
        if (son && k == yazilacak - 1) {
            // The foot goes under the last rows when it fits there.
            const bool ilk = k == 0 && ilkSayfa;
            const double dolu = (ilk ? 0 : m_devamUst) + y[n] - (ilk ? 0 : y[ilkSatir]);
            if (dolu + (boy - y[n]) <= kapasite) {
                sayfaEkle(sayfa + alt);
            } else {
                sayfaEkle(sayfa);
                sayfaEkle(m_devam + alt);
            }
        } else {
            sayfaEkle(sayfa);
        }
    }
    b.html.erase(b.html.begin(), b.html.begin() + yazilan);
    b.trler.erase(b.trler.begin(), b.trler.begin() + yazilan);
    // Lay out two pages at a time: the text layout of a table costs more
    // than its rows, so short documents are the quickest.
    const int sayfaBasi = std::max(1, yazilan / std::max(1, yazilacak));
    b.esik = std::max(20, sayfaBasi * 2 + 1);
}

// The same page breaks as above, from rows measured by their text: the
// table is laid out once, with the first rows as samples, and each row's
// height follows from its lines.
void RaporAkisi::sayfalaDogrudan(Bekleyen& b, bool son)
{
    const bool ilkSayfa = m_sayfaNo == 0;
    const int n = int(b.html.size());
    if (!m_dizgi && n > 0) {
        SatirDizgisi::Girdi g;
        g.ilkUst = m_ust;
        g.devamUst = m_devam;
        g.ornekler = b.html.mid(0, std::min(n, 40));
        g.tabloSirasi = m_tabloSirasi;
        g.devamTabloSirasi = m_devamTabloSirasi;
        g.ilkTr = m_ilkTr;
        g.genislik = mmPiksel(m_sayfa.yaziGenisligi());
        auto dizgi = std::make_unique<SatirDizgisi>();
        if (!dizgi->kur(g, cihaz())) {
            // A table of another shape than its rows promise: documents.
            m_dogrudan = false;
            b.hucreler.clear();
            sayfala(b, son);
            return;
        }
        m_dizgi = std::move(dizgi);
    }
    const QString ust = ilkSayfa ? m_ust : m_devam;
    if (n == 0) {
        if (son) sayfaEkle(ust + m_alt);
        return;
    }
    const double kapasite =
        mmPiksel((m_sayfa.yatay ? m_sayfa.genislik : m_sayfa.yukseklik) - m_sayfa.ust - m_sayfa.alt) * 0.985;
    if (m_devamUst < 0) {
        QImage img = cihaz();
        QTextDocument d;
        d.documentLayout()->setPaintDevice(&img);
        d.setDocumentMargin(0);
        d.setTextWidth(mmPiksel(m_sayfa.yaziGenisligi()));
        d.setHtml(m_devam);
        m_devamUst = d.size().height();
    }
    while (b.satirlar.size() < n)
        b.satirlar << m_dizgi->satirSayisi(b.hucreler[b.satirlar.size()]);
    QVector<double> y(n + 1, 0);
    y[0] = ilkSayfa ? m_dizgi->ilkUst() : 0;
    for (int i = 0; i < n; ++i)
        y[i + 1] = y[i] + m_dizgi->yukseklik(b.satirlar[i]);

    QVector<std::pair<int, int>> sayfalar;
    int bas = 0;
    while (bas < n) {
        const bool ilk = sayfalar.isEmpty() && ilkSayfa;
        const double ustBosluk = ilk ? 0 : m_devamUst;
        const double baslangic = ilk ? 0 : y[bas];
        int bit = bas + 1;
        while (bit < n && ustBosluk + (y[bit + 1] - baslangic) <= kapasite)
            ++bit;
        sayfalar.push_back({bas, bit});
        bas = bit;
    }
    if (!son && sayfalar.size() < 2) {
        b.esik *= 2;
        return;
    }
    const int yazilacak = son ? int(sayfalar.size()) : int(sayfalar.size()) - 1;
    const double altBoy = son ? m_dizgi->altYukseklik(m_alt) : 0;
    int yazilan = 0;
    for (int k = 0; k < yazilacak; ++k) {
        const auto [ilkSatir, sonSatir] = sayfalar[k];
        const bool ilk = m_sayfaNo == 0;
        const QStringList satirlar = b.html.mid(ilkSatir, sonSatir - ilkSatir);
        const QVector<int> sayilar = b.satirlar.mid(ilkSatir, sonSatir - ilkSatir);
        yazilan = sonSatir;
        if (son && k == yazilacak - 1) {
            const bool ilkS = k == 0 && ilkSayfa;
            const double dolu = (ilkS ? 0 : m_devamUst) + y[n] - (ilkS ? 0 : y[ilkSatir]);
            if (dolu + altBoy <= kapasite) {
                sayfaEkle(ilk, satirlar, sayilar, true);
            } else {
                sayfaEkle(ilk, satirlar, sayilar, false);
                sayfaEkle(m_devam + m_alt);
            }
        } else {
            sayfaEkle(ilk, satirlar, sayilar, false);
        }
    }
    b.html.erase(b.html.begin(), b.html.begin() + yazilan);
    b.trler.erase(b.trler.begin(), b.trler.begin() + yazilan);
    b.hucreler.erase(b.hucreler.begin(), b.hucreler.begin() + yazilan);
    b.satirlar.erase(b.satirlar.begin(), b.satirlar.begin() + yazilan);
    const int sayfaBasi = std::max(1, yazilan / std::max(1, yazilacak));
    b.esik = std::max(20, sayfaBasi * 2 + 1);
}

void RaporAkisi::sayfaEkle(bool ilk, const QStringList& satirlar, const QVector<int>& satirSayilari, bool alt)
{
    QByteArray veri;
    {
        QDataStream d(&veri, QIODevice::WriteOnly);
        d << quint8(1) << ilk << alt << satirlar << satirSayilari;
    }
    const QByteArray z = qCompress(veri, 6);
    int sayi = 0;
    {
        QMutexLocker l(&m_kilit);
        const qint64 yer = m_dosya->size();
        m_dosya->seek(yer);
        if (m_dosya->write(z) != z.size())
            throw db::DbError(QStringLiteral("Rapor için geçici dosya yazılamadı.."));
        m_sayfalar.push_back({yer, z.size(), 0});
        sayi = int(m_sayfalar.size());
    }
    ++m_sayfaNo;
    emit sayfaHazir(sayi);
}

RaporAkisi::SayfaKaydi RaporAkisi::sayfaKaydi(int i) const
{
    QByteArray veri;
    {
        QMutexLocker l(&m_kilit);
        if (i < 0 || i >= int(m_sayfalar.size())) return {};
        const Parca& p = m_sayfalar[std::size_t(i)];
        m_dosya->seek(p.yer);
        veri = qUncompress(m_dosya->read(p.uzunluk));
    }
    SayfaKaydi k;
    QDataStream d(veri);
    quint8 tur = 0;
    d >> tur;
    if (tur == 1) {
        k.dogrudan = true;
        d >> k.ilk >> k.alt >> k.satirlar >> k.satirSayilari;
        k.html = (k.ilk ? m_ust : m_devam) + k.satirlar.join(QString()) + (k.alt ? m_alt : QString());
    } else {
        d >> k.html;
    }
    return k;
}

void RaporAkisi::sayfaEkle(const QString& html, double yukseklik)
{
    QByteArray veri;
    {
        QDataStream d(&veri, QIODevice::WriteOnly);
        d << quint8(0) << html;
    }
    const QByteArray z = qCompress(veri, 6);
    int sayi = 0;
    {
        QMutexLocker l(&m_kilit);
        const qint64 yer = m_dosya->size();
        m_dosya->seek(yer);
        if (m_dosya->write(z) != z.size())
            throw db::DbError(QStringLiteral("Rapor için geçici dosya yazılamadı.."));
        m_sayfalar.push_back({yer, z.size(), yukseklik});
        m_ruloPiksel += yukseklik;
        sayi = int(m_sayfalar.size());
    }
    ++m_sayfaNo;
    emit sayfaHazir(sayi);
}

QString RaporAkisi::sayfaHtml(int i) const
{
    return sayfaKaydi(i).html;
}

void RaporAkisi::sayfaCiz(QPainter& p, int i, const QSizeF& alan) const
{
    QImage img = cihaz();
    const double genislik = mmPiksel(m_sayfa.yaziGenisligi());
    const double yukseklik =
        mmPiksel((m_sayfa.yatay ? m_sayfa.genislik : m_sayfa.yukseklik) - m_sayfa.ust - m_sayfa.alt);
    const SayfaKaydi kayit = sayfaKaydi(i);
    if (kayit.dogrudan && m_dizgi) {
        const double icerik = m_dizgi->icerikYuksekligi(kayit.ilk, kayit.satirSayilari, kayit.alt);
        double olcek = alan.width() / genislik;
        if (icerik > yukseklik) olcek *= yukseklik / icerik;
        QList<QStringList> hucreler;
        hucreler.reserve(kayit.satirlar.size());
        for (const QString& s : kayit.satirlar)
            hucreler << SatirDizgisi::hucreler(s);
        p.save();
        p.scale(olcek, olcek);
        m_dizgi->ciz(p, kayit.ilk, hucreler, kayit.satirSayilari, kayit.alt);
        p.restore();
        return;
    }
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&img);
    doc.setDocumentMargin(0);
    doc.setHtml(kayit.html);
    doc.setTextWidth(genislik);
    const double icerik = doc.size().height();
    if (m_sayfa.rulo()) {
        const double olcek = alan.width() / genislik;
        p.save();
        p.scale(olcek, olcek);
        doc.drawContents(&p, QRectF(0, 0, genislik, icerik));
        p.restore();
        return;
    }
    // A page laid out taller than its paper (a foot longer than a page) is
    // shrunk to fit rather than cut.
    double olcek = alan.width() / genislik;
    if (icerik > yukseklik) olcek *= yukseklik / icerik;
    p.save();
    p.scale(olcek, olcek);
    doc.drawContents(&p, QRectF(0, 0, genislik, std::max(icerik, yukseklik)));
    p.restore();
}

bool RaporAkisi::ciz(QPrinter& printer, const std::function<bool(int)>& ilerleme) const
{
    if (m_sayfa.rulo()) {
        // One length of paper: the strips one under the other.
        printer.setPageLayout(m_sayfa.sayfa(ruloYuksekligi()));
        if (printer.docName().isEmpty()) printer.setDocName(m_ad);
        const QSizeF alan = printer.pageRect(QPrinter::DevicePixel).size();
        const double olcek = alan.width() / mmPiksel(m_sayfa.yaziGenisligi());
        QPainter p;
        if (!p.begin(&printer)) return false;
        double y = 0;
        const int n = sayfaSayisi();
        for (int i = 0; i < n; ++i) {
            p.save();
            p.translate(0, y * olcek);
            sayfaCiz(p, i, alan);
            p.restore();
            y += mmPiksel(seritYuksekligi(i));
            if (ilerleme && !ilerleme(i + 1)) break;
        }
        return p.end() && printer.printerState() != QPrinter::Error;
    }
    printer.setPageLayout(m_sayfa.sayfa());
    if (printer.docName().isEmpty()) printer.setDocName(m_ad);
    const QSizeF alan = printer.pageRect(QPrinter::DevicePixel).size();
    QPainter p;
    if (!p.begin(&printer)) return false;
    const int n = std::max(1, sayfaSayisi());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && !printer.newPage()) return false;
        sayfaCiz(p, i, alan);
        if (ilerleme && !ilerleme(i + 1)) break;
    }
    return p.end() && printer.printerState() != QPrinter::Error;
}
