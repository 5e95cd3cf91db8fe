#pragma once

#include "FbConnection.h"

#include <QString>
#include <QVector>
#include <functional>

// "Versiyon Geçiş İşlemi": brings a database of the earlier version to the
// current layout by a fixed list of statements. Every statement that fails
// (the column, table, key or generator is there already) is skipped, so the
// upgrade can run any number of times. It changes the layout only, never rows.
class SchemaUpgrade
{
public:
    struct Step
    {
        QString statement;
        QString caption;
    };
    using CaptionFn = std::function<void(const QString&)>;

    // The 33 fixed steps, in order.
    static const QVector<Step>& steps();
    // What the upgrade runs after the fixed steps, so that an upgraded
    // database can take its daily sale number like a new one: the one-row-a-day
    // key of SATIS_ARTAN and the procedure SATIS_NO_AL; then the (date, key)
    // indexes the report lists page by. Captioned with their first line.
    static QVector<Step> followUpSteps();
    // The caption after the last step.
    static QString finishedCaption() { return QStringLiteral("Bitti"); }

    // Runs every step on the open connection: the caption is handed to
    // setCaption, the statement executed in a transaction of its own and
    // committed; any database error is ignored and the next step runs. Ends
    // with finishedCaption(). Returns how many steps took effect. Does
    // nothing (and returns 0) while the connection is not open.
    //
    // Statements the connection prepared before the upgrade keep the columns
    // they had; a "SELECT *" prepared earlier must be prepared anew.
    static int run(db::Connection& connection, const CaptionFn& setCaption = {});
};
