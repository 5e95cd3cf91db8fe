/*
 * Builds the data module: every shared DataSet on the single connection is recorded in m_sets, so
 * closeDatabase can close them all. The BOLUM_YAZICI set is bound as a detail of the BOLUM set.
 * openDatabase chooses how to reach the file. A remote name is attached directly. A local file
 * goes either through the server on this machine or through the embedded engine, falling back to
 * the server when the engine refuses. closeDatabase closes the sets, then the queries, then the
 * connection, and the destructor runs it again.
 */
#include "DmUnit.h"

#include "DatabaseName.h"

#include <QFileInfo>

// The queries take m_conn by reference; m_conn is declared before them, so it is constructed
// first.
TDM::TDM(QObject* parent) : QObject(parent), StokQR(m_conn), CariQR(m_conn), GecisQR(m_conn)
{
    StokTB = make(QStringLiteral("StokTB"), QStringLiteral("STOK"), QStringLiteral("STOK_ID"),
                  QStringLiteral("GEN_STOK_ID"), QStringLiteral("SELECT * FROM STOK"));
    StTb = make(QStringLiteral("StTb"), QStringLiteral("STOK"), QStringLiteral("STOK_ID"),
                QStringLiteral("GEN_STOK_ID"), QStringLiteral("SELECT * FROM STOK WHERE STOK_ID=:STOK_ID"));
    // TeraziTB passes no generator and reads only a subset of STOK's columns.
    TeraziTB = make(
        QStringLiteral("TeraziTB"), QStringLiteral("STOK"), QStringLiteral("STOK_ID"), QString(),
        QStringLiteral("SELECT STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, MEVCUT, "
                       "TERAZI_PLU FROM STOK"));
    CariTB = make(QStringLiteral("CariTB"), QStringLiteral("CARI"), QStringLiteral("CARI_ID"),
                  QStringLiteral("GEN_CARI_ID"), QStringLiteral("SELECT * FROM CARI"));
    SatTB = make(QStringLiteral("SatTB"), QStringLiteral("SATIS"), QStringLiteral("SATIS_ID"),
                 QStringLiteral("GEN_SATIS_ID"), QStringLiteral("SELECT * FROM SATIS"));
    StokHarTb =
        make(QStringLiteral("StokHarTb"), QStringLiteral("STOK_HAREKET"), QStringLiteral("HAREKET_ID"),
             QStringLiteral("GEN_STOK_HAREKET_ID"), QStringLiteral("SELECT * FROM STOK_HAREKET"));
    // StokHarQr repeats StokHarTb's table and select, but it is a separate set with its own rows
    // and current row; KasiyerTB and YetkiTB are paired the same way.
    StokHarQr =
        make(QStringLiteral("StokHarQr"), QStringLiteral("STOK_HAREKET"), QStringLiteral("HAREKET_ID"),
             QStringLiteral("GEN_STOK_HAREKET_ID"), QStringLiteral("SELECT * FROM STOK_HAREKET"));
    KasiyerTB = make(QStringLiteral("KasiyerTB"), QStringLiteral("KASIYER"), QStringLiteral("KASIYER_ID"),
                     QStringLiteral("GEN_KASIYER_ID"), QStringLiteral("SELECT * FROM KASIYER"));
    YetkiTB = make(QStringLiteral("YetkiTB"), QStringLiteral("KASIYER"), QStringLiteral("KASIYER_ID"),
                   QStringLiteral("GEN_KASIYER_ID"), QStringLiteral("SELECT * FROM KASIYER"));
    KdvTB = make(QStringLiteral("KdvTB"), QStringLiteral("KDV_TANIM"), QStringLiteral("KDV_ID"),
                 QStringLiteral("GEN_KDV_TANIM_ID"), QStringLiteral("SELECT * FROM KDV_TANIM"));
    BirimTB = make(QStringLiteral("BirimTB"), QStringLiteral("BIRIM_TANIM"), QStringLiteral("BIRIM_ID"),
                   QStringLiteral("GEN_BIRIM_TANIM_ID"), QStringLiteral("SELECT * FROM BIRIM_TANIM"));
    BolumTB = make(QStringLiteral("BolumTB"), QStringLiteral("BOLUM"), QStringLiteral("BOLUM_ID"),
                   QStringLiteral("GEN_BOLUM_ID"), QStringLiteral("SELECT * FROM BOLUM"));
    BolumYaziciTB = make(QStringLiteral("BolumYaziciTB"), QStringLiteral("BOLUM_YAZICI"),
                         QStringLiteral("BOLUM_YAZICI_ID"), QStringLiteral("GEN_BOLUM_YAZICI_ID"),
                         QStringLiteral("SELECT * FROM BOLUM_YAZICI WHERE BOLUM_ID=:BOLUM_ID"));
    // :BOLUM_ID is then filled from BolumTB's current row, and the set re-reads whenever BolumTB
    // moves.
    BolumYaziciTB->setMaster(BolumTB);
}

TDM::~TDM()
{
    closeDatabase();
}

DataSet* TDM::make(const QString& name, const QString& table, const QString& key, const QString& gen,
                   const QString& select)
{
    // The set gets this object as its Qt parent, which deletes it; m_sets only lists the sets for
    // closing.
    auto* ds = new DataSet(m_conn, name, table, key, gen, select, this);
    m_sets << ds;
    return ds;
}

void TDM::openDatabase(const db::ConnectParams& params, bool preferServer)
{
    // Sets and queries of any previous database are closed before a new attach.
    closeDatabase();
    // preferServer and the server fallback only apply to a local name.
    if (!db::DatabaseName::parse(params.database).isLocal()) {
        m_conn.open(params);
        return;
    }
    db::ConnectParams viaServer = params;
    // With localServer "localhost/3051" and file "/data/X.FDB", the name becomes
    // "localhost/3051:/data/X.FDB". A relative path is made absolute on this machine first.
    viaServer.database =
        db::DatabaseName::onServer(params.localServer, QFileInfo(params.database).absoluteFilePath());
    if (preferServer) {
        m_conn.open(viaServer);
        return;
    }
    // For a missing file the server is not tried, so the error text comes from the embedded
    // attach.
    if (!QFileInfo::exists(params.database)) {
        m_conn.open(params); // fails with the engine's own "file not found" text
        return;
    }
    try {
        m_conn.open(params);
    } catch (const db::DbError& embeddedError) {
        // The embedded engine cannot open a file that a server holds; the
        // main till of a shop with several tills goes through the server.
        try {
            m_conn.open(viaServer);
        } catch (const db::DbError&) {
            // When the server attach also fails, the embedded engine's error is thrown and the
            // server's error is dropped.
            throw embeddedError;
        }
    }
}

QList<int> TDM::kdvOranlari()
{
    // query runs in its own short read transaction and reconnects once if the connection is lost.
    const db::ResultSet r = m_conn.query(QStringLiteral(
        "SELECT DISTINCT KDV_ORANI FROM KDV_TANIM WHERE KDV_ORANI IS NOT NULL ORDER BY KDV_ORANI"));
    QList<int> out;
    for (const auto& row : r.rows)
        out << row.at(0).toInt();
    return out;
}

void TDM::closeDatabase()
{
    // Every set and query is closed before the connection detaches.
    for (DataSet* d : m_sets)
        d->close();
    StokQR.close();
    CariQR.close();
    GecisQR.close();
    m_conn.close();
}
