#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, its contents and
# declared dependencies checked, then (as root) installed with dpkg, the
# installed program started briefly on a fresh user folder, and removed
# again. Without root the installation part is skipped (exit 77).
#
#   tests/backup/paket_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/meltana-paket.XXXXXX)
installed=""
cleanup() {
    if [[ -n $installed ]]; then
        dpkg -r meltana >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --build "$build" --target meltana meltana-db meltana_man >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; fail "build"; }
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/meltana_*.deb 2>/dev/null | head -n1)
[[ -f $deb ]] || fail "no package written"
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# What the package holds.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/meltana /usr/bin/meltana-db /usr/share/meltana/Raporlar/SatFis.html \
    /usr/share/meltana/beep.wav /usr/share/applications/meltana.desktop \
    /usr/share/icons/hicolor/scalable/apps/meltana.svg /usr/share/man/man1/meltana.1.gz \
    /usr/share/man/man1/meltana-db.1.gz; do
    grep -qx "$f" "$work/files" || { cat "$work/files"; fail "$f missing from the package"; }
done
# Nothing of a build tree or of the tests.
if grep -E '/(tst_|bench_)|CMakeFiles|\.o$' "$work/files"; then fail "build leftovers in the package"; fi

# What it depends on: the libraries it links and the parts it loads itself.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in firebird3.0-server-core libfbclient2 libqt6widgets6 libqt6printsupport6 libqt6serialport6 \
    libqt6multimedia6 qt6-qpa-plugins libsodium23 libquazip1-qt6 libxlsxwriter4 libmariadb3 libzint; do
    grep -q "$d" <<<"$depends" || fail "dependency $d not declared"
done
dpkg-deb -x "$deb" "$work/root"
grep -q '^Name=Meltana Barkodlu Satış$' "$work/root/usr/share/applications/meltana.desktop" ||
    fail "desktop entry name"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/root/usr/share/applications/meltana.desktop"
fi
zcat "$work/root/usr/share/man/man1/meltana-db.1.gz" | grep -q 'meltana-db create' || fail "man page"

if [[ $(id -u) != 0 ]]; then
    echo "SKIP: installing needs root"
    exit 77
fi
if dpkg-query -W -f='${Status}' meltana 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a meltana package is installed on this machine; it is left alone"
    exit 77
fi

# dpkg waits for nobody: another apt run holding the lock is waited out.
for ((i = 0; i < 60; i++)); do
    if dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
        installed=1
        break
    fi
    if grep -qi 'lock' "$work/dpkg.log"; then
        sleep 2
        continue
    fi
    cat "$work/dpkg.log"
    installed=1 # half-configured: removed on exit
    fail "dpkg -i"
done
[[ -n $installed ]] || fail "dpkg lock not free within 2 minutes"

dpkg -L meltana >"$work/listed"
for f in /usr/bin/meltana /usr/bin/meltana-db /usr/share/meltana/Raporlar /usr/share/applications/meltana.desktop \
    /usr/share/man/man1/meltana.1.gz; do
    grep -qx "$f" "$work/listed" || fail "dpkg -L lacks $f"
done
[[ -x /usr/bin/meltana ]] || fail "/usr/bin/meltana not executable"

# A user of the installed program: its folder is ~/.local/share/meltana.
export HOME=$work/home
unset XDG_DATA_HOME MELTANA_HOME
mkdir -p "$HOME"
echo 'Paket.1234' | /usr/bin/meltana-db create --admin "YÖNETİCİ" >"$work/db.log" 2>&1 ||
    { cat "$work/db.log"; fail "meltana-db create"; }
data=$HOME/.local/share/meltana
[[ -f $data/Dovrak/MELTANADB.FDB ]] || fail "database not in $data/Dovrak"

# Started, it shows its login window and waits: still running after a few
# seconds, with the shipped templates and sound copied into its folder.
rc=0
QT_QPA_PLATFORM=${MELTANA_PAKET_QPA:-offscreen} timeout 6 /usr/bin/meltana >"$work/run.log" 2>&1 || rc=$?
[[ $rc == 124 ]] || { cat "$work/run.log"; fail "meltana ended by itself (exit $rc)"; }
[[ -f $data/Raporlar/SatFis.html ]] || fail "templates not copied into $data/Raporlar"
[[ -f $data/beep.wav ]] || fail "beep.wav not copied into $data"

dpkg -r meltana >"$work/dpkg-r.log" 2>&1 || { cat "$work/dpkg-r.log"; fail "dpkg -r"; }
installed=""
[[ ! -e /usr/bin/meltana ]] || fail "/usr/bin/meltana left after removal"
[[ -f $data/Dovrak/MELTANADB.FDB ]] || fail "the user's database went with the package"
echo "OK"
