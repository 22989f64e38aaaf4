#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# rq-items as a process: what reaches its standard output and error, and a
# write that fails.
#   process_output_test.sh RQ_ITEMS MAKE_IMAGE
set -uo pipefail
program=$(realpath "$1")
make_image=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_image" "$work/game.smc" 7 >/dev/null || exit 1

source "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"

"$program" dump "$work/game.smc" >"$work/out" 2>"$work/err"
check "dump exits 0" "$?" 0
check "dump prints every item" "$(wc -l <"$work/out")" 358
check "dump prints no error" "$(cat "$work/err")" ""
check "a dump through a pipe is the same" "$("$program" dump "$work/game.smc" | cat | cmp - "$work/out" && echo same)" same

"$program" dump "$work/game.smc" >/dev/full 2>"$work/err"
check "a full disk fails the dump" "$?" 1
check "and says so" "$(cat "$work/err")" "rq-items: could not write to standard output: No space left on device"

# A reader that has gone before the first write (as "| head" is once it has
# its lines): each command that prints a list ends as it does when nothing
# reads its output, with the same status and the same standard error, both
# with SIGPIPE as the shell leaves it and ignored (as some parents leave it).
"$program" dump "$work/game.smc" | awk -F'\t' 'BEGIN { OFS = "\t" } NR % 2 { $3 = "Nombre" } { print }' \
    >"$work/names.txt"
cp "$work/game.smc" "$work/other.smc"
"$program" insert "$work/other.smc" "$work/names.txt" >/dev/null
listings=(
    "dump game.smc"
    "dump --json game.smc"
    "insert game.smc names.txt --dry-run"
    "table"
    "diff game.smc other.smc"
    "check game.smc"
    "checksum game.smc"
    "po game.smc"
    "po game.smc other.smc"
    "--help"
)
cd "$work" || exit 1
for line in "${listings[@]}"; do
    read -ra words <<<"$line"
    "$program" "${words[@]}" >/dev/null 2>"$work/err.unread"
    unread=$?
    for sigpipe in default ignored; do
        # The sleep lets the reader (true) end before the first write.
        if [ $sigpipe = ignored ]; then trap '' PIPE; fi
        { sleep 0.2; "$program" "${words[@]}" 2>"$work/err"; } | true
        got=${PIPESTATUS[0]}
        trap - PIPE
        check "$line into a closed pipe (SIGPIPE $sigpipe) ends with status $unread" "$got" "$unread"
        check "$line into a closed pipe (SIGPIPE $sigpipe) says nothing more" \
            "$(cmp -s "$work/err" "$work/err.unread" && echo same || cat "$work/err")" same
    done
done
{ sleep 0.2; "$program" dump game.smc; } | head -n 1 >"$work/out"
check "dump | head: the first line" "$(cut -f 1 "$work/out")" 000
cd - >/dev/null || exit 1

"$program" frobnicate >"$work/out" 2>"$work/err"
check "an unknown command is wrong usage" "$?" 2
check "with nothing on standard output" "$(cat "$work/out")" ""
check "and the reason on standard error" "$(head -n 1 "$work/err")" 'rq-items: unknown command "frobnicate"'
"$program" insert "$work/game.smc" - <&- >"$work/out" 2>"$work/err"
check "a closed standard input is refused" "$?" 1
check "in those words" "$(cat "$work/err")" 'rq-items: Could not open "<stdin>": standard input is closed.'

# A file wrong on every line: its problems go out through a buffer, in a
# handful of writes, not several a line.
for i in $(seq 1 3000); do echo "bad line $i"; done >"$work/bad.txt"
if command -v strace >/dev/null && strace -f -o /dev/null true 2>/dev/null; then
    strace -f -e trace=write -o "$work/trace" "$program" insert "$work/game.smc" "$work/bad.txt" 2>"$work/err"
    check "a bad file is refused" "$?" 1
    check "its problems listed, the rest counted" "$(wc -l <"$work/err")" 102
    writes=$(grep -c '^[0-9]* *write(2' "$work/trace")
    check "standard error written in few pieces ($writes)" "$([ "$writes" -le 5 ] && echo few)" few
else
    echo "skip the count of writes: strace cannot trace here"
fi
exit $status
