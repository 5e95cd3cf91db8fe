#pragma once

#include <QString>

class IniFile;

// Where this till finds the database and how it signs in, from
// IniFile/Client.Ini, section CLIENT. The file is edited by hand when a till
// is set up; the program never writes it.
//
// | Key                | Default  | Meaning                                              |
// |--------------------|----------|------------------------------------------------------|
// | DURUM              | 0        | 1: terminal, the database is on the main machine     |
// | IP                 | empty    | address of the main machine (terminal)               |
// | YOL                | empty    | program folder on the main machine (terminal)        |
// | SUNUCU             | 0        | 1: the main machine opens its own file through the   |
// |                    |          | Firebird server on this machine (shop with tills)    |
// | KULLANICI          | SYSDBA   | user name at the database server                     |
// | SIFRE              | empty    | password at the database server; none is built in    |
// | VARSAYILAN_KASIYER | empty    | cashier name that F9 logs in with on the login page  |
// | VARSAYILAN_SIFRE   | empty    | that cashier's password                              |
// | KASA_ADI           | host     | this till's name: stored with every posting and the  |
// |                    | name     | day close (X, Z) of this till; at most 50 characters |
// | ESKI_GIRIS         | 0        | 1: also sign in to the server the legacy way and     |
// |                    |          | without wire encryption (a server that offers no     |
// |                    |          | better); 0: SRP only, encrypted wire required        |
//
// SIFRE and VARSAYILAN_SIFRE are secrets: nothing in the program writes them
// to a log or a message, and the file should be readable by the till's user
// only. An empty SIFRE leaves the password to the Firebird client's own
// means (ISC_PASSWORD, or no check at all for the embedded engine). An empty
// VARSAYILAN_KASIYER switches the F9 shortcut off.
struct ClientSettings
{
    bool terminal = false;  // DURUM
    QString ip;             // IP
    QString yol;            // YOL
    bool useServer = false; // SUNUCU
    QString serverUser = QStringLiteral("SYSDBA");
    QString serverPassword;
    QString defaultCashier;
    QString defaultPassword;
    bool legacySignIn = false; // ESKI_GIRIS
    QString kasaAdi;           // KASA_ADI; the machine's host name when empty

    // A till's name when KASA_ADI is not given: the machine's host name.
    static QString varsayilanKasaAdi();

    static QString fileName() { return QStringLiteral("Client.Ini"); }
    static QString section() { return QStringLiteral("CLIENT"); }

    // A missing file or section gives the defaults: main machine, local database.
    static ClientSettings load();
    static ClientSettings load(const IniFile& ini);

    // The connection's database name. On the main machine the local file
    // <program folder>/Dovrak/MELTANADB.FDB; on a terminal IP, ":", YOL and
    // "\Dovrak\MELTANADB.FDB" (a Windows main machine), or "/Dovrak/MELTANADB.FDB"
    // when YOL is a Unix path starting with "/". A separator at the end of
    // YOL is not doubled.
    QString databaseName() const;
    // "Terminal" or "Ana Makine".
    QString machineRole() const;
    // A warning naming the file when Client.Ini holds a password (SIFRE or
    // VARSAYILAN_SIFRE) and other users of this machine can read it; empty
    // otherwise.
    // Nothing is refused: the till works on.
    static QString permissionWarning();
    // Whether F9 has an account to log in with.
    bool hasDefaultAccount() const { return !defaultCashier.isEmpty(); }
};
