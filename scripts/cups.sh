#!/usr/bin/env bash
# Starts and stops a private CUPS server with three cups-pdf queues for the
# tests of receipt printing on named printers and on a department's printers.
#
#   scripts/cups.sh start|stop|status
#
# Everything lives under $CUPS_TEST_DIR (default /tmp/meltana-cups) and is
# made anew at each start; the machine's own CUPS set-up is neither read nor
# changed. cupsd runs in a mount namespace of its own in which /etc/cups is
# this folder's etc/: the cups-pdf backend reads its settings from
# /etc/cups/cups-pdf-<queue>.conf and nowhere else.
#   etc/             cupsd.conf, cups-files.conf, the queues' settings
#   cups.sock        the server's only way in (no TCP port)
#   out/<queue>/     the PDF files each queue prints
#   log/             the server's and cups-pdf's logs
#   env.sh           CUPS_SERVER and the queue facts for the tests, to be sourced
#
# Needs root (cupsd starts the cups-pdf backend as root) and a system that
# lets root make a mount namespace (unshare -m).
set -euo pipefail

CUPS_TEST_DIR=${CUPS_TEST_DIR:-/tmp/meltana-cups}
QUEUES=(MeltanaPDF1 MeltanaPDF2 MeltanaPDF3)
# Raw queues for thermal receipt printers: MeltanaRaw hands each job
# unchanged to a socket printer on 127.0.0.1:$RAW_PORT (a test's socat
# listener); MeltanaRawRed refuses every job, as a full or stopped queue.
RAW_QUEUE=MeltanaRaw
RAW_PORT=19157
RED_QUEUE=MeltanaRawRed
SOCKET=$CUPS_TEST_DIR/cups.sock
PIDFILE=$CUPS_TEST_DIR/cupsd.pid

SERVICE=cups
SERVICE_EXE=cupsd
STOP_SECONDS=30
STOP_REMOVES=("$CUPS_TEST_DIR/env.sh")
# shellcheck source=scripts/service-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/service-lib.sh"

where() { echo "$SOCKET, facts in $CUPS_TEST_DIR/env.sh"; }
LOGDIR=$CUPS_TEST_DIR/log
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

start() {
    local pid
    if pid=$(running_pid); then
        echo "cups: already running (pid $pid), facts in $CUPS_TEST_DIR/env.sh"
        return 0
    fi
    [[ $(id -u) == 0 ]] || die "must run as root (cupsd starts the cups-pdf backend as root)"
    [[ -x /usr/sbin/cupsd ]] || die "no cupsd (install cups-daemon: scripts/install-deps.sh)"
    [[ -x /usr/lib/cups/backend/cups-pdf && -f $PPD ]] ||
        die "no cups-pdf (install printer-driver-cups-pdf: scripts/install-deps.sh)"
    command -v lpadmin >/dev/null || die "no lpadmin (install cups-client)"
    command -v gs >/dev/null || die "no ghostscript, which cups-pdf needs"
    unshare -m --propagation private true 2>/dev/null || die "cannot make a mount namespace (unshare -m)"

    rm -rf "$CUPS_TEST_DIR"
    mkdir -p "$CUPS_TEST_DIR"/{etc/ppd,spool,tmp,cache,state,pdfspool} "$LOGDIR"
    chmod 755 "$CUPS_TEST_DIR"
    chgrp lp "$CUPS_TEST_DIR"/{spool,tmp,cache} 2>/dev/null || true
    chmod 0710 "$CUPS_TEST_DIR/spool"
    chmod 1770 "$CUPS_TEST_DIR/tmp" "$CUPS_TEST_DIR/cache"

    cat >"$CUPS_TEST_DIR/etc/cups-files.conf" <<CONF
ServerRoot $CUPS_TEST_DIR/etc
RequestRoot $CUPS_TEST_DIR/spool
TempDir $CUPS_TEST_DIR/tmp
CacheDir $CUPS_TEST_DIR/cache
StateDir $CUPS_TEST_DIR/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $LOGDIR/access_log
ErrorLog $LOGDIR/error_log
PageLog $LOGDIR/page_log
SystemGroup root
User lp
Group lp
CONF
    # Test queues only: no authentication, reached through the socket alone.
    cat >"$CUPS_TEST_DIR/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $SOCKET
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    local q
    for q in "${QUEUES[@]}"; do
        mkdir -p "$CUPS_TEST_DIR/out/$q"
        # Label 2: every file carries its job number, so copies never overwrite each other.
        cat >"$CUPS_TEST_DIR/etc/cups-pdf-$q.conf" <<CONF
Out $CUPS_TEST_DIR/out/$q
AnonDirName $CUPS_TEST_DIR/out/$q
Spool $CUPS_TEST_DIR/pdfspool
Log $LOGDIR
Grp root
Label 2
UserUMask 0022
CONF
    done

    # shellcheck disable=SC2016  # expanded by the inner shell
    unshare -m --propagation private sh -c \
        'mount --bind "$1/etc" /etc/cups && exec /usr/sbin/cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
        sh "$CUPS_TEST_DIR" </dev/null >>"$LOGDIR/cupsd.out" 2>&1 &
    pid=$!
    echo "$pid" >"$PIDFILE"

    local i
    for ((i = 0; i < 300; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            tail -n 30 "$LOGDIR/cupsd.out" "$LOGDIR/error_log" >&2 2>/dev/null || true
            die "cupsd exited at start"
        fi
        if [[ -S $SOCKET ]] && lpstat -h "$SOCKET" -r >/dev/null 2>&1; then
            break
        fi
        sleep 0.1
    done
    ((i < 300)) || {
        stop
        die "cupsd did not answer within 30 s"
    }

    for q in "${QUEUES[@]}"; do
        lpadmin -h "$SOCKET" -p "$q" -E -v "cups-pdf:/$q" -P "$PPD" -D "Meltana test PDF $q" 2>&1 |
            grep -v -i 'deprecated' >&2 || true
    done
    lpadmin -h "$SOCKET" -d "${QUEUES[0]}" >/dev/null
    # No model: a raw queue. A job whose printer is not listening is dropped,
    # so the queue stays enabled for the next test.
    lpadmin -h "$SOCKET" -p "$RAW_QUEUE" -E -v "socket://127.0.0.1:$RAW_PORT" \
        -o printer-error-policy=abort-job 2>&1 | grep -v -i 'deprecated' >&2 || true
    lpadmin -h "$SOCKET" -p "$RED_QUEUE" -E -v "socket://127.0.0.1:$((RAW_PORT + 1))" 2>&1 |
        grep -v -i 'deprecated' >&2 || true
    cupsreject -h "$SOCKET" -r "full" "$RED_QUEUE"
    for q in "${QUEUES[@]}"; do
        lpstat -h "$SOCKET" -p "$q" >/dev/null 2>&1 || {
            stop
            die "queue $q was not created"
        }
    done

    {
        echo "# Facts of the private CUPS test server with cups-pdf queues."
        echo "export CUPS_SERVER=$SOCKET"
        echo "export MELTANA_TEST_CUPS_OUT=$CUPS_TEST_DIR/out"
        echo "export MELTANA_TEST_CUPS_PRINTERS=\"${QUEUES[*]}\""
        echo "export MELTANA_TEST_CUPS_RAW=$RAW_QUEUE"
        echo "export MELTANA_TEST_CUPS_RAW_PORT=$RAW_PORT"
        echo "export MELTANA_TEST_CUPS_RED=$RED_QUEUE"
    } >"$CUPS_TEST_DIR/env.sh"
    echo "cups: running cupsd (pid $pid) on $SOCKET with queues ${QUEUES[*]}, facts in $CUPS_TEST_DIR/env.sh"
}

service_main "$@"
