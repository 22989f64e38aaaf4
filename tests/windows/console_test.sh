#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# rq-items.exe on a console, as a user sees it: Wine gives a program
# started on a terminal a console on that terminal, here one of tmux, whose
# screen is then read. A name with quotes beyond ASCII (codes 225 and 226)
# and a message naming such a file must show as they are; the console's own
# code page would turn the quotes' UTF-8 into "ΓÇ£" and "ΓÇ¥". (Output to a
# file, a pipe or NUL is checked byte for byte in windows.file_layer.)
# Started through cmd, the program shares the console as it does in a
# Command Prompt; started on its own, it is alone on it, as when Explorer
# starts it: then it says how to go on and waits for Enter before its
# window closes, and an image dropped on it (its one argument) is checked.
#   console_test.sh WINE RQ_ITEMS_EXE MAKE_IMAGE_EXE    with WINEPREFIX set
# Exit status 77: skipped.
set -uo pipefail
wine=$1
program=$2
make_image=$3
command -v tmux >/dev/null || { echo "SKIPPED: tmux is not installed (tools/install-deps.sh installs it)"; exit 77; }
[ -n "$wine" ] && command -v "$wine" >/dev/null || { echo "SKIPPED: Wine is not installed (tools/install-deps.sh installs it)"; exit 77; }

work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
"$wine" "$make_image" game.smc 5 >/dev/null 2>&1 || { echo "$make_image failed"; exit 1; }
printf '000\t0\t\xE2\x80\x9CHola\xE2\x80\x9D\n' >names.txt
"$wine" "$program" insert game.smc names.txt >/dev/null 2>&1 || { echo "the insert failed"; exit 1; }

# The program as cmd names it (Wine's Z: is the root of the file system).
dos_program=$(winepath -w "$program" 2>/dev/null) || { echo "winepath failed"; exit 1; }
cat >session.sh <<SCRIPT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
"$wine" "$program" dump game.smc | head -0 # nothing: the pipe is no console
"$wine" "$program" dump game.smc 2>&1 | head -n 1 >piped.txt
"$wine" cmd /c '$dos_program' dump game.smc
"$wine" cmd /c '$dos_program' check "\$(printf '\xE2\x80\x9Cmissing\xE2\x80\x9D.smc')"
echo "status \$?"
echo "from cmd: done"
"$wine" "$program" game.smc
echo "dropped: status \$?"
"$wine" "$program"
echo "double-clicked: status \$?"
echo finished
sleep 200
SCRIPT
tmux -S "$socket" -f /dev/null new-session -d -x 100 -y 400 "bash session.sh"
screen=""
# Waits up to two minutes (each Wine start is slow on a busy machine) for
# the screen to hold a line that starts with $1, $2 times.
wait_for() {
    for _ in $(seq 1200); do
        screen=$(tmux -S "$socket" capture-pane -p -S - -E -)
        [ "$(grep -c -- "^$1" <<<"$screen")" -ge "${2:-1}" ] && return 0
        sleep 0.1
    done
    return 1
}
# Started on its own the program waits: the prompt is there and the shell's
# next line is not, until Enter.
explorer_waits=()
for started in dropped double-clicked; do
    wait_for "Press Enter to close this window." $((${#explorer_waits[@]} + 1))
    sleep 1
    screen=$(tmux -S "$socket" capture-pane -p -S - -E -)
    grep -q "^$started: status" <<<"$screen" && explorer_waits+=("$started: did not wait") ||
        explorer_waits+=("$started: waited")
    tmux -S "$socket" send-keys Enter
done
wait_for finished
status=0
check() {
    if grep -qF -- "$2" <<<"$screen"; then
        echo "ok   $1: $(grep -F -m 1 -- "$2" <<<"$screen" | tr -s ' ')"
    else
        echo "FAIL $1: no \"$2\" on the console"
        status=1
    fi
}
check "the dump shows the name" "$(printf '\xE2\x80\x9CHola\xE2\x80\x9D')"
check "the message shows the file's name" "$(printf '"\xE2\x80\x9Cmissing\xE2\x80\x9D.smc"')"
check "check ends with status 1" "status 1"
# From cmd nothing waits or tells of Explorer.
before=$(sed -n '1,/^from cmd: done/p' <<<"$screen")
if grep -q 'Press Enter' <<<"$before"; then
    echo "FAIL a program started from cmd asked for Enter"
    status=1
fi
dropped=$(sed -n '/^from cmd: done/,/^dropped: status/p' <<<"$screen")
clicked=$(sed -n '/^dropped: status/,/^double-clicked: status/p' <<<"$screen")
check_in() {
    if grep -qF -- "$3" <<<"$2"; then
        echo "ok   $1"
    else
        echo "FAIL $1: no \"$3\""
        status=1
    fi
}
check_in "a dropped image is checked" "$dropped" '"game.smc": all 241 pointer words are valid.'
check_in "and the user is told how to go on" "$dropped" "then type  rq-items --help"
check_in "a double click shows the commands" "$clicked" "Usage: rq-items COMMAND"
check_in "and how to go on" "$clicked" "README-windows.txt, beside rq-items.exe"
check_in "the dropped image's check ends with status 0" "$dropped" "dropped: status 0"
for waited in "${explorer_waits[@]}"; do
    if [ "${waited#*: }" = waited ]; then
        echo "ok   ${waited%%:*}: the window waits for Enter"
    else
        echo "FAIL $waited"
        status=1
    fi
done
if grep -qF "$(printf '\xCE\x93\xC3\x87')" <<<"$screen"; then
    echo "FAIL the console shows UTF-8 read in its code page:"
    grep -F "$(printf '\xCE\x93\xC3\x87')" <<<"$screen"
    status=1
fi
# The pipe beside it got the bytes.
if [ "$(cat piped.txt)" = "$(printf '000\t0\t\xE2\x80\x9CHola\xE2\x80\x9D')" ]; then
    echo "ok   a pipe gets the UTF-8 bytes"
else
    echo "FAIL a pipe got \"$(cat piped.txt)\""
    status=1
fi
[ $status -eq 0 ] || { echo "the console:"; grep . <<<"$screen"; }
exit $status
