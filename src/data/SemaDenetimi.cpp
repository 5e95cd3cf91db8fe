/*
 * Checks whether the open database has every table, column, generator and procedure that the
 * upgrade's statements create, by reading those names out of the statements and comparing them
 * with the Firebird system tables. It also finds the unique keys that are missing because their
 * column holds repeated values, and it words the messages for the administrator. tamamla runs the
 * upgrade only when it can change something, and then checks again.
 */
#include "SemaDenetimi.h"

#include "Schema.h"
#include "SchemaUpgrade.h"

#include <QRegularExpression>
#include <QSet>

namespace SemaDenetimi {

namespace {

// Runs the query and keeps the first column, trimmed and upper-cased, so that names padded with
// blanks in the system tables match the upper-case names taken from the statements. An empty
// result gives an empty set.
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

// The four patterns are tried in turn on each trimmed statement, and the first that matches wins.
// A statement that matches none of them, such as an index, is not checked.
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
        // "ALTER TABLE X ADD CONSTRAINT ..." would match with CONSTRAINT as the column name, so
        // such statements are left out here. They also match none of the later patterns.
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

struct Anahtar
{
    const char* ad;
    const char* tablo;
    const char* kolon;
    const char* ne;
    const char* kart;
};

// Each entry holds the constraint's name, its table and column, and the noun and card name that
// tekrarMesaji shows.
const Anahtar kAnahtarlar[] = {
    {"UQ_CARI_KODU", "CARI", "CARI_KODU", "cari kodu", "Cari Kartı"},
    {"UQ_STOK_BARKOD", "STOK", "BARKOD", "barkod", "Ürün Kartı"},
};

// How many repeated values a message names.
constexpr int kGosterilen = 20;

// The unique keys of kAnahtarlar the database lacks.
QList<const Anahtar*> eksikAnahtarlar(db::Connection& c)
{
    // Only UNIQUE constraints count. Because adlar upper-cases every name, the names in
    // kAnahtarlar must be written in upper case.
    const QSet<QString> var = adlar(
        c, QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                          "WHERE RDB$CONSTRAINT_TYPE = 'UNIQUE'"));
    QList<const Anahtar*> out;
    for (const Anahtar& a : kAnahtarlar)
        if (!var.contains(QString::fromLatin1(a.ad))) out << &a;
    return out;
}

// The repeated values of a key's column (the table and column names are the
// program's own, never input).
Tekrar tekrarOku(db::Connection& c, const Anahtar& a)
{
    Tekrar t;
    t.anahtar = QString::fromLatin1(a.ad);
    t.ne = QString::fromUtf8(a.ne);
    t.kart = QString::fromUtf8(a.kart);
    // NULLs are left out because a unique key does not reject repeated NULLs. For UQ_STOK_BARKOD
    // the first query becomes "SELECT FIRST 20 BARKOD, COUNT(*) FROM STOK WHERE BARKOD IS NOT NULL
    // GROUP BY BARKOD HAVING COUNT(*) > 1 ORDER BY 1".
    const QString grup = QStringLiteral("FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 HAVING COUNT(*) > 1")
                             .arg(QString::fromLatin1(a.tablo), QString::fromLatin1(a.kolon));
    const db::ResultSet rs =
        c.query(QStringLiteral("SELECT FIRST %1 %2, COUNT(*) %3 ORDER BY 1")
                    .arg(kGosterilen)
                    .arg(QString::fromLatin1(a.kolon), grup));
    for (const auto& row : rs.rows)
        t.degerler << QStringLiteral("%1 (%2 kart)").arg(row.value(0).toString()).arg(row.value(1).toInt());
    // Fewer than 20 rows means every repeated value was listed, so 3 rows give a total of 3.
    // Exactly 20 may hide more, so the repeated groups are counted again through a derived table.
    t.toplam = t.degerler.size() < kGosterilen
                   ? int(t.degerler.size())
                   : c.query(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 %2)")
                                 .arg(QString::fromLatin1(a.kolon), grup))
                         .rows.value(0)
                         .value(0)
                         .toInt();
    return t;
}

} // namespace

// Keeps only the missing keys whose column holds repeats. A missing key with no repeats is left
// out, because tamamla can add it.
QList<Tekrar> tekrarlar(db::Connection& c)
{
    QList<Tekrar> out;
    for (const Anahtar* a : eksikAnahtarlar(c)) {
        Tekrar t = tekrarOku(c, *a);
        if (t.toplam > 0) out << t;
    }
    return out;
}

QString tekrarMesaji(const QList<Tekrar>& tekrarlar)
{
    if (tekrarlar.isEmpty()) return {};
    QString m = QStringLiteral("Veritabanında aynı kodu taşıyan birden fazla kart var; bu yüzden kodların "
                               "tekrarını önleyen anahtar eklenemedi.\n");
    QStringList kartlar;
    for (const Tekrar& t : tekrarlar) {
        m += QStringLiteral("\nTekrarlanan %1 (%2 tane): %3").arg(t.ne).arg(t.toplam).arg(t.degerler.join(", "));
        // Adds " ..." when more values repeat than the message lists, for example a total of 35
        // with 20 values shown.
        if (t.toplam > t.degerler.size()) m += QStringLiteral(" ...");
        kartlar << QStringLiteral("\"%1\"").arg(t.kart);
    }
    m += QStringLiteral("\n\nYöneticiye: bu kartlardan birini koruyup ötekilerin kodunu %1 ile değiştiriniz "
                        "(ya da fazlasını siliniz). Program açılışta anahtarı kendisi ekler. O zamana kadar "
                        "satış ekranı ve Excel aktarımı aynı koddan ilk açılan kartı kullanır..")
             .arg(kartlar.join(QStringLiteral(" / ")));
    return m;
}

// The result lists the missing tables first, then the missing columns, generators and procedures,
// each group in the order of the statements. The column query joins the names with TRIM in SQL so
// that they compare with "TABLE.COLUMN" as built below. COALESCE is needed because user fields may
// have a null system flag.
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
    // This is true when at least one missing key's column now has no repeats. A key that is
    // missing only because of repeats does not trigger the upgrade on its own.
    bool eklenebilir = false;
    for (const Anahtar* a : eksikAnahtarlar(c))
        if (tekrarOku(c, *a).toplam == 0) eklenebilir = true;
    if (!eklenebilir && eksikler(c).isEmpty()) return {};
    // The count that run returns is not used. Success is judged by reading the layout again below.
    SchemaUpgrade::run(c);
    // Statements prepared before the upgrade keep the columns they saw.
    c.clearStatementCache();
    // Anything still listed here means the upgrade could not add it, for example because the
    // connected user may not change the layout.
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
