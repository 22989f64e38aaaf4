#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The team's PO round trip with rq-items.exe under Wine (po, insert, proof
# and po --update), judged against the Linux build: each row of the table
# runs on both, in folders of their own with the same files, and its exit
# status, standard output, standard error and the files it writes must be
# the same bytes.
#   po_rows_test.sh WINE RQ_ITEMS_EXE MAKE_IMAGE_EXE LINUX_RQ_ITEMS
# with WINEPREFIX set. Exit status 77: skipped, with the reason.
set -uo pipefail
wine=$1
windows=$2
make_image=$3
linux=$4
[ -n "$wine" ] && command -v "$wine" >/dev/null || { echo "SKIPPED: Wine is not installed"; exit 77; }
[ -x "$linux" ] || {
    echo "SKIPPED: no Linux rq-items at $linux to judge by (cmake --build --preset default builds it)"
    exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir fixtures linux windows
"$wine" "$make_image" fixtures/game.smc 7 >/dev/null 2>&1 || { echo "$make_image failed"; exit 1; }
"$wine" "$make_image" fixtures/other.smc 8 >/dev/null 2>&1 || { echo "$make_image failed"; exit 1; }

po_header() { printf '%s\n' 'msgid ""' 'msgstr ""' '"Content-Type: text/plain; charset=UTF-8\n"' ''; }
# Translations with an icon token and the quotes 225 and 226.
{
    po_header
    printf '%s\n' 'msgctxt "item 000"' 'msgid "<Espada>word 0"' 'msgstr "<Espada>Tizona"' ''
    printf '%s\n' 'msgctxt "item 001"' 'msgid "Potion 1"' "msgstr \"$(printf '\xe2\x80\x9cPocion\xe2\x80\x9d')\""
} >fixtures/es.po
# Refused at FILE:LINE:COLUMN: an unknown token, a name too long, a
# character the game has no code for.
{
    po_header
    printf '%s\n' 'msgctxt "item 000"' 'msgid "<Espada>word 0"' 'msgstr "Arco<Espadaa>"' ''
    printf '%s\n' 'msgctxt "item 002"' 'msgid "Helm 2"' 'msgstr "Yelmo de hierro forjado"' ''
    printf '%s\n' 'msgctxt "item 003"' 'msgid "x"' "msgstr \"Poci$(printf '\xc3\xb3')n\""
} >fixtures/refused.po
# What libgettextpo itself refuses: a string without its end.
printf '%s\n' 'msgid ""' 'msgstr ""' '' 'msgctxt "item 000"' 'msgid "x' 'msgstr "y"' >fixtures/broken.po

# NAME | the command's words | the files it writes (compared as well)
rows=(
    "template to standard output|po game.smc -o -|"
    "template to a file|po game.smc -o names.pot|names.pot"
    "translations of another image|po game.smc other.smc --language es -o es-other.po|es-other.po"
    "insert a PO file|insert game.smc es.po|game.smc"
    "insert a PO file, dry run|insert --dry-run game.smc es.po|game.smc"
    "insert refused at FILE:LINE:COLUMN|insert game.smc refused.po|game.smc"
    "insert a file libgettextpo refuses|insert game.smc broken.po|game.smc"
    "proof with translations|proof game.smc es.po -o sheet.png|sheet.png"
    "proof with refused translations|proof game.smc refused.po -o marked.png|marked.png"
    "the round trip: po of the edited image|po other.smc game.smc -o - |"
    "the team's file brought up to a new release|po other.smc --update es.po|es.po"
    "a release update refused|po other.smc --update refused.po --language es|refused.po"
)

# Runs row $1 on side $2 ("linux" or "windows") in that side's folder.
run_row() {
    local row=$1 side=$2 words
    IFS=' ' read -r -a words <<<"$(cut -d'|' -f2 <<<"$row")"
    local dir=$side/$(cut -d'|' -f1 <<<"$row" | tr -c '[:alnum:]\n' _)
    mkdir -p "$dir"
    cp fixtures/* "$dir/"
    (
        cd "$dir" || exit 1
        export SOURCE_DATE_EPOCH=1700000000
        if [ "$side" = linux ]; then
            "$linux" "${words[@]}" >out 2>err
        else
            "$wine" "$windows" "${words[@]}" >out 2>err
        fi
        echo $? >status
    )
    echo "$dir"
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"
for row in "${rows[@]}"; do
    name=$(cut -d'|' -f1 <<<"$row")
    there=$(run_row "$row" linux)
    here=$(run_row "$row" windows)
    same=yes
    for file in status out err $(cut -d'|' -f3 <<<"$row"); do
        if ! cmp -s "$there/$file" "$here/$file"; then
            same=no
            echo "--- $name: $file differs (Linux, then Windows)"
            diff <(cat -A "$there/$file" 2>&1) <(cat -A "$here/$file" 2>&1) | head -n 20
        fi
    done
    check "$name (status $(cat "$here/status"))" "$same" yes
done
# The rows show what they should: not all empty alike.
check "the refusals name FILE:LINE:COLUMN" \
    "$(grep -c '^refused.po:[0-9]*:[0-9]*: ' windows/insert_refused_at_FILE_LINE_COLUMN/err)" 3
check "the Windows build inserts the translation" \
    "$(cat windows/insert_a_PO_file/status) $(cmp -s fixtures/game.smc windows/insert_a_PO_file/game.smc && echo unchanged || echo changed)" \
    "0 changed"
exit $status
