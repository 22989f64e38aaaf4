#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# A write, reservation or lock interrupted by a signal (EINTR) is tried
# again and the tables end up complete; a file system that cannot reserve
# space (EOPNOTSUPP) or lock (EINVAL) is written all the same; a flush that
# fails is reported as a failure, never retried into a success.
set -euo pipefail
probe=$1
command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 4200000 /dev/urandom >"$dir/original.smc"
cp "$dir/original.smc" "$dir/expected.smc"
"$probe" "$dir/expected.smc"

# The names' write, the pointers' write, and the first three calls in a row;
# each reservation; the lock (the probe's only fcntl).
for spec in pwrite64:error=EINTR:when=1 pwrite64:error=EINTR:when=2 pwrite64:error=EINTR:when=1..3 \
            fallocate:error=EINTR:when=1 fallocate:error=EINTR:when=2 fcntl:error=EINTR:when=1 \
            fallocate:error=EOPNOTSUPP fcntl:error=EINVAL:when=1; do
    cp "$dir/original.smc" "$dir/image.smc"
    syscall=${spec%%:*}
    if ! strace -qq -o /dev/null -e trace="$syscall" -e inject="$spec" "$probe" "$dir/image.smc"; then
        echo "the write failed with $spec injected"; exit 1
    fi
    cmp "$dir/image.smc" "$dir/expected.smc" || { echo "tables incomplete after $spec"; exit 1; }
    echo "$spec: went on, file complete"
done

cp "$dir/original.smc" "$dir/image.smc"
if strace -qq -o /dev/null -e trace=fsync -e inject=fsync:error=EIO "$probe" "$dir/image.smc" 2>"$dir/err"; then
    echo "a failed flush was reported as success"; exit 1
fi
grep -q "Could not flush" "$dir/err" || { echo "unexpected message:"; cat "$dir/err"; exit 1; }
[ "$(stat -c %s "$dir/image.smc")" -eq 4200000 ] || { echo "length changed"; exit 1; }
echo "failed flush reported: $(cat "$dir/err")"
