#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# A write interrupted by a signal (EINTR) is tried again and the tables end
# up complete; a flush that fails is reported as a failure, never retried
# into a success.
set -euo pipefail
probe=$1
command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 4200000 /dev/urandom >"$dir/original.smc"
cp "$dir/original.smc" "$dir/expected.smc"
"$probe" "$dir/expected.smc"

# The names' write, the pointers' write, and the first three calls in a row.
for when in 1 2 1..3; do
    cp "$dir/original.smc" "$dir/image.smc"
    spec="pwrite64:error=EINTR:when=$when"
    if ! strace -qq -o /dev/null -e trace=pwrite64 -e inject="$spec" "$probe" "$dir/image.smc"; then
        echo "the write failed with EINTR injected ($spec)"; exit 1
    fi
    cmp "$dir/image.smc" "$dir/expected.smc" || { echo "tables incomplete after EINTR ($spec)"; exit 1; }
    echo "EINTR at $spec: retried, file complete"
done

cp "$dir/original.smc" "$dir/image.smc"
if strace -qq -o /dev/null -e trace=fsync -e inject=fsync:error=EIO "$probe" "$dir/image.smc" 2>"$dir/err"; then
    echo "a failed flush was reported as success"; exit 1
fi
grep -q "Could not flush" "$dir/err" || { echo "unexpected message:"; cat "$dir/err"; exit 1; }
[ "$(stat -c %s "$dir/image.smc")" -eq 4200000 ] || { echo "length changed"; exit 1; }
echo "failed flush reported: $(cat "$dir/err")"
