# shellcheck shell=bash
# What the test servers' scripts (fbserver.sh, mariadb.sh, cups.sh) share:
# messages, finding their own running process, stopping it, the status line
# and the start|stop|status dispatch.
#
# The sourcing script sets SERVICE (its name in messages), PIDFILE,
# SERVICE_EXE (the server program's file name: a reused pid of another
# program never counts), STOP_SECONDS, optionally STOP_REMOVES (further files
# to remove at stop), and defines start and where (the text after "on" in the
# status line).

die() {
    echo "$SERVICE: $*" >&2
    exit 1
}

running_pid() {
    [[ -f $PIDFILE ]] || return 1
    local pid
    pid=$(<"$PIDFILE")
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 1
    [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */"$SERVICE_EXE" ]] || return 1
    echo "$pid"
}

stop() {
    local pid i
    if ! pid=$(running_pid); then
        rm -f "$PIDFILE"
        echo "$SERVICE: not running"
        return 0
    fi
    kill -TERM "$pid"
    for ((i = 0; i < STOP_SECONDS * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$SERVICE: pid $pid did not stop within $STOP_SECONDS s, killing it" >&2
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$PIDFILE" "${STOP_REMOVES[@]}"
    echo "$SERVICE: stopped"
}

status() {
    local pid
    if pid=$(running_pid); then
        echo "$SERVICE: running (pid $pid) on $(where)"
        return 0
    fi
    echo "$SERVICE: not running"
    return 3
}

service_main() {
    case ${1:-} in
    start) start ;;
    stop) stop ;;
    status) status ;;
    *)
        echo "usage: $0 start|stop|status" >&2
        exit 2
        ;;
    esac
}
