#include "DatabaseName.h"

namespace db {

namespace {

// The search for the separator starts at the closing bracket, so a bracketed IPv6 host keeps its
// colons. For example, "[::1]:3051" with ':' gives host "[::1]" and port "3051", while "srv" gives
// host "srv" and an empty port.
void splitHostPort(const QString& hostPort, QChar portSep, DatabaseName& n)
{
    // "[::1]" keeps its colons inside the brackets.
    const int close = hostPort.startsWith(QLatin1Char('[')) ? int(hostPort.indexOf(QLatin1Char(']'))) : -1;
    const int sep = int(hostPort.indexOf(portSep, close < 0 ? 0 : close));
    n.host = sep < 0 ? hostPort : hostPort.left(sep);
    n.port = sep < 0 ? QString() : hostPort.mid(sep + 1);
}

} // namespace

DatabaseName DatabaseName::parse(const QString& name)
{
    DatabaseName n;
    if (name.startsWith(QStringLiteral("inet://"), Qt::CaseInsensitive)) {
        const QString rest = name.mid(7);
        const int slash = int(rest.indexOf(QLatin1Char('/')));
        if (slash > 0) {
            splitHostPort(rest.left(slash), QLatin1Char(':'), n);
            n.path = rest.mid(slash + 1);
            n.url = true;
            return n;
        }
    }
    // An absolute Unix path is a file here even when it holds a colon.
    if (name.startsWith(QLatin1Char('/'))) {
        n.path = name;
        return n;
    }
    int colon;
    if (name.startsWith(QLatin1Char('['))) {
        const int close = int(name.indexOf(QLatin1Char(']')));
        // Without a ']', colon stays -1 and the whole name becomes a path.
        colon = close < 0 ? -1 : int(name.indexOf(QLatin1Char(':'), close));
    } else {
        colon = int(name.indexOf(QLatin1Char(':')));
    }
    // One letter before the colon is a Windows drive.
    if (colon > 1) {
        splitHostPort(name.left(colon), QLatin1Char('/'), n);
        n.path = name.mid(colon + 1);
        return n;
    }
    n.path = name;
    return n;
}

QString DatabaseName::serviceManager() const
{
    if (isLocal()) return QStringLiteral("service_mgr");
    if (url)
        return QStringLiteral("inet://") + host + (port.isEmpty() ? QString() : QLatin1Char(':') + port) +
               QStringLiteral("/service_mgr");
    return host + (port.isEmpty() ? QString() : QLatin1Char('/') + port) + QStringLiteral(":service_mgr");
}

QString DatabaseName::toString() const
{
    if (isLocal()) return path;
    if (url)
        return QStringLiteral("inet://") + host + (port.isEmpty() ? QString() : QLatin1Char(':') + port) +
               QLatin1Char('/') + path;
    return host + (port.isEmpty() ? QString() : QLatin1Char('/') + port) + QLatin1Char(':') + path;
}

// Nothing is parsed here; server may already carry "/port".
QString DatabaseName::onServer(const QString& server, const QString& absolutePath)
{
    return server + QLatin1Char(':') + absolutePath;
}

} // namespace db
