#!/usr/bin/env bash
# Builds Meltana with warnings as errors and runs its whole test suite:
#
#   scripts/test.sh [extra ctest arguments, e.g. -R Sale]
#
# Installs missing packages first, builds everything (program, tools, tests,
# benchmarks) in build/, starts the loopback Firebird and MariaDB servers that
# the several-tills and online-lookup tests use, and stops them again at exit.
# Benchmarks are built but not run. Set CTEST_PARALLEL_LEVEL to run tests in
# parallel, MELTANA_BUILD_DIR to build elsewhere than build/. The exit
# status is ctest's.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD_DIR=${MELTANA_BUILD_DIR:-build}

scripts/install-deps.sh

cmake -S . -B "$BUILD_DIR" -G Ninja -DMELTANA_WERROR=ON
cmake --build "$BUILD_DIR"

# Servers already running (a developer's own, kept between runs) are used
# and left running; the ones started here are stopped at exit.
started=()
# shellcheck disable=SC2317  # called by the trap
cleanup() {
    local s
    for s in "${started[@]}"; do
        "scripts/$s.sh" stop || true
    done
}
trap cleanup EXIT

: "${FB_TEST_DIR:=/tmp/meltana-fbserver}" "${MARIADB_TEST_DIR:=/tmp/meltana-mariadb}"
export FB_TEST_DIR MARIADB_TEST_DIR
for s in fbserver mariadb; do
    if ! "scripts/$s.sh" status >/dev/null; then
        started+=("$s")
        "scripts/$s.sh" start
    fi
done
# shellcheck source=/dev/null
source "$FB_TEST_DIR/env.sh"
# shellcheck source=/dev/null
source "$MARIADB_TEST_DIR/env.sh"

# The named-printer tests use a private CUPS server with cups-pdf queues;
# without it they are skipped.
: "${CUPS_TEST_DIR:=/tmp/meltana-cups}"
export CUPS_TEST_DIR
if ! scripts/cups.sh status >/dev/null 2>&1; then
    if scripts/cups.sh start; then started+=(cups)
    else echo "test: no CUPS test server; the named-printer tests are skipped" >&2; fi
fi
# shellcheck source=/dev/null
[[ -f $CUPS_TEST_DIR/env.sh ]] && source "$CUPS_TEST_DIR/env.sh"

export QT_QPA_PLATFORM=offscreen

# A tree without tests yet is not a failure: ctest then exits 0.
ctest --test-dir "$BUILD_DIR" -N "$@" | tail -n 1
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=ignore "$@" || status=$?
exit "$status"
