#!/usr/bin/env bash
# Starts and stops a Firebird 3 server on loopback for the tests that need
# several tills sharing one database.
#
#   scripts/fbserver.sh start|stop|status
#
# The server is the SuperServer binary of firebird3.0-server, run directly
# (no service manager) with a configuration root of its own, so it neither
# needs nor touches the system server's settings and security database:
#
#   $FB_TEST_DIR (default /tmp/meltana-fbserver)
#     firebird.conf    port, loopback address, Super mode, own security db
#     databases.conf   the security database's alias, closed to remote access
#     plugins.conf     -> the system's
#     intl/libfbintl.so  a copy of the system's character set module: the
#                      engine looks for it under the root, and a symbolic link
#                      there leaves WIN1254 and PXW_TURK "not installed"
#     security3.fdb    fresh, with SYSDBA and the test password
#     password         the test password (mode 600)
#     env.sh           connection facts for the tests, to be sourced
#     server.out       the server's own stdout/stderr
#     server.pid
#
# Settings from the environment: FB_TEST_DIR, FB_TEST_PORT (3051),
# FB_TEST_ADDRESS (127.0.0.1; another loopback address such as 127.0.0.2
# stands for a main machine seen from a terminal),
# FB_TEST_PASSWORD (generated when unset), FB_TEST_RUN_AS (unset: run as the
# calling user; as root a user name such as "firebird" runs the server as that
# user, the way a shop's installation does), FB_TEST_LEGACY (1: a server that
# offers only the legacy sign-in and no wire encryption, to test that the
# program refuses to send its password to such a server).
#
# Lock folder: the server and every embedded engine that opens the same file
# must use the same lock folder, or they cannot see each other's locks. Neither
# this script nor env.sh sets one, so both use the engine's default
# (/tmp/firebird, or FIREBIRD_LOCK when the caller has set it; env.sh then
# exports the same value).
#
# The engine writes its log to the system log file
# (/var/log/firebird/firebird3.0.log on Debian): that path is built into the
# package and does not follow the configuration root.
#
# In a shop the server runs as the user "firebird" and opens the database
# file with that user's rights: the file must be readable AND writable by it
# (a file it can only read is refused with "no permission for read-write
# access"), its folder must be searchable by it, and writable to create a
# database there (owner firebird, or group firebird with rw). An embedded till
# process on the same machine must be able to write the lock folder
# (/tmp/firebird, group firebird). CI runs as root, so the server runs as root
# here and reaches every file.
set -euo pipefail

FB_TEST_DIR=${FB_TEST_DIR:-/tmp/meltana-fbserver}
FB_TEST_PORT=${FB_TEST_PORT:-3051}
FB_TEST_ADDRESS=${FB_TEST_ADDRESS:-127.0.0.1}
FB_TEST_RUN_AS=${FB_TEST_RUN_AS:-}
FB_TEST_LEGACY=${FB_TEST_LEGACY:-}

FB_LIBDIR=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_CONFDIR=/etc/firebird/3.0
SERVER_LOG=/var/log/firebird/firebird3.0.log
PIDFILE=$FB_TEST_DIR/server.pid

SERVICE=fbserver
SERVICE_EXE=firebird
STOP_SECONDS=15
STOP_REMOVES=()
# shellcheck source=scripts/service-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/service-lib.sh"

where() { echo "$FB_TEST_ADDRESS/$FB_TEST_PORT, facts in $FB_TEST_DIR/env.sh"; }

find_server() {
    local c
    for c in /usr/sbin/firebird "$FB_LIBDIR/bin/firebird" /opt/firebird/bin/firebird; do
        if [[ -x $c ]]; then
            echo "$c"
            return 0
        fi
    done
    return 1
}

find_libdir() {
    # The multiarch folder depends on the machine (x86_64, aarch64, ...).
    local d
    for d in "$FB_LIBDIR" /usr/lib/*/firebird/3.0; do
        if [[ -d $d/intl ]]; then
            echo "$d"
            return 0
        fi
    done
    return 1
}

port_open() {
    (exec 3<>"/dev/tcp/$FB_TEST_ADDRESS/$FB_TEST_PORT") 2>/dev/null
}

write_env() {
    local password=$1 env=$FB_TEST_DIR/env.sh
    umask 077
    {
        echo "# Connection facts of the loopback Firebird test server."
        echo "export MELTANA_TEST_FBSERVER=$FB_TEST_ADDRESS/$FB_TEST_PORT"
        echo "export MELTANA_TEST_FBUSER=SYSDBA"
        printf 'export MELTANA_TEST_FBPASSWORD=%q\n' "$password"
        echo "# A folder the server can create databases in."
        echo "export MELTANA_TEST_FBDATADIR=$FB_TEST_DIR/data"
        echo "# The embedded engines of the tests use the same lock folder as the server."
        if [[ -n ${FIREBIRD_LOCK:-} ]]; then
            printf 'export FIREBIRD_LOCK=%q\n' "$FIREBIRD_LOCK"
        else
            echo "unset FIREBIRD_LOCK"
        fi
    } >"$env"
}

start() {
    local pid
    if pid=$(running_pid); then
        echo "fbserver: already running (pid $pid, port $FB_TEST_PORT)"
        return 0
    fi
    local server libdir
    server=$(find_server) || die "no Firebird server binary (install firebird3.0-server: scripts/install-deps.sh)"
    libdir=$(find_libdir) || die "no Firebird library folder with intl/ found"
    command -v isql-fb >/dev/null || die "isql-fb missing (install firebird3.0-utils)"
    if port_open; then
        die "port $FB_TEST_PORT on $FB_TEST_ADDRESS is taken by another program; set FB_TEST_PORT"
    fi

    # A fresh root each start: only the files this script makes are removed.
    mkdir -p "$FB_TEST_DIR"
    rm -rf "$FB_TEST_DIR/security3.fdb" "$FB_TEST_DIR/firebird.conf" "$FB_TEST_DIR/databases.conf" \
        "$FB_TEST_DIR/plugins.conf" "$FB_TEST_DIR/intl" "$FB_TEST_DIR/UDF" "$FB_TEST_DIR/env.sh" \
        "$FB_TEST_DIR/password" "$FB_TEST_DIR/server.out" "$PIDFILE" "$FB_TEST_DIR/data"
    mkdir -p "$FB_TEST_DIR/data"
    chmod 1777 "$FB_TEST_DIR/data"

    local password=${FB_TEST_PASSWORD:-}
    if [[ -z $password ]]; then
        password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    fi
    (umask 077 && printf '%s\n' "$password" >"$FB_TEST_DIR/password")

    local auth=Srp manager=Srp plugin=Srp wirecrypt=Enabled
    if [[ -n $FB_TEST_LEGACY ]]; then
        auth=Legacy_Auth manager=Legacy_UserManager plugin=Legacy_UserManager wirecrypt=Disabled
    fi
    cat >"$FB_TEST_DIR/firebird.conf" <<EOF
# Loopback test server for Meltana; see scripts/fbserver.sh.
RemoteServicePort = $FB_TEST_PORT
RemoteBindAddress = $FB_TEST_ADDRESS
ServerMode = Super
SecurityDatabase = $FB_TEST_DIR/security3.fdb
AuthServer = $auth
UserManager = $manager
WireCrypt = $wirecrypt
UdfAccess = None
EOF
    cat >"$FB_TEST_DIR/databases.conf" <<EOF
security.db = $FB_TEST_DIR/security3.fdb
{
    RemoteAccess = false
}
EOF
    ln -s "$FB_CONFDIR/plugins.conf" "$FB_TEST_DIR/plugins.conf"
    mkdir "$FB_TEST_DIR/intl"
    cp "$libdir/intl/libfbintl.so" "$FB_TEST_DIR/intl/"

    # The security database, made by the embedded engine under this root.
    # The password goes in through isql's standard input, not its arguments.
    local sec=$FB_TEST_DIR/security3.fdb
    echo "CREATE DATABASE '$sec';" | FIREBIRD=$FB_TEST_DIR isql-fb -q >/dev/null ||
        die "could not create $sec"
    if [[ -n $FB_TEST_LEGACY ]]; then
        # The legacy user manager keeps its users in a table that a new
        # security database lacks (the packaged one has it).
        FIREBIRD=$FB_TEST_DIR isql-fb -q -user SYSDBA "$sec" >/dev/null <<'SQL' || die "could not prepare $sec"
CREATE DOMAIN PLG$ID AS INTEGER;
CREATE DOMAIN PLG$PASSWD AS VARCHAR(64) CHARACTER SET OCTETS;
CREATE TABLE PLG$USERS (PLG$USER_NAME SEC$USER_NAME NOT NULL PRIMARY KEY, PLG$GROUP_NAME SEC$USER_NAME,
    PLG$UID PLG$ID, PLG$GID PLG$ID, PLG$PASSWD PLG$PASSWD NOT NULL, PLG$COMMENT RDB$DESCRIPTION,
    PLG$FIRST_NAME SEC$NAME_PART, PLG$MIDDLE_NAME SEC$NAME_PART, PLG$LAST_NAME SEC$NAME_PART);
CREATE VIEW PLG$VIEW_USERS (PLG$USER_NAME, PLG$GROUP_NAME, PLG$UID, PLG$GID, PLG$PASSWD, PLG$COMMENT,
    PLG$FIRST_NAME, PLG$MIDDLE_NAME, PLG$LAST_NAME) AS
    SELECT PLG$USER_NAME, PLG$GROUP_NAME, PLG$UID, PLG$GID, PLG$PASSWD, PLG$COMMENT, PLG$FIRST_NAME,
        PLG$MIDDLE_NAME, PLG$LAST_NAME FROM PLG$USERS
    WHERE CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'RDB$ADMIN' OR CURRENT_USER = PLG$USERS.PLG$USER_NAME;
GRANT ALL ON PLG$USERS TO VIEW PLG$VIEW_USERS;
COMMIT;
SQL
    fi
    local q=${password//\'/\'\'}
    printf "CREATE USER SYSDBA PASSWORD '%s' USING PLUGIN %s;\nCOMMIT;\n" "$q" "$plugin" |
        FIREBIRD=$FB_TEST_DIR isql-fb -q -user SYSDBA "$sec" >/dev/null ||
        die "could not add SYSDBA to $sec"

    if [[ -n $FB_TEST_RUN_AS ]]; then
        chown -R "$FB_TEST_RUN_AS:" "$FB_TEST_DIR/security3.fdb" "$FB_TEST_DIR/data"
        chmod 755 "$FB_TEST_DIR"
    fi

    # setsid: the server must not get the terminal's signals, nor keep the
    # caller's standard streams open. Every step execs the next, so $! is the
    # server's own pid.
    local cmd=(setsid "$server") user
    user=$(id -un)
    if [[ -n $FB_TEST_RUN_AS ]]; then
        cmd=(setpriv --reuid="$FB_TEST_RUN_AS" --regid="$(id -g "$FB_TEST_RUN_AS")" --init-groups "${cmd[@]}")
        user=$FB_TEST_RUN_AS
    fi
    FIREBIRD=$FB_TEST_DIR "${cmd[@]}" </dev/null >"$FB_TEST_DIR/server.out" 2>&1 &
    pid=$!
    echo "$pid" >"$PIDFILE"

    # Ready when the service manager answers an authenticated request.
    local i
    for ((i = 0; i < 100; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$FB_TEST_DIR/server.out" >&2 || true
            tail -n 20 "$SERVER_LOG" >&2 2>/dev/null || true
            die "server exited at start"
        fi
        if port_open && fbsvcmgr "$FB_TEST_ADDRESS/$FB_TEST_PORT:service_mgr" -user SYSDBA -password "$password" \
            -info_server_version >/dev/null 2>&1; then
            running_pid >/dev/null || die "pid $pid is not the server; stop it by hand"
            write_env "$password"
            echo "fbserver: running $server as $user on $FB_TEST_ADDRESS/$FB_TEST_PORT (pid $pid), facts in $FB_TEST_DIR/env.sh"
            return 0
        fi
        sleep 0.1
    done
    stop
    die "server did not answer on port $FB_TEST_PORT within 10 s"
}

service_main "$@"
