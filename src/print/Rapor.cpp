/*
 * Reads a report template, either by name from the report folder or from a path, or takes it as
 * text. It then renders the template with the report's data into HTML kept for the outputs. Every
 * new template resets m_hazir, so hazir() stays false until hazirla() or hazirlaSessiz() succeeds
 * again.
 */
#include "print/Rapor.h"

#include "print/RaporSablonu.h"
#include "ui/Mesaj.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

bool Rapor::yukle(QWidget* parent, const QString& ad)
{
    const QString yol = RaporSablonu::yol(parent, ad);
    // An empty path means there is no template to read, so nothing is opened.
    if (yol.isEmpty()) return false;
    return dosyadanYukle(parent, yol);
}

bool Rapor::dosyadanYukle(QWidget* parent, const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        Mesaj::uyari(parent, QStringLiteral("Rapor dosyası okunamadı: %1..").arg(QFileInfo(yol).fileName()));
        return false;
    }
    QByteArray bytes = f.readAll();
    // A UTF-8 byte order mark is dropped so that it does not become the first character of the
    // template.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    m_sablon = QString::fromUtf8(bytes);
    m_yol = QFileInfo(yol).absoluteFilePath();
    m_dosyaAdi = QFileInfo(yol).fileName();
    // The page layout comes from the file paired with the template's path.
    m_sayfa = SayfaDuzeni::oku(SayfaDuzeni::dosyaYolu(yol));
    m_hazir = false;
    return true;
}

void Rapor::setSablon(const QString& metin, const QString& dosyaAdi)
{
    m_sablon = metin;
    m_yol.clear();
    m_dosyaAdi = dosyaAdi;
    m_hazir = false;
}

QString Rapor::dosyaAdi() const
{
    return m_dosyaAdi.isEmpty() ? QStringLiteral("şablon") : m_dosyaAdi;
}

QString Rapor::ad() const
{
    return QFileInfo(m_dosyaAdi).completeBaseName();
}

bool Rapor::hazirlaSessiz()
{
    const SablonIsleyici::Sonuc s = isle();
    m_hazir = s.ok();
    if (!s.ok()) {
        // On an error the HTML of any earlier rendering is cleared, so outputs never paint stale
        // content.
        m_html.clear();
        m_hata = SablonIsleyici::hataMetni(dosyaAdi(), s);
        return false;
    }
    m_hata.clear();
    m_html = s.html;
    return true;
}

bool Rapor::hazirla(QWidget* parent)
{
    if (hazirlaSessiz()) return true;
    Mesaj::uyari(parent, QStringLiteral("Rapor şablonunda hata var..\n%1").arg(m_hata));
    return false;
}

std::unique_ptr<QTextDocument> Rapor::belge() const
{
    auto doc = std::make_unique<QTextDocument>();
    // Each call builds a fresh document from the last kept HTML; it is empty unless a rendering
    // has succeeded.
    doc->setHtml(m_html);
    return doc;
}
