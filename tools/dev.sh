#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# One entry point for a fresh Debian machine:
#   tools/dev.sh run    installs what is missing, builds, starts the editor
#   tools/dev.sh test   installs what is missing, builds, runs every test
#   tools/dev.sh asan   the tests again, built with AddressSanitizer + UBSan
#   tools/dev.sh bench  the benchmarks, with their baselines
#   tools/dev.sh windows  the core and rq-items.exe cross-built for Windows,
#                       their tests under Wine, and the ZIP
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

build() {
    local preset=$1
    shift
    bash tools/install-deps.sh
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
}

case "${1:-}" in
run)
    build default
    exec ./build/default/app/rq-item-name-edit
    ;;
test)
    build default
    ctest --preset default -j "$jobs"
    ;;
asan)
    build asan
    ctest --preset asan -j "$jobs"
    ;;
bench)
    build default
    cmake --build --preset default -j "$jobs" --target rq_benchmarks
    for b in ./build/default/bench/bench_*; do
        [ -x "$b" ] && "$b"
    done
    # After `tools/dev.sh windows`: the Windows build under Wine beside Linux.
    if [ -f build/windows/cli/rq-items.exe ]; then bash bench/wine_dump.sh; fi
    ;;
windows)
    # libgettextpo for MinGW, from Debian's gettext source: built once into
    # the cache outside the clone, at once from there after that.
    bash tools/install-deps.sh
    gettextpo=$(bash tools/cross-deps.sh gettextpo mingw)
    build windows -DRQ_CROSS_PREFIX="$gettextpo"
    # No Wine process of the build's prefix outlives the run, even one cut short.
    trap 'WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null || true' EXIT
    ctest --preset windows -j "$jobs"
    (cd build/windows && cpack >/dev/null && ls -l ./*-win64.zip)
    ;;
*)
    echo "usage: $0 run|test|asan|bench|windows" >&2
    exit 2
    ;;
esac
