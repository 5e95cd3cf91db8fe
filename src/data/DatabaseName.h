#pragma once

#include <QString>

namespace db {

// A database name read the way the Firebird client reads it, in one place
// for the data module, the schema tool and the backup:
//
//   /opt/meltana/Dovrak/MELTANADB.FDB        a file opened by the engine inside this process
//   C:\Market\Dovrak\MELTANADB.FDB           the same on Windows (one letter before the colon)
//   192.168.1.10:/opt/meltana/Dovrak/...     a file held by the server on that host
//   192.168.1.10/3051:C:\Market\Dovrak\...   the same on another port
//   inet://host:3051//opt/meltana/...        the same written as a URL
struct DatabaseName
{
    QString host;     // empty for a file of this process
    QString port;     // empty for the default port
    QString path;     // the path on that host
    bool url = false; // written as inet://

    static DatabaseName parse(const QString& name);

    bool isLocal() const { return host.isEmpty(); }
    // The service manager that serves that host: "service_mgr" inside this
    // process, "host[/port]:service_mgr" for a server.
    QString serviceManager() const;
    // The name in the client's "host[/port]:path" form (the plain path when local).
    QString toString() const;

    // A file of this machine reached through the server on this machine.
    // server: "localhost", or "localhost/3051" for another port.
    static QString onServer(const QString& server, const QString& absolutePath);
};

} // namespace db
