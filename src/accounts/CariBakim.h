#pragma once

#include "data/FbConnection.h"

#include <QString>
#include <functional>

// Recomputes every customer's BORC, ALACAK and BAKIYE from the account
// movements. The totals drift only through old data or repairs by hand;
// the database keeps them from the movements as they are written.
//
// The work goes a batch of customers at a time, a range of keys each, one
// transaction of three statements: the batch's customer rows are locked,
// the sums of all their movements are read in one grouped select, and only
// the rows whose totals differ are written. A movement another till posts meanwhile
// either is already committed (and counted in the sums) or waits for the
// lock and is applied to the new totals after them; it is never lost. A
// batch is sized so that its locks last some tens of milliseconds.
class CariBakim
{
public:
    enum class Yontem {
        Yuvarlanmis,  // the maintenance window: to the kuruş, halves to even (Ties::ToEven)
        Yuvarlanmamis // the quick run of the customer list: the sums as they are
    };
    // Called before each customer with its position (from 0), the number of
    // customers and its name.
    using Ilerleme = std::function<void(int sira, int adet, const QString& adi)>;

    explicit CariBakim(db::Connection& conn) : m_conn(conn) {}

    // A fixed number of customers a batch (tests); by default the size
    // follows the time a batch takes.
    void setPartiBoyu(int n) { m_parti = std::clamp(n, 1, kEnBuyukParti); }

    // Every customer, in name order (window) or key order (quick run).
    // Returns the number of customers done. A database error stops the run;
    // the batches already committed keep their new totals.
    int calistir(Yontem yontem, const Ilerleme& ilerleme = {});
    // One customer.
    void cariBakim(qint64 cariId, Yontem yontem);

    // Customer rows written by the last run (those whose totals had drifted).
    int yazilan() const { return m_yazilan; }

    static constexpr int kEnBuyukParti = 4096;

private:
    // The customers whose keys lie from ilk to son.
    void partiIsle(db::Transaction& tx, qint64 ilk, qint64 son, Yontem yontem);

    db::Connection& m_conn;
    int m_parti = 0; // 0: sized by time
    int m_yazilan = 0;
};
