#pragma once

#include "data/FbConnection.h"
#include "print/RaporAkisi.h"
#include "print/RaporVerisi.h"

#include <QDate>
#include <QString>

// The data of the two customer reports: the statement "CREkstra" of one
// customer and the balance list "CrBakiye".
namespace CariRaporlari {

// The statement: "CRHareketLis" (the movements as listed, each row holding
// its sale lines as "DetayLis"), "DetayLis" (all those lines), and the
// variables TARARA, CRAD, BORC, ALACAK, BAKIYE. The totals are the
// customer's all-time totals as read when the movement window opened.
struct Ekstre
{
    qint64 cariId = -1;
    QString cariAdi;
    QString tarih1, tarih2; // the date fields' texts
    QDate bas, bit;         // the listed range; invalid = all dates
    double borc = 0, alacak = 0, bakiye = 0;
};
// The whole statement in memory: for a template that cannot be laid out
// row by row, and (with enCok >= 0, the first movements only) for the
// report designer.
RaporVerisi ekstreVerisi(db::Connection& conn, const Ekstre& e, int enCok = -1);
// The variables alone, for the statement read row by row.
RaporVerisi ekstreDegiskenleri(const Ekstre& e);
// The statement read row by row on a connection of its own (RaporAkisi):
// "CRHareketLis" in date order, each movement with its sale lines as
// "DetayLis", in one select, so that only one movement's lines are held at
// a time however long the account.
RaporAkisi::Kaynak ekstreKaynagi(const db::ConnectParams& baglanti, const Ekstre& e);

// The choices of the balance report ("Hepsi", "Sadece borcu olanlar",
// "Sadece Alacağı olanlar", "Bakiyesi sıfır olanlar").
QStringList bakiyeSecenekleri();
// "CariLis" in name order with, per row, BAKIYE_MUTLAK (the balance without
// its sign), ISARET ("(B)" above 0, "(A)" below, "(S)" at 0) and CIFT (every
// second row); the variables BORCLULAR, ALACAKLILAR and FARK.
RaporVerisi bakiyeVerisi(db::Connection& conn, int secim);

} // namespace CariRaporlari
