#include "SemaDenetimi.h"

#include "Schema.h"
#include "SchemaUpgrade.h"

#include <QRegularExpression>
#include <QSet>

namespace SemaDenetimi {

namespace {

QSet<QString> adlar(db::Connection& c, const QString& sql)
{
    QSet<QString> out;
    for (const auto& row : c.query(sql).rows)
        out.insert(row.at(0).toString().trimmed().toUpper());
    return out;
}

// What the upgrade creates, read from its own statements, so the two lists
// never part.
struct Gerekenler
{
    QStringList tablolar;
    QList<QPair<QString, QString>> kolonlar;
    QStringList uretecler;
    QStringList yordamlar;
};

Gerekenler gerekenler()
{
    static const QRegularExpression kolon(QStringLiteral("^ALTER TABLE (\\w+) ADD (\\w+) "),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tablo(QStringLiteral("^CREATE TABLE (\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uretec(QStringLiteral("^CREATE (?:SEQUENCE|GENERATOR) (\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression yordam(QStringLiteral("^CREATE (?:OR ALTER )?PROCEDURE (\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    Gerekenler g;
    QStringList hepsi;
    for (const SchemaUpgrade::Step& s : SchemaUpgrade::steps())
        hepsi << s.statement;
    hepsi << Schema::followUpStatements();
    for (const QString& sql : hepsi) {
        const QString t = sql.trimmed();
        if (auto m = kolon.match(t);
            m.hasMatch() && !t.contains(QLatin1String(" CONSTRAINT "), Qt::CaseInsensitive))
            g.kolonlar.append({m.captured(1).toUpper(), m.captured(2).toUpper()});
        else if (auto m2 = tablo.match(t); m2.hasMatch())
            g.tablolar << m2.captured(1).toUpper();
        else if (auto m3 = uretec.match(t); m3.hasMatch())
            g.uretecler << m3.captured(1).toUpper();
        else if (auto m4 = yordam.match(t); m4.hasMatch())
            g.yordamlar << m4.captured(1).toUpper();
    }
    return g;
}

} // namespace

QStringList eksikler(db::Connection& c)
{
    const QSet<QString> tablolar =
        adlar(c, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"));
    const QSet<QString> kolonlar =
        adlar(c, QStringLiteral(
                     "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    const QSet<QString> uretecler =
        adlar(c, QStringLiteral(
                     "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    const QSet<QString> yordamlar = adlar(c, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"));

    const Gerekenler g = gerekenler();
    QStringList eksik;
    for (const QString& t : g.tablolar)
        if (!tablolar.contains(t)) eksik << t;
    for (const auto& [t, k] : g.kolonlar)
        if (!kolonlar.contains(t + QLatin1Char('.') + k)) eksik << t + QLatin1Char('.') + k;
    for (const QString& u : g.uretecler)
        if (!uretecler.contains(u)) eksik << QStringLiteral("generator ") + u;
    for (const QString& y : g.yordamlar)
        if (!yordamlar.contains(y)) eksik << QStringLiteral("procedure ") + y;
    return eksik;
}

QStringList tamamla(db::Connection& c)
{
    if (eksikler(c).isEmpty()) return {};
    SchemaUpgrade::run(c);
    // Statements prepared before the upgrade keep the columns they saw.
    c.clearStatementCache();
    return eksikler(c);
}

QString yoneticiMesaji(const QStringList& eksik)
{
    return QStringLiteral("Veritabanı bu sürümün düzeninde değil ve kendiliğinden yükseltilemedi.\n"
                          "Eksik olanlar: %1\n\n"
                          "Yöneticiye: veritabanının sahibi olan kullanıcı (SYSDBA) ile giriş ekranındaki "
                          "\"Versiyon Geçiş İşlemi\" düğmesine basınız, \"Bitti\" yazınca programı yeniden "
                          "başlatınız. Bu yapılmadan satış kaydedilemez..")
        .arg(eksik.join(QStringLiteral(", ")));
}

} // namespace SemaDenetimi
