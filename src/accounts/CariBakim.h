#pragma once

#include "data/FbConnection.h"

#include <QString>
#include <functional>

// Recomputes every customer's BORC, ALACAK and BAKIYE from the account
// movements. The totals drift only through old data or repairs by hand;
// the database keeps them from the movements as they are written.
//
// Each customer's row is locked first, then its sums are read and its totals
// written in the same transaction: a movement another till posts meanwhile
// either is already committed (and counted in the sums) or waits for the
// lock and is applied to the new totals after them; it is never lost.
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

    // Customers are locked, computed and committed a few at a time (parti),
    // so that a long run costs few commits and holds no customer for long.
    void setPartiBoyu(int n) { m_parti = std::max(1, n); }

    // Every customer, in name order (window) or key order (quick run).
    // Returns the number of customers done. A database error stops the run;
    // the customers already committed keep their new totals.
    int calistir(Yontem yontem, const Ilerleme& ilerleme = {});
    // One customer.
    void cariBakim(qint64 cariId, Yontem yontem);

private:
    void partiIsle(db::Transaction& tx, const QList<qint64>& idler, Yontem yontem);

    db::Connection& m_conn;
    int m_parti = 50;
};
