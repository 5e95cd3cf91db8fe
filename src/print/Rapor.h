#pragma once

#include "print/RaporVerisi.h"
#include "print/SablonIsleyici.h"
#include "print/SayfaDuzeni.h"

#include <QString>

#include <memory>

class QTextDocument;
class QWidget;

// One report: its template text, the page it goes on and the data it is
// given. yukle() reads a template of the report folder with its page file;
// hazirla() renders it into HTML, which the outputs (RaporCikti) lay out and
// paint. Nothing carries over from one print to the next: a report object
// is made for each print.
class Rapor
{
public:
    Rapor() = default;

    // Looks the template up in the report folder (the notice "Rapor Dosyası
    // Bulunamıyor.." when it is missing) and reads it with its page file.
    // False, after a message, when there is nothing to print from.
    bool yukle(QWidget* parent, const QString& ad);
    // Reads a template file named by its path.
    bool dosyadanYukle(QWidget* parent, const QString& yol);

    // A template given as text; dosyaAdi names it in messages.
    void setSablon(const QString& metin, const QString& dosyaAdi = QString());
    const QString& sablon() const { return m_sablon; }
    // The template file's path, empty when given as text.
    const QString& dosyaYolu() const { return m_yol; }
    // The file name messages use ("SatFis.html").
    QString dosyaAdi() const;
    // The report's name: the file name without extension ("SatFis").
    QString ad() const;

    const SayfaDuzeni& sayfa() const { return m_sayfa; }

    RaporVerisi& veri() { return m_veri; }
    const RaporVerisi& veri() const { return m_veri; }

    // Renders the template with the data, without any message.
    SablonIsleyici::Sonuc isle() const { return SablonIsleyici::isle(m_sablon, m_veri); }
    // Renders and keeps the HTML for the outputs. A template error is shown
    // as a warning that names the file and the line; then false.
    bool hazirla(QWidget* parent);
    // The same without a message (the designer shows the error in place).
    bool hazirlaSessiz();
    bool hazir() const { return m_hazir; }
    const QString& html() const { return m_html; }
    // The error of the last hazirla(), as shown ("SatFis.html, satır 3: ...").
    const QString& hata() const { return m_hata; }

    // The rendered report as a document (not laid out for any page), for
    // reading its text.
    std::unique_ptr<QTextDocument> belge() const;

private:
    QString m_sablon;
    QString m_yol;
    QString m_dosyaAdi;
    SayfaDuzeni m_sayfa;
    RaporVerisi m_veri;
    QString m_html;
    QString m_hata;
    bool m_hazir = false;
};
