#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, test and run Meltana.
# Safe to run again: when everything is already installed it returns at once.
set -euo pipefail

PACKAGES=(
    # toolchain
    build-essential cmake ninja-build pkg-config ccache
    # Qt 6 (Widgets, PrintSupport, Test, Concurrent come with qt6-base-dev)
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libqt6svg6 qt6-translations-l10n
    # Firebird 3: client library and headers, the embedded engine, the server
    # for shops with several tills, and the isql/gbak tools
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server
    firebird3.0-utils
    # online name lookup against a MySQL-speaking database, and a local
    # MariaDB server for its tests
    libmariadb-dev mariadb-server
    # libraries used by the program
    libsodium-dev libsimpleini-dev libicu-dev
    libquazip1-qt6-dev libxlsxwriter-dev libkainjow-mustache-dev libzint-dev
    libboost-dev libbenchmark-dev
    # test helpers: scale pseudo-terminals, a real X display, fonts, printing
    # to PDF through CUPS, PDF and image inspection
    socat xvfb xauth fonts-dejavu-core cups printer-driver-cups-pdf
    poppler-utils imagemagick zbar-tools
    # fuzzing the workbook readers (libFuzzer and the sanitizers' runtimes)
    clang libclang-rt-14-dev
    # workbook tests: written files read back by other readers, fixtures
    # made by other writers (tests/sheet/fixtures/make_fixtures.sh)
    python3-openpyxl python3-xlrd python3-xlwt libreoffice-calc-nogui python3-uno
)

# One dpkg-query for all: it names the installed ones; the rest are missing.
installed=" $(dpkg-query -W -f='${Package}=${db:Status-Status} ' "${PACKAGES[@]}" 2>/dev/null || true) "
missing=()
for p in "${PACKAGES[@]}"; do
    [[ "$installed" == *" $p=installed "* ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    echo "install-deps: all ${#PACKAGES[@]} packages already installed"
    exit 0
fi
echo "install-deps: installing ${missing[*]}"

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    SUDO=(sudo)
fi

# Packages with a service (firebird3.0-server, mariadb-server, cups) try to
# start it during install. On a build machine or CI there may be no service
# manager, and the tests start their own servers anyway, so forbid starting
# services while installing. An existing policy is left as it is.
POLICY=/usr/sbin/policy-rc.d
policy_added=0
cleanup() {
    if [[ $policy_added -eq 1 ]]; then
        "${SUDO[@]}" rm -f "$POLICY"
    fi
}
trap cleanup EXIT
if [[ ! -e $POLICY ]]; then
    printf '#!/bin/sh\n# added by Meltana install-deps.sh for the time of the install\nexit 101\n' |
        "${SUDO[@]}" tee "$POLICY" >/dev/null
    "${SUDO[@]}" chmod 755 "$POLICY"
    policy_added=1
fi

APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive DEBCONF_NONINTERACTIVE_SEEN=true apt-get)
"${APT[@]}" update -q
# No debconf questions: the Firebird package picks a random SYSDBA password
# for the system server (kept in /etc/firebird/3.0/SYSDBA.password); the
# test server has its own security database and password.
"${APT[@]}" install -y -q --no-install-recommends \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
    "${missing[@]}" </dev/null

echo "install-deps: done"
