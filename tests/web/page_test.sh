#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# page_test.sh SITE RQ_ITEMS MAKE_IMAGE CANVAS_REFERENCE OUT: the page in
# the browsers (page_test.py); skipped while the page is not built.
set -euo pipefail
site=$1
for file in index.html core.js core.wasm po.js po.wasm; do
    [ -f "$site/$file" ] || missing=1
done
if [ -n "${missing:-}" ]; then
    echo "skipped: the page is not built in $site (bash tools/dev.sh web --no-serve builds it)"
    exit 77
fi
mkdir -p "$5"
exec python3 "$(dirname "$0")/page_test.py" "$@"
