/*
 * Prints a report whole. ciz lays out the report's HTML in a text document bound to the printer
 * and paints it: on roll paper as one page as long as the content, otherwise page by page. The
 * preview, the print dialog, printing to a named or default printer and PDF output each set up a
 * high-resolution QPrinter and hand it to ciz. yaziciyaGonder returns a message on failure and an
 * empty string on success, and yazdir shows that message to the user.
 */
#include "print/RaporCikti.h"

#include "print/Rapor.h"
#include "ui/Mesaj.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace {

QString yazdirilamadi(const QString& yazici)
{
    return QStringLiteral("\"%1\" yazıcısına yazdırılamadı..").arg(yazici);
}

} // namespace

bool RaporCikti::ciz(QPrinter& printer, const Rapor& rapor)
{
    const SayfaDuzeni& s = rapor.sayfa();
    // Laid out on the printer itself, so that point sizes and line breaks are
    // those of the device that prints.
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setDocumentMargin(0);
    doc.setHtml(rapor.html());
    // Device pixels per millimetre: at 1200 dpi this is 1200 / 25.4 ≈ 47.2, so a 190 mm text width
    // becomes about 8976 pixels.
    const double pikselMm = printer.resolution() / 25.4;
    doc.setTextWidth(s.yaziGenisligi() * pikselMm);
    // On roll paper the page length is the laid-out height in mm, so the page layout can only be
    // set after setHtml and setTextWidth; on sheets 0 is passed.
    const double icerik = s.rulo() ? doc.size().height() / pikselMm : 0;
    printer.setPageLayout(s.sayfa(icerik));
    if (printer.docName().isEmpty()) printer.setDocName(rapor.ad());

    // The printable area of the page chosen just above, which is used as the text document's page
    // size below.
    const QSizeF alan = printer.pageRect(QPrinter::DevicePixel).size();
    QPainter p;
    if (s.rulo()) {
        // Roll paper is one page as long as the content: painted as laid
        // out, never broken into pages (the text layout's own page breaks
        // move table rows down and could push the last lines past the cut).
        if (!p.begin(&printer)) return false;
        doc.drawContents(&p, QRectF(QPointF(0, 0), QSizeF(alan.width(), doc.size().height())));
        return p.end() && printer.printerState() != QPrinter::Error;
    }
    doc.setPageSize(alan);
    if (!p.begin(&printer)) return false;
    // At least one page is printed, so an empty report still yields a page.
    const int sayfalar = std::max(1, doc.pageCount());
    for (int i = 0; i < sayfalar; ++i) {
        if (i > 0 && !printer.newPage()) return false;
        p.save();
        // Each page is painted at the painter's origin: the painter is shifted up by i page
        // heights and clipped to that page's band of the document, so only page i shows.
        p.translate(0, -i * alan.height());
        doc.drawContents(&p, QRectF(QPointF(0, i * alan.height()), alan));
        p.restore();
    }
    return p.end() && printer.printerState() != QPrinter::Error;
}

void RaporCikti::onizle(QWidget* parent, const Rapor& rapor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(rapor.ad());
    // Roll paper gets a provisional length of 100 mm for the dialog; ciz sets the real length from
    // the content when it paints.
    printer.setPageLayout(rapor.sayfa().sayfa(rapor.sayfa().rulo() ? 100 : 0));
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Baskı Önizleme - %1").arg(rapor.ad()));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&rapor](QPrinter* p) { RaporCikti::ciz(*p, rapor); });
    dlg.exec();
}

QString RaporCikti::yaziciBul(const QString& ad)
{
    if (ad.isEmpty()) return {};
    const QStringList adlar = QPrinterInfo::availablePrinterNames();
    // An exact name wins; otherwise the first name that is equal ignoring case is used, so "hp"
    // finds "HP".
    if (adlar.contains(ad)) return ad;
    for (const QString& a : adlar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0) return a;
    return {};
}

QString RaporCikti::yaziciyaGonder(const Rapor& rapor, const QString& yazici)
{
    QPrinterInfo info;
    if (yazici.trimmed().isEmpty()) {
        info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return QStringLiteral("Varsayılan yazıcı bulunamadı.. Ayarlardan bir yazıcı seçiniz.");
    } else {
        const QString ad = yaziciBul(yazici.trimmed());
        // The message quotes the name as the caller gave it, untrimmed.
        if (ad.isEmpty()) return QStringLiteral("\"%1\" adlı yazıcı bulunamadı..").arg(yazici);
        info = QPrinterInfo::printerInfo(ad);
        if (info.isNull()) return QStringLiteral("\"%1\" adlı yazıcı bulunamadı..").arg(yazici);
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(rapor.ad());
    // The message names the printer actually resolved, which for an empty name is the default
    // printer.
    if (!printer.isValid() || !ciz(printer, rapor)) return yazdirilamadi(info.printerName());
    return {};
}

bool RaporCikti::yazdir(QWidget* parent, const Rapor& rapor, const QString& yazici)
{
    const QString hata = yaziciyaGonder(rapor, yazici);
    if (hata.isEmpty()) return true;
    Mesaj::uyari(parent, hata);
    return false;
}

bool RaporCikti::yazdirDiyalog(QWidget* parent, const Rapor& rapor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(rapor.ad());
    printer.setPageLayout(rapor.sayfa().sayfa(rapor.sayfa().rulo() ? 100 : 0));
    QPrintDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Yazdır - %1").arg(rapor.ad()));
    if (dlg.exec() != QDialog::Accepted) return false;
    if (ciz(printer, rapor)) return true;
    // When the dialog sends the output to a file, the message names that file instead of the
    // printer.
    Mesaj::uyari(parent, yazdirilamadi(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                          : printer.outputFileName()));
    return false;
}

bool RaporCikti::pdf(QWidget* parent, const Rapor& rapor, const QString& dosya)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dosya);
    printer.setDocName(rapor.ad());
    if (ciz(printer, rapor)) return true;
    Mesaj::uyari(parent, QStringLiteral("PDF dosyası yazılamadı: %1..").arg(QFileInfo(dosya).fileName()));
    return false;
}
