/*
 * Brings a database of the earlier layout up to date. steps() is a fixed list of statement and
 * caption pairs, built once. followUpSteps() takes its statements from the follow-up part of the
 * creation script. run() executes the fixed list and then the follow-up list, each statement in a
 * transaction of its own, and reports a caption before each step. A failing statement is skipped
 * and the rest still run, so a database that already has some of the changes can still be
 * upgraded. The returned count is the number of statements that succeeded.
 */
#include "SchemaUpgrade.h"

#include "Schema.h"

const QVector<SchemaUpgrade::Step>& SchemaUpgrade::steps()
{
    // The statements are sent exactly as listed (some end with ";", which
    // the server accepts); a statement of several lines goes as those lines.
    static const QVector<Step> list = [] {
        const QStringList plain = {
            QStringLiteral("ALTER TABLE KASIYER ADD YONETICI DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD STOK_KARTI_DUZELT DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD STOK_KARTI_SIL DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD CARI_KART_DUZELT DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD CARI_KART_SIL DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD SATIS_FIYAT_DEGISTIR DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD SATIS_SIL DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD CARI_HAREKET_DUZELT DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD CARI_HAREKET_SIL DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD TAHSILAT DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD ODEME DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE KASIYER ADD RAPORLAR DM_BOOLEAN"),
            QStringLiteral("ALTER TABLE STOK ADD TERAZI_PLU INTEGER"),
            QStringLiteral("CREATE INDEX STOK_IDX1 ON STOK (BARKOD)"),
            QStringLiteral("ALTER TABLE CARI ADD RISK_LIMITI DM_TL;"),
            QStringLiteral("ALTER TABLE CARI ADD KARA_LISTE DM_BOOLEAN;"),
            QStringLiteral("ALTER TABLE SATIS ADD TIPI DM_BOOLEAN;"),
            QStringLiteral("ALTER TABLE CARI_HAREKET ADD TURU DM_BOOLEAN;"),
            QStringLiteral("ALTER TABLE CARI_HAREKET ADD SATIS_ACIKLAMA DM_STR100;"),
            QStringLiteral("ALTER TABLE SATIS ADD SATIS_ACIKLAMA DM_STR100;"),
        };
        QVector<Step> v;
        for (const QString& s : plain)
            v.append({s, s});
        // Joins the parts with newlines, so the statement is sent as several lines while its
        // caption stays short.
        const auto lines = [](std::initializer_list<const char*> parts) {
            QStringList l;
            for (const char* p : parts)
                l << QString::fromUtf8(p);
            return l.join(QLatin1Char('\n'));
        };
        // The table is created and committed in its own step, before the key and generator steps
        // that follow it.
        v.append({lines({"CREATE TABLE SATIS_ARTAN (", "SATIS_ARTAN_ID INTEGER NOT NULL,", "TARIH DM_DATE,",
                         "ARTAN_NO INTEGER);"}),
                  QStringLiteral("SATIS_ARTAN")});
        v.append({QStringLiteral(
                      "ALTER TABLE SATIS_ARTAN ADD CONSTRAINT PK_SATIS_ARTAN PRIMARY KEY (SATIS_ARTAN_ID);"),
                  QStringLiteral("SATIS_ARTAN PK")});
        v.append({QStringLiteral("CREATE SEQUENCE GEN_SATIS_ARTAN_ID;"), QStringLiteral("SATIS_ARTAN GEN")});
        v.append({lines({"CREATE TABLE BOLUM (", "BOLUM_ID INTEGER NOT NULL,", "BOLUM_ADI DM_STR50);"}),
                  QStringLiteral("BOLUM")});
        v.append({QStringLiteral("ALTER TABLE BOLUM ADD CONSTRAINT PK_BOLUM PRIMARY KEY (BOLUM_ID);"),
                  QStringLiteral("BOLUM PK")});
        v.append({QStringLiteral("CREATE SEQUENCE GEN_BOLUM_ID;"), QStringLiteral("BOLUM GEN")});
        v.append({lines({"CREATE TABLE BOLUM_YAZICI (", "BOLUM_YAZICI_ID INTEGER NOT NULL,",
                         "BOLUM_ID INTEGER NOT NULL,", "YAZICI DM_STR175);"}),
                  QStringLiteral("BOLUM_YAZICI")});
        v.append(
            {QStringLiteral(
                 "ALTER TABLE BOLUM_YAZICI ADD CONSTRAINT PK_BOLUM_YAZICI PRIMARY KEY (BOLUM_YAZICI_ID);"),
             QStringLiteral("BOLUM_YAZICI PK")});
        v.append(
            {QStringLiteral("CREATE SEQUENCE GEN_BOLUM_YAZICI_ID;"), QStringLiteral("BOLUM_YAZICI GEN")});
        v.append(
            {QStringLiteral("ALTER TABLE STOK ADD YERLI DM_BOOLEAN;"), QStringLiteral("YERLI_URETIM GEN")});
        v.append(
            {QStringLiteral("ALTER TABLE STOK ADD BIRIM_FIYATI DM_TL;"), QStringLiteral("BIRIM FIYATI")});
        v.append(
            {QStringLiteral("ALTER TABLE STOK ADD URETIM_YERI DM_STR50;"), QStringLiteral("URETIM_YERI")});
        v.append({QStringLiteral("ALTER TABLE STOK ADD VERI_ALMA DM_BOOLEAN;"), QStringLiteral("VERI_ALMA")});
        return v;
    }();
    return list;
}

QVector<SchemaUpgrade::Step> SchemaUpgrade::followUpSteps()
{
    QVector<Step> v;
    for (const QString& s : Schema::followUpStatements())
        v.append({s, s.section(QLatin1Char('\n'), 0, 0).trimmed()});
    return v;
}

int SchemaUpgrade::run(db::Connection& connection, const CaptionFn& setCaption)
{
    // A closed connection gets no steps and no captions, and 0 is returned.
    if (!connection.isOpen()) return 0;
    int applied = 0;
    const auto runStep = [&](const Step& step) {
        // The caption is reported before the step runs, so a caller can show what is in progress.
        if (setCaption) setCaption(step.caption);
        try {
            // Each step commits on its own, so a later failure never undoes an earlier step, and a
            // table made in one step is usable by the next.
            db::Transaction tx(connection);
            db::Statement statement(connection, step.statement);
            statement.execute(tx);
            tx.commit();
            // Only steps that executed and committed are counted.
            ++applied;
        } catch (const db::DbError&) {
            // Already there, or its table is missing: skipped by design.
        }
    };
    for (const Step& step : steps())
        runStep(step);
    // The follow-up statements run after the fixed ones because they add to SATIS_ARTAN, which one
    // of the fixed steps creates.
    for (const Step& step : followUpSteps())
        runStep(step);
    // finishedCaption() is reported once, after the last step has run.
    if (setCaption) setCaption(finishedCaption());
    return applied;
}
