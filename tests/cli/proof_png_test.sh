#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The proof sheet as a file, judged by pngcheck: the chunks, their CRCs,
# the zlib stream and the picture's size; Pillow decodes it too where it is
# installed. With an emulator (Wine) the programs are the Windows build's.
#   proof_png_test.sh RQ_ITEMS MAKE_IMAGE [EMULATOR...]
set -uo pipefail
program=$1
make_image=$2
shift 2
if ! command -v pngcheck >/dev/null; then
    echo "pngcheck is missing (tools/install-deps.sh installs it)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Relative names, which a Windows program under Wine reads as well.
cd "$work" || exit 1
"$@" "$make_image" game.smc 7 >/dev/null || exit 1

source "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"

"$@" "$program" proof game.smc -o names.png >out 2>err
check "proof exits 0" "$?" 0
check "and says what it drew" "$(tr -d '\r' <out)" '"names.png": 358 names drawn, 0 of them marked.'
check "pngcheck takes the sheet" "$(pngcheck names.png | sed 's/, [0-9.]*%)\.\?$/)/')" \
    "OK: names.png (993x2294, 2-bit palette, non-interlaced)"

# Marks need a fifth colour: red.
printf '%s\n' 'msgid ""' 'msgstr ""' '"Content-Type: text/plain; charset=UTF-8\n"' '' \
    'msgctxt "item 001"' 'msgid "x"' 'msgstr "Espada de fuego"' '' \
    'msgctxt "item 002"' 'msgid "x"' 'msgstr "Arco<$05>"' >es.po
"$@" "$program" proof game.smc es.po -o es.png >out 2>err
marked=$?
if [ -s es.png ]; then
    check "proof exits 1 when it marks a name" "$marked" 1
    check "pngcheck takes the sheet with translations" "$(pngcheck es.png | sed 's/, [0-9.]*%)\.\?$/)/')" \
        "OK: es.png (1493x3014, 4-bit palette, non-interlaced)"
    check "pngcheck -v lists the chunks" "$(pngcheck -v es.png | grep -o 'chunk [A-Z]*' | tr '\n' ' ')" \
        "chunk IHDR chunk PLTE chunk IDAT chunk IEND "
elif grep -q "built without" err; then
    echo "skip the translations: this build has no PO files"
else
    check "proof with a PO file writes the sheet" "$(cat err)" ""
fi

if /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
    check "Pillow decodes every pixel" "$(/usr/bin/python3 -c '
from PIL import Image
image = Image.open("names.png")
image.load()
print(image.size, image.mode, len(image.getcolors()))')" "(993, 2294) P 4"
fi
exit $status
