#pragma once

#include "FbConnection.h"

#include <QString>
#include <QStringList>

// The layout of a Meltana database: the creation script (schema/create.sql,
// built into the program), the rules the database keeps (triggers) and the
// daily sale-number procedure.
//
// The script runs statement by statement; "SET TERM" lines change the
// terminator as in isql. Pieces that a database of the earlier version lacks
// carry a tag in the script ("-- @upgrade" for what the fixed upgrade steps
// add, "-- @follow-up" for what the upgrade adds after them), so the earlier
// layout is derived from the same text.
class Schema
{
public:
    // Creates a new database: its folder (for a local path), the file, the
    // whole layout with the rows the program expects, and the administrator
    // (KASIYER_ID 0, every flag "E") with the given name and password hash.
    // Throws db::DbError; a local file made before a failure is removed again.
    static void create(const db::ConnectParams& params, const QString& adminName,
                       const QString& adminPasswordHash);

    // Statements of a new database, in order.
    static QStringList statements();
    // Statements of a database of the earlier version: the same script
    // without the tagged columns, tables, keys, generators, index and
    // procedure. Its triggers and expected rows are there.
    static QStringList oldLayoutStatements();
    // The statements the upgrade runs after its fixed steps: the one-row-a-day
    // key of SATIS_ARTAN and the procedure SATIS_NO_AL.
    static QStringList followUpStatements();

    // Creates a database of the earlier layout (for tests of the upgrade).
    static void createOldLayout(const db::ConnectParams& params);
    // Runs the statements in one transaction; a "COMMIT" statement commits
    // it and starts the next (a table is usable once the transaction that
    // made it is committed). Stops at the first error, which names the
    // statement; the uncommitted part is rolled back.
    static void run(db::Connection& connection, const QStringList& statements);

    // The SQL that takes the day's next sale number; one parameter: the day
    // (QDate); one result: ARTAN_NO. The number is taken and committed in a
    // transaction of its own inside the server, within this one call: the
    // day's row, which every sale of every till changes, is never held while
    // the server waits for a till (a till that stops in the middle of a sale
    // holds nobody), and the number is never handed out twice. A number
    // taken by a posting that then fails is skipped, as a number taken for a
    // window that is closed is.
    static QString takeSaleNumberSql()
    {
        return QStringLiteral(
            "EXECUTE BLOCK (TARIH DATE = ?) RETURNS (ARTAN_NO INTEGER) AS BEGIN "
            "IN AUTONOMOUS TRANSACTION DO "
            "EXECUTE PROCEDURE SATIS_NO_AL(:TARIH) RETURNING_VALUES :ARTAN_NO; SUSPEND; END");
    }
    // Makes the stock and account totals of the rows the transaction writes
    // from now on follow at its commit (see KAYIT_SONU in the creation
    // script). No result, no parameters.
    static QString deferTotalsSql()
    {
        return QStringLiteral(
            "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'MELTANA_ERTELE', '1') FROM RDB$DATABASE");
    }

    // The script as built into the program.
    static QString script();
    // Splits a script into its statements (comments before a statement and
    // "SET TERM" lines dropped). Throws db::DbError on an unterminated one.
    static QStringList split(const QString& script);
};
