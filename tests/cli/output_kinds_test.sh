#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# What patch, apply and po do with each kind of thing at OUT, judged by a
# real shell: a regular file or a link to one is replaced, a named pipe, a
# socket, a device or a shell's >(...) is written through and stays what it is, a
# folder, a read-only file and (for patch and po) an image are refused, and
# "-" is standard output.
#   output_kinds_test.sh RQ_ITEMS MAKE_IMAGE
set -uo pipefail
program=$1
make_image=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_image" "$work/a.smc" 7 >/dev/null || exit 1
"$make_image" "$work/b.smc" 8 >/dev/null || exit 1

source "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"
kind() { stat -c %F "$1" 2>/dev/null || echo missing; }

# Each command's output as written to a new file: what every other kind must receive.
"$program" patch "$work/a.smc" "$work/b.smc" -o "$work/ref.bps" >/dev/null || exit 1
"$program" apply "$work/ref.bps" "$work/a.smc" -o "$work/ref.smc" >/dev/null || exit 1
export SOURCE_DATE_EPOCH=0 # the PO header's dates, the same in every run
"$program" po "$work/a.smc" "$work/b.smc" -o "$work/ref.po" 2>/dev/null || exit 1

# run NAME OUT: the command NAME with OUT; its status and standard error in $work/status, $work/err.
run() {
    case $1 in
    patch) "$program" patch "$work/a.smc" "$work/b.smc" -o "$2" >"$work/out" 2>"$work/err" ;;
    apply) "$program" apply "$work/ref.bps" "$work/a.smc" -o "$2" >"$work/out" 2>"$work/err" ;;
    po) "$program" po "$work/a.smc" "$work/b.smc" -o "$2" >"$work/out" 2>"$work/err" ;;
    esac
    echo $? >"$work/status"
}
reference() {
    case $1 in
    patch) echo "$work/ref.bps" ;;
    apply) echo "$work/ref.smc" ;;
    po) echo "$work/ref.po" ;;
    esac
}
same() { cmp -s "$1" "$2" && echo same || echo differs; }

can_mknod=yes
mknod "$work/probe" c 1 3 2>/dev/null || can_mknod=no
rm -f "$work/probe"

for command in patch apply po; do
    ref=$(reference "$command")
    ext=.bps # patch chooses the format by OUT's name
    d="$work/$command"
    mkdir "$d"

    echo old >"$d/file$ext"
    run "$command" "$d/file$ext"
    check "$command: a regular file exits 0" "$(cat "$work/status")" 0
    check "$command: a regular file is replaced" "$(same "$d/file$ext" "$ref")" same

    echo old >"$d/target$ext"
    ln -s "target$ext" "$d/link$ext"
    run "$command" "$d/link$ext"
    check "$command: a link exits 0" "$(cat "$work/status")" 0
    check "$command: the link stays a link" "$(kind "$d/link$ext")" "symbolic link"
    check "$command: its target is replaced" "$(same "$d/target$ext" "$ref")" same

    mkfifo "$d/fifo$ext"
    cat "$d/fifo$ext" >"$d/from-fifo" &
    reader=$!
    run "$command" "$d/fifo$ext"
    wait "$reader"
    check "$command: a named pipe exits 0" "$(cat "$work/status")" 0
    check "$command: the named pipe stays one" "$(kind "$d/fifo$ext")" "fifo"
    check "$command: what went through the pipe" "$(same "$d/from-fifo" "$ref")" same

    if [ "$command" != patch ]; then
        run "$command" >(cat >"$d/from-substitution")
        wait
        sleep 0.2
        check "$command: a shell's >(...) exits 0" "$(cat "$work/status")" 0
        check "$command: what went through >(...)" "$(same "$d/from-substitution" "$ref")" same
    fi

    if [ $can_mknod = yes ]; then
        mknod "$d/null$ext" c 1 3
        run "$command" "$d/null$ext"
        check "$command: a character device exits 0" "$(cat "$work/status")" 0
        check "$command: the device stays one" "$(stat -c '%F %t:%T' "$d/null$ext")" "character special file 1:3"
        check "$command: the summary names it" "$(grep -c "null$ext" "$work/out" "$work/err" | awk -F: '{s+=$2} END {print s}')" 1
    else
        echo "skip $command: a character device (mknod is not permitted here)"
    fi

    if command -v socat >/dev/null; then
        socat -u "UNIX-LISTEN:$d/socket$ext,unlink-close=0" "CREATE:$d/from-socket" &
        listener=$!
        for _ in $(seq 50); do [ -S "$d/socket$ext" ] && break; sleep 0.1; done
        run "$command" "$d/socket$ext"
        wait "$listener"
        check "$command: a socket exits 0" "$(cat "$work/status")" 0
        check "$command: the socket stays one" "$(kind "$d/socket$ext")" "socket"
        check "$command: what went through the socket" "$(same "$d/from-socket" "$ref")" same
    else
        echo "skip $command: a socket (socat is missing; tools/install-deps.sh installs it)"
    fi

    mkdir "$d/folder$ext"
    run "$command" "$d/folder$ext"
    check "$command: a folder is refused" "$(cat "$work/status")" 1
    check "$command: and named" "$(cat "$work/err")" "rq-items: the output \"$d/folder$ext\" is a folder; nothing written."
    check "$command: the folder stays empty" "$(kind "$d/folder$ext") $(ls -A "$d/folder$ext" | wc -l)" "directory 0"

    echo old >"$d/locked$ext"
    chmod 444 "$d/locked$ext"
    run "$command" "$d/locked$ext"
    check "$command: a read-only file is refused" "$(cat "$work/status")" 1
    check "$command: named as read-only" "$(cat "$work/err")" "rq-items: Could not create \"$d/locked$ext\": it is read-only."
    check "$command: it keeps its bytes and mode" "$(cat "$d/locked$ext") $(stat -c %a "$d/locked$ext")" "old 444"

    # A file of two names (a hard link): replaced as every file is, so that
    # it holds the old content or all of the new; the other name keeps the
    # old content, and a warning says so.
    echo old >"$d/two$ext"
    ln "$d/two$ext" "$d/other-name$ext"
    run "$command" "$d/two$ext"
    check "$command: a file of two names exits 0" "$(cat "$work/status")" 0
    check "$command: its name gets the output" "$(same "$d/two$ext" "$ref")" same
    check "$command: the other name keeps the old content" "$(cat "$d/other-name$ext")" old
    check "$command: and the warning says so" "$(grep -c "^rq-items: warning: \"$d/two$ext\" has another name (a hard link): the new file takes this name alone; the other keeps the old content\.$" "$work/err")" 1

    run "$command" -
    check "$command: - exits 0" "$(cat "$work/status")" 0
    check "$command: - is standard output" "$(same "$work/out" "$ref")" same
    check "$command: with the summary on standard error" "$(grep -c "standard output" "$work/err")" 1
    check "$command: and no file named -" "$(kind ./-)" missing

    if [ "$command" != patch ]; then # a patch's name says its format
        run "$command" /dev/stdout
        check "$command: /dev/stdout exits 0" "$(cat "$work/status")" 0
        check "$command: /dev/stdout holds the output alone" "$(same "$work/out" "$ref")" same
        check "$command: with the summary on standard error" "$(grep -c "/dev/stdout" "$work/err")" 1
    fi
done

# A PO file or a patch never replaces an image, whatever it is called on the way.
cp "$work/a.smc" "$work/keep.SFC"
cp "$work/keep.SFC" "$work/keep.before"
run po "$work/keep.SFC"
check "po over an image is refused" "$(cat "$work/status")" 1
check "and the image named" "$(cat "$work/err")" "rq-items: the output \"$work/keep.SFC\" is an image (.smc, .sfc or .fig), which the PO file would replace; nothing written."
ln -s keep.SFC "$work/to-image.bps"
run patch "$work/to-image.bps"
check "patch through a link to an image is refused" "$(cat "$work/status")" 1
check "the image keeps its bytes" "$(same "$work/keep.SFC" "$work/keep.before")" same
run apply "$work/keep.SFC"
check "apply may replace an image" "$(cat "$work/status") $(same "$work/keep.SFC" "$work/ref.smc")" "0 same"

# OUT is checked again when it is replaced: proof waits for its PO file on
# a named pipe, and meanwhile the link at OUT is pointed at an image.
if command -v mkfifo >/dev/null; then
    d="$work/proof-race"
    mkdir "$d"
    cp "$work/a.smc" "$d/victim.smc"
    cp "$d/victim.smc" "$d/victim.before"
    echo old >"$d/sheet.png"
    ln -s sheet.png "$d/out.png"
    mkfifo "$d/names.po"
    "$program" proof "$work/a.smc" "$d/names.po" -o "$d/out.png" >"$work/out" 2>"$work/err" &
    proof=$!
    exec 4>"$d/names.po" # opens once proof reads it, past its first look at OUT
    ln -sfn victim.smc "$d/out.png"
    cat "$work/ref.po" >&4
    exec 4>&-
    wait "$proof"
    check "proof whose OUT has come to lead to an image is refused" "$?" 1
    check "the image keeps its bytes" "$(same "$d/victim.smc" "$d/victim.before")" same
    check "the sheet keeps its old content" "$(cat "$d/sheet.png")" old
    check "and the image named" "$(cat "$work/err")" "rq-items: the output \"$d/out.png\" now leads to \"$d/victim.smc\", an image (.smc, .sfc or .fig), which the proof sheet would replace; nothing written."
fi

# The summary of po only once its output got through.
"$program" po "$work/a.smc" >/dev/full 2>"$work/err"
check "po to a full disk fails" "$?" 1
check "with no success line before the error" "$(cat "$work/err")" "rq-items: could not write the PO file to standard output: No space left on device."
exit $status
