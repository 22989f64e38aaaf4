# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Sourced by the tests that run the real program on a display: a work
# folder ($work, removed at the end with every process in $pids), a display
# of our own with a window manager, so that windows get the focus, and the
# environment the program runs in. Needs Xvfb, openbox and xprop.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
# -noreset: an X server resets whenever its last client leaves and refuses
# connections while it does, so an xprop below that ends before openbox
# has connected would leave openbox unable to open the display.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# Windows mapped while the window manager is still taking over the display
# can end up unmanaged and never shown: wait until it has announced itself.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "openbox did not take over the display"; cat "$work/openbox.log"; exit 1; }

export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=en
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
