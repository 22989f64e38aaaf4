#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The real program on a real X display of its own: the file dialog is
# answered with a synthetic image, a name is typed with real key events on
# item 0 and on the last item of the list, the tables are saved through the
# menu, and the file's bytes are compared with what the edits must give.
# A last run starts as a file manager would, through the desktop entry's
# Exec line with a file, and edits with the keys alone.
#
#   e2e_xvfb_test.sh PROGRAM MAKE_IMAGE [SCREENSHOT.png]
set -euo pipefail
program=$1
make_image=$2
screenshot=${3:-}

for tool in Xvfb openbox xdotool xprop cmp dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (tools/install-deps.sh installs it)"; exit 77; }
done
# A session bus of its own, as a desktop session has. Without one, Qt asks
# D-Bus for it, and where dbus-x11 is installed libdbus autolaunches a bus
# that notes its address below the home (~/.dbus/session-bus/): the files
# checked below would then depend on what else the machine has installed.
if [ -z "${RQ_E2E_OWN_BUS:-}" ]; then
    RQ_E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

# A display of our own, and a window manager so that windows get the focus.
source "$(dirname "$0")/xvfb_session.sh"
# A home of its own, to see every file the program writes there.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state"
mkdir "$HOME"
# Prints every file below the home with its checksum.
home_files() { (cd "$HOME" && find . -type f -exec md5sum {} + | sort -k 2); }

image="$work/image.smc"
"$make_image" "$image" 42
cp "$image" "$work/expected.smc"

# Prints the id of the first visible window whose title matches, waiting up
# to 20 s. A search fails outright when a window vanishes while it is being
# looked at (Qt makes and drops helper windows at start), so it is repeated.
wait_window() {  # TITLE [TENTHS_OF_A_SECOND]
    local id
    for _ in $(seq "${2:-200}"); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window titled \"$1\" appeared; visible windows:" >&2
    xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
    for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
    return 1
}

# Starts the program, answers its file dialog with the image, and waits for
# the main window: sets app and main. Should a key of the path get lost, the
# editor says it cannot open what was typed and asks again, so retype it.
start_editor() {
    "$program" >"$work/$1.log" 2>&1 &
    app=$!
    pids+=($app)
    local dialog error
    if ! wait_window "Choose an american Runequarry rom" 200 >/dev/null 2>&1; then
        # Seen once in many runs on a loaded machine: the first window of
        # a fresh display never mapped. One more start tells that apart
        # from a program that really shows no dialog.
        echo "no file dialog after 20 s; starting the program once more"
        kill "$app" 2>/dev/null || true
        "$program" >"$work/$1-again.log" 2>&1 &
        app=$!
        pids+=($app)
    fi
    for _ in 1 2 3; do
        dialog=$(wait_window "Choose an american Runequarry rom") || return 1
        xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
        sleep 0.3
        xdotool key ctrl+a
        xdotool type --delay 10 "$image"
        xdotool key Return
        if main=$(wait_window "^RQ Item Name Edit$" 80); then
            xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
            sleep 0.5
            return 0
        fi
        if error=$(wait_window "^Runequarry Item Name Editor$" 10); then
            xdotool windowactivate --sync "$error" >/dev/null 2>&1 || true
            xdotool key Return
        fi
    done
    echo "the main window did not come up"
    return 1
}

# Keys for a menu command on the main window, until the window it opens
# shows: a key sent while the focus is still on its way is lost.
# menu_command KEYS... -- TITLE; sets opened.
menu_command() {
    local keys=() title
    while [ "$1" != "--" ]; do keys+=("$1"); shift; done
    title=$2
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
        xdotool key --delay 100 "${keys[@]}"
        if opened=$(wait_window "$title" 50); then
            return 0
        fi
        xdotool key Escape
    done
    echo "\"$title\" did not open after ${keys[*]}"
    return 1
}

# Answers the confirmation that menu_command opened with Yes, waits for
# FILE to hold the bytes of EXPECTED (sets saved), then File > Exit, which
# must end the program.
confirm_save_then_exit() {  # FILE EXPECTED
    xdotool windowactivate --sync "$opened" >/dev/null 2>&1 || true
    xdotool key --delay 100 y
    saved=no
    for _ in $(seq 100); do
        if cmp -s "$1" "$2"; then saved=yes; break; fi
        sleep 0.1
    done
    xdotool key --delay 100 alt+f x
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then echo "the program did not end on Exit"; return 1; fi
}

start_editor program
if [ -n "$screenshot" ] && command -v import >/dev/null; then
    import -window "$main" -frame "$screenshot" 2>/dev/null || import -window root "$screenshot"
fi

# The canvas has the focus: "Hero" over item 0's first four cells.
xdotool type --delay 30 "Hero"
# Tab to the list, End to its last entry (item 357, so the list holds all
# 358), and Tab back to the canvas (the slider, disabled for that item,
# takes no focus), and "Zed" there.
xdotool key --delay 50 Tab End Tab
xdotool type --delay 30 "Zed"
sleep 0.2

printf '\xA7\xBE\xCB\xC8' | dd of="$work/expected.smc" bs=1 seek=$((0xC0D69)) conv=notrunc status=none
printf '\xB9\xBE\xBD' | dd of="$work/expected.smc" bs=1 seek=$((0xC0D69 + 357 * 11)) conv=notrunc status=none
# File > Save, answered Yes; File > Exit ends the program.
menu_command alt+f s -- "Confirmación"
confirm_save_then_exit "$image" "$work/expected.smc"
status=0
wait "$app" || status=$?

if [ "$saved" != yes ]; then
    echo "the saved image differs from the expected edits:"
    cmp -l "$image" "$work/expected.smc" | head -n 20 || true
    cat "$work/program.log"
    exit 1
fi
[ "$status" -eq 0 ] || { echo "Exit ended with status $status"; exit 1; }
echo "typed names saved, file identical to the expected bytes"

# Closing the main window while the About box is open leaves the box, and
# the program, running; closing the box then ends the program.
start_editor second-run
menu_command alt+h a -- "Runequarry Item Name Editor$"
about=$opened
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --delay 100 alt+F4
for _ in $(seq 30); do xdotool search --onlyvisible --name "^RQ Item Name Edit$" >/dev/null 2>&1 || break; sleep 0.1; done
if xdotool search --onlyvisible --name "^RQ Item Name Edit$" >/dev/null 2>&1; then
    echo "the main window did not close"
    exit 1
fi
sleep 0.3
kill -0 "$app" 2>/dev/null || { echo "the program ended while the About box was open"; exit 1; }
xdotool windowactivate --sync "$about" >/dev/null 2>&1 || true
xdotool key --delay 100 Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "the program did not end when its last window closed"; exit 1; fi
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || { echo "closing the last window ended with status $status"; exit 1; }
echo "About box outlived the main window; closing it ended the program"

# The desktop entry's Exec line with a file (its name has a blank, as
# %f must keep it one argument): the image shows without a dialog. Typed
# "Hero", Ctrl+Z takes the "o" back, "ic" follows, Ctrl+S and Yes save.
# Qt's file dialog keeps its history, last folder and view in the one file
# every Qt program shares; nothing else is written below the home.
written=$(home_files | awk '{ print $2 }')
if [ "$written" != ./.config/QtProject.conf ] || ! grep -q '^\[FileDialog\]' "$HOME/.config/QtProject.conf"; then
    echo "below the home, the file dialog should have written ./.config/QtProject.conf alone, not:"
    home_files
    exit 1
fi
echo "below the home: Qt's file dialog wrote .config/QtProject.conf, nothing else"
home_before=$(home_files)

desktop_entry=$(ls "$(dirname "$0")"/../../packaging/*.desktop | head -n1)
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$desktop_entry")"
given="$work/given image.smc"
"$make_image" "$given" 7
cp "$given" "$work/given-expected.smc"
command=()
for word in "${exec_line[@]}"; do
    if [ "$word" = "%f" ]; then command+=("$given"); else command+=("$word"); fi
done
PATH="$(dirname "$program"):$PATH" "${command[@]}" >"$work/from-entry.log" 2>&1 &
app=$!
pids+=($app)
main=$(wait_window "^RQ Item Name Edit$") || { echo "the image given to the Exec line did not show"; exit 1; }
if xdotool search --onlyvisible --name "Choose an american Runequarry rom" >/dev/null 2>&1; then
    echo "a file dialog showed although the Exec line gave a file"
    exit 1
fi
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
sleep 0.5
xdotool type --delay 30 "Hero"
xdotool key --delay 100 ctrl+z
xdotool type --delay 30 "ic"
sleep 0.2
printf '\xA7\xBE\xCB\xC2\xBC' | dd of="$work/given-expected.smc" bs=1 seek=$((0xC0D69)) conv=notrunc status=none
menu_command ctrl+s -- "Confirmación"
confirm_save_then_exit "$given" "$work/given-expected.smc"
if [ "$saved" != yes ]; then
    echo "the image given on the command line differs from the expected edits:"
    cmp -l "$given" "$work/given-expected.smc" | head -n 20 || true
    cat "$work/from-entry.log"
    exit 1
fi
echo "started from the desktop entry with a file: typed, undone, typed, saved with the keys; file identical"
if [ "$(home_files)" != "$home_before" ]; then
    echo "with a FILE and no dialog the program still wrote below the home:"
    home_files
    exit 1
fi
echo "with a FILE and no dialog, nothing was written below the home"
