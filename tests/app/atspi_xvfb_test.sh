#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The editor read through AT-SPI, the bus a screen reader uses: the real
# program on a display and a session bus of its own, read by atspi_name.py
# with pyatspi, with the interface in English and in Spanish. Exit status 77: skipped, with the reason.
#
#   atspi_xvfb_test.sh PROGRAM MAKE_IMAGE
set -euo pipefail
program=$1
make_image=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb openbox xdotool xprop dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# Debian's Python, where python3-pyatspi is, whatever python3 comes first.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || true)
[ -n "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "SKIP: pyatspi is not installed (python3-pyatspi)"; exit 77; }
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    { echo "SKIP: the AT-SPI bus is not installed (at-spi2-core)"; exit 77; }

source "$here/xvfb_session.sh"
# Qt's AT-SPI bridge on from the start, as when a screen reader runs.
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$make_image" "$work/image.smc" 42
# A session bus of our own for each language; it starts the AT-SPI bus and
# registry itself.
for language in en es; do
    echo "--- the interface in $language"
    dbus-run-session -- "$python" "$here/atspi_name.py" "$program" "$work/image.smc" "$language" \
        2>"$work/bus.log" ||
        {
            status=$?
            echo "--- bus and program output"; cat "$work/bus.log"
            echo "--- window manager output"; cat "$work/openbox.log"
            exit "$status"
        }
done
