#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Builds the fuzz preset and runs the dump-file fuzzer for a bounded time
# (30 seconds, or the first argument). Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-30}
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_dump_parser

# The corpus grows in the build folder; the committed seeds stay as they are.
corpus=build/fuzz/translation/fuzz/corpus
mkdir -p "$corpus"
cp translation/fuzz/corpus/* "$corpus"/

./build/fuzz/translation/fuzz/fuzz_dump_parser -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -artifact_prefix=build/fuzz/translation/fuzz/ -print_final_stats=1 "$corpus"
