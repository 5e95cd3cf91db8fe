#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;
namespace db {
class DbError;
}

// The program's one way of showing a message box. Warnings and refusals carry
// the title ".:: UYARI ::." and the warning icon, notices and refused rights
// ".:: ! ::." and the information icon, Yes/No questions ".:: ? ::." and the
// question icon; a few messages carry a title of their own (goster, sor).
// Buttons read "Tamam", "Evet" and "Hayır".
//
// Modal boxes would block automated runs, so a handler can take their place:
// while one is installed no box is shown; the handler sees each box and gives
// the answer to questions (see MesajKaydi for tests).
class Mesaj
{
public:
    struct Kutu
    {
        QString baslik;
        QString metin;
        QMessageBox::Icon ikon = QMessageBox::NoIcon;
        bool soru = false;            // a Yes/No question
        bool varsayilanHayir = false; // a question whose default button is "Hayır"
    };
    // Returns the answer to a question (true for "Evet"); ignored otherwise.
    using Handler = std::function<bool(const Kutu&)>;

    static QString uyariBasligi() { return QStringLiteral(".:: UYARI ::."); }
    static QString bilgiBasligi() { return QStringLiteral(".:: ! ::."); }
    static QString soruBasligi() { return QStringLiteral(".:: ? ::."); }
    // The title of the general error window and of every database error.
    static QString hataBasligi() { return QStringLiteral(".:: HATA ::."); }
    // The program's title, which plain message boxes carry.
    static QString programBasligi() { return QStringLiteral("Meltana Barkodlu Satış"); }

    // Warning or refusal: ".:: UYARI ::.", warning icon.
    static void uyari(QWidget* parent, const QString& metin);
    // Notice or refused right: ".:: ! ::.", information icon.
    static void bilgi(QWidget* parent, const QString& metin);
    // Yes/No question: ".:: ? ::.", question icon. True for "Evet". Escape
    // answers "Hayır". The default button is "Evet" unless varsayilanHayir.
    static bool soru(QWidget* parent, const QString& metin, bool varsayilanHayir = false);

    // A database error an action could not get past (a lost connection, a
    // refused statement): the one way a screen and the general error window
    // show it. ".:: HATA ::.", critical icon, the text of hataMetni with the
    // error's own text; running out of memory is said as what it is. `ne`,
    // when given, says first what the screen could not do.
    static void veritabaniHatasi(QWidget* parent, const db::DbError& hata, const QString& ne = {});
    // The same for an error that reached the screen as its text only (from
    // a reading thread or a model's signal).
    static void veritabaniHatasi(QWidget* parent, const QString& ayrinti, const QString& ne = {});
    // The text of a database error: what happened, that the program stays
    // open and the sale is kept, then the error's own text.
    static QString hataMetni(const QString& ayrinti);

    // A plain message: the program's title, no icon.
    static void duz(QWidget* parent, const QString& metin);
    // A message with a title of its own and the given icon.
    static void goster(QWidget* parent, const QString& baslik, const QString& metin, QMessageBox::Icon ikon);
    // A Yes/No question with a title and icon of its own.
    static bool sor(QWidget* parent, const QString& baslik, const QString& metin,
                    QMessageBox::Icon ikon = QMessageBox::Question, bool varsayilanHayir = false);

    // Installs a handler in place of the boxes (an empty one shows boxes
    // again) and returns the one installed before.
    static Handler setHandler(Handler handler);

private:
    static bool run(QWidget* parent, const Kutu& kutu);
};
