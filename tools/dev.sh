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
#   tools/dev.sh web [--no-serve]  the page in build/web/site/, then served
#                       on http://127.0.0.1:8080/ (RQ_WEB_PORT) until interrupted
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
    # After `tools/dev.sh web`: the page in the browsers beside its baselines.
    if [ -f build/web/site/po.js ]; then
        python3 web/bench/page_bench.py build/web/site build/default/cli/rq-items \
            build/default/tests/rq_make_image build/default/bench/web_bps_baseline
    fi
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
web)
    bash tools/install-deps.sh
    # zlib and libgettextpo for WebAssembly, built once from Debian's sources.
    zlib=$(bash tools/cross-deps.sh zlib wasm)
    gettextpo=$(bash tools/cross-deps.sh gettextpo wasm)
    cmake --preset web -DCMAKE_FIND_ROOT_PATH="$zlib;$gettextpo" >/dev/null
    cmake --build --preset web -j "$jobs"
    site=build/web/site
    if [ "${2:-}" = "--no-serve" ]; then
        echo "The page is in $site/."
        exit 0
    fi
    port=${RQ_WEB_PORT:-8080}
    echo "Serving $site/ on http://127.0.0.1:$port/ (Ctrl+C ends it)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
    ;;
*)
    echo "usage: $0 run|test|asan|bench|windows|web [--no-serve]" >&2
    exit 2
    ;;
esac
