#pragma once

#include <QDate>

class Query;

// The period summary: money collected and paid out through the account
// movements, sales by kind and goods received over a date range (both days
// included).
//
//   "Tahsilat" cash / card: credit amounts (ALACAK) of the movements of that
//     kind (TURU "N" / "K"), except those described "ÜRÜN ALIŞ";
//   "Ödeme" cash: debit amounts (BORC) of the cash movements except those
//     described "NAKİT SATIŞ" or "PARÇA TAHSİLATLI SATIŞ" (the debits the
//     sales themselves record); card: the same for card movements, also
//     without "KREDİ KARTLI SATIŞ";
//   "Satış": the sale totals by kind (SATIS.TIPI "N", "K", "V", "P");
//   "Alış": the total of goods received (TIPI "A");
//   "İade": the return totals (TIPI "I") by the way the refund went (the
//     return's description), beside the sales of that kind. A cash or card
//     refund paid out is also a debit of that kind, so it is already within
//     "Ödeme" and the cash columns reconcile as they are.
// A movement without a description counts nowhere, as in a comparison of
// texts by the database.
struct SatisOzeti
{
    double nakitTahsilat = 0; // Q1
    double kartTahsilat = 0;  // Q2
    double nakitOdeme = 0;    // Q3
    double kartOdeme = 0;     // Q4
    double nakitSatis = 0;    // Q5
    double kartSatis = 0;     // Q6
    double veresiyeSatis = 0; // Q7
    double parcaSatis = 0;    // Q8
    double alis = 0;          // Q9
    double nakitIade = 0;
    double kartIade = 0;
    double veresiyeIade = 0;
    double parcaIade = 0;

    double tahsilatToplam() const { return nakitTahsilat + kartTahsilat; }
    double odemeToplam() const { return nakitOdeme + kartOdeme; }
    double satisToplam() const { return nakitSatis + kartSatis + veresiyeSatis + parcaSatis; }
    double iadeToplam() const { return nakitIade + kartIade + veresiyeIade + parcaIade; }
    // Sales less returns.
    double netSatis() const { return satisToplam() - iadeToplam(); }

    // Reads the sums through the given one-shot query: one pass over the
    // account movements of the range, one over the sale headers and one over
    // the returns' headers. Throws db::DbError.
    static SatisOzeti hesapla(Query& q, const QDate& bas, const QDate& bit);
};
