#!/usr/bin/env bash
# Starts and stops a MariaDB server on loopback for the tests of the online
# product-name lookup, which speaks to a MySQL-compatible database.
#
#   scripts/mariadb.sh start|stop|status
#
# Everything lives under $MARIADB_TEST_DIR (default /tmp/meltana-mariadb) and
# is made anew at each start; the system's /etc/mysql settings are not read.
#   data/            the data folder (mariadb-install-db)
#   mysqld.sock      the server's socket; the administrator account is the
#                    calling system user, reached through this socket only
#   server.log       the server's error log
#   env.sh           connection facts for the tests, to be sourced
#
# Settings from the environment: MARIADB_TEST_DIR, MARIADB_TEST_PORT (3307),
# MARIADB_TEST_PASSWORD (generated when unset).
# The test account "meltana" has every right on the database "meltana_test"
# and nothing else, from 127.0.0.1 and localhost, with a password.
set -euo pipefail

MARIADB_TEST_DIR=${MARIADB_TEST_DIR:-/tmp/meltana-mariadb}
MARIADB_TEST_PORT=${MARIADB_TEST_PORT:-3307}
DATADIR=$MARIADB_TEST_DIR/data
SOCKET=$MARIADB_TEST_DIR/mysqld.sock
PIDFILE=$MARIADB_TEST_DIR/server.pid

SERVICE=mariadb
SERVICE_EXE=mariadbd
STOP_SECONDS=30
STOP_REMOVES=()
# shellcheck source=scripts/service-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/service-lib.sh"

where() { echo "127.0.0.1:$MARIADB_TEST_PORT, facts in $MARIADB_TEST_DIR/env.sh"; }
LOG=$MARIADB_TEST_DIR/server.log
TEST_DB=meltana_test
TEST_USER=meltana
ADMIN=$(id -un)

admin_sql() {
    mariadb --no-defaults --protocol=socket -S "$SOCKET" -u "$ADMIN"
}

port_open() {
    (exec 3<>"/dev/tcp/127.0.0.1/$MARIADB_TEST_PORT") 2>/dev/null
}

start() {
    local pid
    if pid=$(running_pid); then
        echo "mariadb: already running (pid $pid, port $MARIADB_TEST_PORT)"
        return 0
    fi
    command -v mariadbd >/dev/null || [[ -x /usr/sbin/mariadbd ]] ||
        die "no mariadbd (install mariadb-server: scripts/install-deps.sh)"
    local server
    server=$(command -v mariadbd || echo /usr/sbin/mariadbd)
    if port_open; then
        die "port $MARIADB_TEST_PORT on 127.0.0.1 is taken by another program; set MARIADB_TEST_PORT"
    fi

    mkdir -p "$MARIADB_TEST_DIR"
    rm -rf "$DATADIR" "$SOCKET" "$PIDFILE" "$LOG" "$MARIADB_TEST_DIR/env.sh"

    local password=${MARIADB_TEST_PASSWORD:-}
    if [[ -z $password ]]; then
        password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    fi

    # --force: go on when the machine's host name does not resolve (a bare
    # container has no /etc/hosts); the accounts here use no host names.
    mariadb-install-db --no-defaults --user="$ADMIN" --datadir="$DATADIR" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$ADMIN" \
        --skip-test-db --force >"$MARIADB_TEST_DIR/install.log" 2>&1 ||
        {
            cat "$MARIADB_TEST_DIR/install.log" >&2
            die "mariadb-install-db failed"
        }

    "$server" --no-defaults --user="$ADMIN" --datadir="$DATADIR" \
        --socket="$SOCKET" --port="$MARIADB_TEST_PORT" --bind-address=127.0.0.1 \
        --pid-file="$PIDFILE.server" --log-error="$LOG" \
        --skip-name-resolve --character-set-server=utf8mb4 --collation-server=utf8mb4_turkish_ci \
        </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "$pid" >"$PIDFILE"

    local i
    for ((i = 0; i < 300; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            tail -n 30 "$LOG" >&2 || true
            die "server exited at start"
        fi
        if mariadb-admin --no-defaults --protocol=socket -S "$SOCKET" -u "$ADMIN" ping >/dev/null 2>&1; then
            break
        fi
        sleep 0.1
    done
    ((i < 300)) || {
        stop
        die "server did not answer within 30 s"
    }

    # The password is a value in SQL text here; quote it as a string literal.
    local q=${password//\\/\\\\}
    q=${q//\'/\\\'}
    admin_sql <<EOF
CREATE DATABASE $TEST_DB CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci;
CREATE USER '$TEST_USER'@'127.0.0.1' IDENTIFIED BY '$q';
CREATE USER '$TEST_USER'@'localhost' IDENTIFIED BY '$q';
GRANT ALL PRIVILEGES ON $TEST_DB.* TO '$TEST_USER'@'127.0.0.1';
GRANT ALL PRIVILEGES ON $TEST_DB.* TO '$TEST_USER'@'localhost';
EOF

    # Check the test account the way the tests will use it: TCP, password.
    MYSQL_PWD=$password mariadb --no-defaults --protocol=tcp -h 127.0.0.1 -P "$MARIADB_TEST_PORT" \
        -u "$TEST_USER" "$TEST_DB" -e 'SELECT 1' >/dev/null ||
        die "test account cannot log in over TCP"

    (
        umask 077
        {
            echo "# Connection facts of the loopback MariaDB test server."
            echo "export MELTANA_TEST_MYSQL_HOST=127.0.0.1"
            echo "export MELTANA_TEST_MYSQL_PORT=$MARIADB_TEST_PORT"
            echo "export MELTANA_TEST_MYSQL_USER=$TEST_USER"
            printf 'export MELTANA_TEST_MYSQL_PASSWORD=%q\n' "$password"
            echo "export MELTANA_TEST_MYSQL_DB=$TEST_DB"
        } >"$MARIADB_TEST_DIR/env.sh"
    )
    echo "mariadb: running $server on 127.0.0.1:$MARIADB_TEST_PORT (pid $pid), facts in $MARIADB_TEST_DIR/env.sh"
}

service_main "$@"
