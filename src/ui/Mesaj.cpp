/*
 * Sends every message box through run. The typed helpers build a Kutu with a fixed title and icon
 * and pass it to goster or sor, which call run. run either hands the Kutu to an installed handler
 * or builds a modal QMessageBox with Turkish button texts. The handler lives in one function-local
 * static, so installing one affects every later call from any screen until it is replaced.
 */
#include "Mesaj.h"

#include "data/DbError.h"

#include <QAbstractButton>
#include <QPushButton>

#include <utility>

namespace {

Mesaj::Handler& handler()
{
    // A function-local static is built on first use, so a handler can be installed before any
    // other program state exists.
    static Mesaj::Handler h;
    return h;
}

} // namespace

Mesaj::Handler Mesaj::setHandler(Handler h)
{
    return std::exchange(handler(), std::move(h));
}

bool Mesaj::run(QWidget* parent, const Kutu& kutu)
{
    if (handler()) {
        // Copied first: a handler may install another one while it runs.
        const Handler h = handler();
        // For a notice the handler's answer is dropped and false is returned, so goster callers
        // never see true.
        return h(kutu) && kutu.soru;
    }
    QMessageBox box(kutu.ikon, kutu.baslik, kutu.metin, QMessageBox::NoButton, parent);
    if (!kutu.soru) {
        QPushButton* tamam = box.addButton(QMessageBox::Ok);
        tamam->setText(QStringLiteral("Tamam"));
        box.setDefaultButton(tamam);
        // With Ok as both the default and the escape button, Enter and Esc both just close the
        // notice.
        box.setEscapeButton(tamam);
        box.exec();
        return false;
    }
    QPushButton* evet = box.addButton(QMessageBox::Yes);
    QPushButton* hayir = box.addButton(QMessageBox::No);
    evet->setText(QStringLiteral("Evet"));
    hayir->setText(QStringLiteral("Hayır"));
    box.setDefaultButton(kutu.varsayilanHayir ? hayir : evet);
    // Esc selects hayir, and the default may be hayir too, so true comes only from Evet itself
    // being chosen.
    box.setEscapeButton(hayir);
    box.exec();
    return box.clickedButton() == evet;
}

QString Mesaj::hataMetni(const QString& ayrinti)
{
    return QStringLiteral("İşlem tamamlanamadı; veritabanına ulaşılamadı ya da veritabanı işlemi reddetti.\n"
                          "Program açık kalır, satış ekranındaki bilgiler korunur.\n\n") +
           ayrinti;
}

void Mesaj::veritabaniHatasi(QWidget* parent, const QString& ayrinti, const QString& ne)
{
    const QString metin = hataMetni(ayrinti);
    // A non-empty ne comes first, separated from the standard text by a blank line; an empty ne
    // leaves the standard text on its own.
    goster(parent, hataBasligi(), ne.isEmpty() ? metin : ne + QStringLiteral("\n\n") + metin,
           QMessageBox::Critical);
}

void Mesaj::veritabaniHatasi(QWidget* parent, const db::DbError& hata, const QString& ne)
{
    if (!hata.isOutOfMemory()) {
        veritabaniHatasi(parent, hata.text(), ne);
        return;
    }
    // Not a database fault: said as what it is, without the database text.
    const QString metin = db::DbError::outOfMemoryText();
    goster(parent, hataBasligi(), ne.isEmpty() ? metin : ne + QStringLiteral("\n\n") + metin,
           QMessageBox::Critical);
}

void Mesaj::uyari(QWidget* parent, const QString& metin)
{
    goster(parent, uyariBasligi(), metin, QMessageBox::Warning);
}

void Mesaj::bilgi(QWidget* parent, const QString& metin)
{
    goster(parent, bilgiBasligi(), metin, QMessageBox::Information);
}

bool Mesaj::soru(QWidget* parent, const QString& metin, bool varsayilanHayir)
{
    return sor(parent, soruBasligi(), metin, QMessageBox::Question, varsayilanHayir);
}

void Mesaj::goster(QWidget* parent, const QString& baslik, const QString& metin, QMessageBox::Icon ikon)
{
    run(parent, Kutu{baslik, metin, ikon, false, false});
}

bool Mesaj::sor(QWidget* parent, const QString& baslik, const QString& metin, QMessageBox::Icon ikon,
                bool varsayilanHayir)
{
    return run(parent, Kutu{baslik, metin, ikon, true, varsayilanHayir});
}

void Mesaj::duz(QWidget* parent, const QString& metin)
{
    goster(parent, programBasligi(), metin, QMessageBox::NoIcon);
}
