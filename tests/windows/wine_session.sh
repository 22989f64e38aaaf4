#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# wine_session.sh start|stop, with WINEPREFIX set: start makes the prefix on
# the first run (Wine's slow first start, once) and keeps one Wine server up
# for all the tests; stop ends it and every Wine process of the prefix and
# waits until they are gone.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
export WINEPREFIX

case "${1:-}" in
start)
    # Wine's servers outlive this script; they must not hold on to the
    # output ctest reads, or ctest would wait for them.
    mkdir -p "$WINEPREFIX"
    # A server already up for this prefix (an earlier run cut short) serves as it is.
    wineserver --persistent </dev/null >/dev/null 2>&1 || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 || {
            cat "$WINEPREFIX.log" >&2
            echo "wine_session.sh: Wine could not make its prefix in $WINEPREFIX" >&2
            exit 1
        }
    fi
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || {
        echo "wine_session.sh: Wine does not start programs in $WINEPREFIX" >&2
        exit 1
    }
    echo "Wine is up in $WINEPREFIX"
    ;;
stop)
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    echo "Wine is stopped in $WINEPREFIX"
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
