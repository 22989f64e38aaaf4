#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Opening a 4 MiB image must read exactly the two tables (3938 + 482 bytes)
# with positional reads, never the whole file; a Save after it reads the two
# ranges once more, to compare and to keep for a restore, and nothing else.
set -euo pipefail
probe=$1
expected=$2
command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 4194304 /dev/urandom >"$dir/image.smc"
if ! strace -qq -e trace=openat,open,close,read,pread64,readv,preadv,preadv2,mmap -o "$dir/trace" \
        "$probe" "$dir/image.smc"; then
    if grep -q 'PTRACE' "$dir/trace" 2>/dev/null; then echo "ptrace not permitted"; exit 77; fi
    echo "probe failed"; exit 1
fi
fd=$(grep 'image.smc' "$dir/trace" | grep -oE '= [0-9]+$' | grep -oE '[0-9]+' | head -n1)
[ -n "$fd" ] || { echo "image was never opened"; cat "$dir/trace"; exit 1; }
total=0
while read -r call bytes; do
    case $call in
    pread64) total=$((total + bytes)) ;;
    *) echo "unexpected $call on the image"; exit 1 ;;
    esac
done < <(awk -v fd="$fd" '/image\.smc/ && /^open/ {open = 1; next}
                          open && $0 ~ "^close\\(" fd "\\)" {open = 0}
                          open' "$dir/trace" |
         grep -E "^(read|pread64|readv|preadv|preadv2)\($fd,|^mmap\(.*, $fd, " |
         sed -E 's/^([a-z0-9]+)\(.*= ([0-9]+)$/\1 \2/')
echo "bytes read from the image: $total (expected $expected)"
[ "$total" -eq "$expected" ]
