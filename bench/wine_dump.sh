#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# rq-items.exe dump under Wine beside rq-items dump on Linux, on the same
# synthetic image in the same run: the median wall time of 21 runs each,
# with the Wine server already up (as in the tests) and, once, cold (the
# server started by the run itself). A record, not a target: Wine's own
# start-up is most of the figure. Needs build/default and build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=build/default/cli/rq-items
windows=build/windows/cli/rq-items.exe
make_image=build/default/tests/rq_make_image
for f in "$linux" "$windows" "$make_image"; do
    [ -x "$f" ] || [ -f "$f" ] || { echo "wine_dump.sh: $f is not built" >&2; exit 1; }
done
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
work=$(mktemp -d)
trap 'bash tests/windows/wine_session.sh stop >/dev/null; rm -rf "$work"' EXIT
"$make_image" "$work/image.smc" >/dev/null

# Milliseconds of one run of the command, its output thrown away.
millis() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
runs() { for _ in $(seq 21); do millis "$@"; done | median; }

bash tests/windows/wine_session.sh start >/dev/null
bash tests/windows/wine_session.sh stop >/dev/null
cold=$(millis wine "$windows" dump "$work/image.smc")
bash tests/windows/wine_session.sh start >/dev/null
cmp <("$linux" dump "$work/image.smc") <(wine "$windows" dump "$work/image.smc") ||
    { echo "wine_dump.sh: the two dumps differ" >&2; exit 1; }
echo "rq-items dump, 4 MiB image, median of 21 runs:"
echo "  Linux rq-items               $(runs "$linux" dump "$work/image.smc") ms   (baseline)"
echo "  Wine  rq-items.exe, warm     $(runs wine "$windows" dump "$work/image.smc") ms"
echo "  Wine  rq-items.exe, cold     $cold ms   (one run, server not yet up)"
