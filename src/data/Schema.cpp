/*
 * Turns the creation script built into the program into lists of SQL statements and runs them.
 * split() cuts the text at the current terminator, ignores terminators inside comments and quoted
 * text, and obeys SET TERM lines. The statements it returns still carry their tag comments.
 * statements(), oldLayoutStatements() and followUpStatements() use those tags to build their own
 * lists, then strip them. run() executes a list in transactions cut at COMMIT markers.
 * createWith() makes the database file, runs a list with forced writes off, closes its connection
 * and switches forced writes back on.
 */
#include "Schema.h"

#include "DatabaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <firebird/Interface.h>
#include <ibase.h>
#include <memory>

// The script is a resource of this static library; make sure it is linked in
// and registered before the first read.
static void initSchemaResource()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function sits at file scope.
    Q_INIT_RESOURCE(schema);
}

namespace {

enum class Tag { None, Upgrade, FollowUp };

const QRegularExpression& tagPattern()
{
    // Matches a tag comment, with the blanks before it, to its line end. The multiline option
    // makes $ match at each line end, so removing all matches strips every tag from a statement of
    // several lines.
    static const QRegularExpression re(QStringLiteral("[ \\t]*--[ \\t]*@(upgrade|follow-up)\\b[^\\n]*$"),
                                       QRegularExpression::MultilineOption);
    return re;
}

Tag tagOf(const QString& line)
{
    const auto m = tagPattern().match(line);
    if (!m.hasMatch()) return Tag::None;
    // Only the first tag found on the line decides.
    return m.captured(1) == QLatin1String("upgrade") ? Tag::Upgrade : Tag::FollowUp;
}

QString withoutTags(const QString& statement)
{
    QString s = statement;
    s.remove(tagPattern());
    return s.trimmed();
}

// Drops leading blanks, "--" comment lines and "/* */" blocks.
QString withoutLeadingComments(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (;;) {
        while (i < n && text[i].isSpace())
            ++i;
        // An unclosed comment runs to the end of the text, which leaves an empty result; split()
        // then drops that piece.
        if (text.mid(i, 2) == QLatin1String("--")) {
            const qsizetype e = text.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype e = text.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    return text.mid(i).trimmed();
}

bool isLocalPath(const QString& database)
{
    return db::DatabaseName::parse(database).isLocal();
}

QStringList oldLayoutOf(const QStringList& raw)
{
    QStringList out;
    for (const QString& statement : raw) {
        QStringList lines = statement.split(QLatin1Char('\n'));
        // A statement whose first line is tagged is left out entirely.
        if (tagOf(lines.first()) != Tag::None) continue;
        const qsizetype before = lines.size();
        // Otherwise only the tagged lines are removed, such as a column definition inside CREATE
        // TABLE.
        lines.removeIf([](const QString& line) { return tagOf(line) != Tag::None; });
        QString s = lines.join(QLatin1Char('\n'));
        if (lines.size() != before) {
            // The last column of a list may have gone: no comma before ")".
            static const QRegularExpression dangling(QStringLiteral(",(\\s*\\)\\s*)$"));
            // Example: after the line "B INT -- @upgrade" is dropped, "A INT,\n)" becomes "A
            // INT\n)". Only a comma directly before the final ")" is removed.
            s.replace(dangling, QStringLiteral("\\1"));
        }
        out << withoutTags(s);
    }
    return out;
}

} // namespace

QString Schema::script()
{
    // The static's initializer registers the resource once, on the first call.
    static const bool registered = (initSchemaResource(), true);
    Q_UNUSED(registered);
    QFile f(QStringLiteral(":/meltana/data/schema/create.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Veritabanı oluşturma betiği bulunamadı.."));
    return QString::fromUtf8(f.readAll());
}

QStringList Schema::split(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto finish = [&] {
        const QString body = withoutLeadingComments(current);
        current.clear();
        if (body.isEmpty()) return;
        const auto m = setTerm.match(withoutTags(body));
        // SET TERM changes the terminator and is not itself a statement. "SET TERM ^ ;" ends at
        // ";" and sets "^"; "SET TERM ; ^" ends at "^" and sets ";" again.
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        // The body keeps its tags. Each caller decides from them and strips them itself.
        out << body;
    };
    while (i < n) {
        const QChar c = script[i];
        qsizetype end = -1;
        // Comments and quoted text are copied whole, so a terminator inside them never ends a
        // statement.
        if (script.mid(i, 2) == QLatin1String("--")) {
            end = script.indexOf(QLatin1Char('\n'), i);
            if (end < 0) end = n;
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            end = script.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            end = script.indexOf(c, i + 1);
            end = end < 0 ? n : end + 1;
        }
        if (end >= 0) {
            current += script.mid(i, end - i);
            i = end;
            continue;
        }
        if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            // A comment after the terminator on the same line (a tag)
            // belongs to the statement it ends.
            qsizetype eol = script.indexOf(QLatin1Char('\n'), i);
            if (eol < 0) eol = n;
            const QString rest = script.mid(i, eol - i).trimmed();
            // If other text follows on that line, i stays just past the terminator and that text
            // starts the next statement.
            if (rest.isEmpty() || rest.startsWith(QLatin1String("--"))) {
                if (!rest.isEmpty()) current += QLatin1Char(' ') + rest;
                i = eol;
            }
            finish();
            continue;
        }
        current += c;
        ++i;
    }
    // Text left without a terminator is an error, unless it is only blanks and comments.
    if (!withoutLeadingComments(current).isEmpty())
        throw db::DbError(QStringLiteral("Betiğin son komutu bitmemiş: %1").arg(current.trimmed()));
    return out;
}

QStringList Schema::statements()
{
    QStringList out;
    for (const QString& s : split(script()))
        out << withoutTags(s);
    return out;
}

QStringList Schema::oldLayoutStatements()
{
    return oldLayoutOf(split(script()));
}

QStringList Schema::followUpStatements()
{
    QStringList out;
    for (const QString& s : split(script()))
        if (tagOf(s.section(QLatin1Char('\n'), 0, 0)) == Tag::FollowUp) out << withoutTags(s);
    return out;
}

void Schema::run(db::Connection& connection, const QStringList& statements)
{
    auto tx = std::make_unique<db::Transaction>(connection);
    for (const QString& sql : statements) {
        // COMMIT is a marker and is never sent to the server. The work so far is committed and a
        // fresh transaction takes over for the statements that follow.
        if (sql.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
            tx->commit();
            tx = std::make_unique<db::Transaction>(connection);
            continue;
        }
        try {
            db::Statement statement(connection, sql);
            statement.execute(*tx);
        } catch (const db::DbError& e) {
            // The failing SQL is added to the message, and the server's error codes are kept.
            throw db::DbError(e.text() + QStringLiteral("\n--\n") + sql, e.codes());
        }
    }
    // This commits whatever follows the last COMMIT marker, even when nothing does.
    tx->commit();
}

namespace {

// Switches the synchronous page writes of a database on or off by attaching
// once with the setting; no other attachment may be open at the time.
void setForcedWrites(const db::ConnectParams& params, bool on)
{
    Firebird::IMaster* master = db::Connection::master();
    struct Held
    {
        Firebird::IStatus* status = nullptr;
        Firebird::IXpbBuilder* dpb = nullptr;
        Firebird::IProvider* provider = nullptr;
        ~Held()
        {
            if (dpb) dpb->dispose();
            if (provider) provider->release();
            if (status) status->dispose();
        }
    } held;
    held.status = master->getStatus();
    // With ThrowStatusWrapper, every failing call throws FbException; the handler below passes its
    // status to db::throwStatus.
    Firebird::ThrowStatusWrapper st(held.status);
    try {
        held.dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        held.dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        if (!params.user.isEmpty())
            held.dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            held.dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        // The attachment exists only to carry this flag and is detached at once.
        held.dpb->insertInt(&st, isc_dpb_force_write, on ? 1 : 0);
        held.provider = master->getDispatcher();
        Firebird::IAttachment* att =
            held.provider->attachDatabase(&st, params.database.toUtf8().constData(),
                                          held.dpb->getBufferLength(&st), held.dpb->getBuffer(&st));
        att->detach(&st);
    } catch (const Firebird::FbException& e) {
        db::throwStatus(e.getStatus());
    }
}

// Makes the file and runs the statements; on failure a local file is
// removed again, so that the creation can simply be repeated. The script
// runs with synchronous writes off (each of its commits would otherwise cost
// hundreds of synchronous page writes); they are switched on again at the end.
template <class Fill>
void createWith(const db::ConnectParams& params, const QStringList& statements, Fill fill)
{
    const bool local = isLocalPath(params.database);
    if (local) QDir().mkpath(QFileInfo(params.database).absolutePath());
    db::Connection::createDatabase(params);
    try {
        setForcedWrites(params, false);
        {
            // The inner scope closes this connection before forced writes are switched back on,
            // because setForcedWrites needs the only attachment.
            db::Connection connection;
            connection.open(params);
            Schema::run(connection, statements);
            fill(connection);
        }
        setForcedWrites(params, true);
    } catch (...) {
        // Only failures after the file was made reach this point. A failing createDatabase throws
        // before the try block, so nothing is removed in that case.
        if (local) QFile::remove(params.database);
        throw;
    }
}

} // namespace

void Schema::create(const db::ConnectParams& params, const QString& adminName,
                    const QString& adminPasswordHash)
{
    // The administrator row is inserted after the whole script has run, on the same connection.
    createWith(params, statements(), [&](db::Connection& connection) {
        connection.execute(
            QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE, YONETICI, "
                           "STOK_KARTI_DUZELT, STOK_KARTI_SIL, CARI_KART_DUZELT, CARI_KART_SIL, "
                           "SATIS_FIYAT_DEGISTIR, SATIS_SIL, CARI_HAREKET_DUZELT, CARI_HAREKET_SIL, "
                           "TAHSILAT, ODEME, RAPORLAR, KASA_HAREKET, Z_BEKLENEN) "
                           "VALUES (0, ?, ?, 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E', 'E')"),
            {adminName, adminPasswordHash});
    });
}

void Schema::createOldLayout(const db::ConnectParams& params)
{
    createWith(params, oldLayoutStatements(), [](db::Connection&) {});
}
