#!/usr/bin/env bash
# Installs what is missing, builds Meltana in build/ and starts it:
#
#   scripts/run.sh [program arguments]
#
# At its first start the program creates its folders and database beside the
# executable (build/), or under MELTANA_HOME when that is set.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD_DIR=${MELTANA_BUILD_DIR:-build}

scripts/install-deps.sh

cmake -S . -B "$BUILD_DIR" -G Ninja -DMELTANA_WERROR=ON
cmake --build "$BUILD_DIR" --target meltana meltana-db

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "run: no display (DISPLAY/WAYLAND_DISPLAY unset); the window needs one, e.g. xvfb-run scripts/run.sh" >&2
fi
exec "$BUILD_DIR/meltana" "$@"
