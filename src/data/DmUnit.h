#pragma once

#include "DataSet.h"
#include "FbConnection.h"
#include "Query.h"

#include <QObject>
#include <memory>

// The data module: the one connection of the program, the shared data sets
// (one or two per table) and the one-shot queries. Windows reach them through
// the instance handed to them at construction.
class TDM : public QObject
{
    Q_OBJECT
    // Declared first: the queries below are built on it.
    db::Connection m_conn;

public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // Opens the database. A local path is opened by the embedded engine; when
    // the file is held by a Firebird server on this machine (a shop with
    // several tills), the same file is reached through that server instead.
    void openDatabase(const db::ConnectParams& params, bool preferServer = false);
    void closeDatabase();
    bool isOpen() const { return m_conn.isOpen(); }
    // The database name actually in use ("localhost:/path" when reached through the server).
    QString databaseName() const { return m_conn.params().database; }
    db::Connection& connection() { return m_conn; }

    // Runs a business operation in one transaction, retried as a whole on a
    // conflict with another till.
    void write(const std::function<void(db::Transaction&)>& work) { m_conn.write(work); }

    DataSet* StokTB;
    DataSet* StTb;
    DataSet* TeraziTB;
    DataSet* CariTB;
    DataSet* SatTB;
    DataSet* StokHarTb;
    DataSet* StokHarQr;
    DataSet* KasiyerTB;
    DataSet* YetkiTB;
    DataSet* KdvTB;
    DataSet* BirimTB;
    DataSet* BolumTB;
    DataSet* BolumYaziciTB;

    Query StokQR;
    Query CariQR;
    Query GecisQR;

    // The rates of the VAT rate table (KDV_TANIM), lowest first, each once.
    QList<int> kdvOranlari();

private:
    DataSet* make(const QString& name, const QString& table, const QString& key, const QString& gen,
                  const QString& select);

    QList<DataSet*> m_sets;
};
