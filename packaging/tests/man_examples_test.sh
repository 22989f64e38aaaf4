#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Runs the EXAMPLES of a built manual page as a shell script, line by line,
# on a synthetic image, so that an example cannot drift from the programs.
#   man_examples_test.sh PAGE RQ_ITEMS MAKE_IMAGE
# The examples of one page run one after the other in one folder that
# starts with game.smc, as a reader would type them. The steps a person
# takes stand in as small scripts: "editor names.txt" renames an item,
# "poedit es.po" translates an entry, and "rq-item-name-edit game.smc" (a
# person looking at the names) checks that the image still reads. rq-items,
# gettext's tools and cmp are the real ones. Each line must end with status
# 0 (diff: 0 or 1, as the images may differ); then every patch an example
# wrote must turn its original into the edited image as it stands at the
# end, which is what a player gets. Exit status 77: skipped.
set -uo pipefail
page=$1
program=$(realpath "$2")
make_image=$(realpath "$3")

[ -r "$page" ] || {
    echo "cannot read the page $page"
    exit 1
}
for tool in msginit msgfmt cmp; do
    command -v $tool >/dev/null || {
        echo "SKIPPED: $tool is not installed (tools/install-deps.sh installs it)"
        exit 77
    }
done

# The lines between .EX and .EE, with the page's escapes undone. An escape
# not known here fails the test rather than reaching the shell.
script=$(awk '/^\.EX/ { inside = 1; next } /^\.EE/ { inside = 0; print "#end"; next } inside' "$page" |
    sed 's/\\-/-/g')
if grep -q '\\' <<<"$script"; then
    echo "an example line holds an escape this test does not know:"
    grep '\\' <<<"$script"
    exit 1
fi
[ -n "$script" ] || {
    echo "$page has no examples"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run"
ln -s "$program" "$work/bin/rq-items"
cat >"$work/bin/editor" <<'EOF'
#!/bin/sh
# A translator renames item 1 (its type stays).
awk -F '\t' 'BEGIN { OFS = "\t" } $1 == "001" { $3 = "Daga" } { print }' "$1" >"$1.new" && mv "$1.new" "$1"
EOF
cat >"$work/bin/poedit" <<'EOF'
#!/bin/sh
# A translator translates the first entry after the header.
awk '/^msgctxt/ { entry = 1 } entry && !done && /^msgstr ""$/ { print "msgstr \"Daga\""; done = 1; next } { print }' \
    "$1" >"$1.new" && mv "$1.new" "$1"
EOF
cat >"$work/bin/rq-item-name-edit" <<'EOF'
#!/bin/sh
# A person looks at the names: the image must still be one the editor opens.
exec rq-items check "$1" >/dev/null
EOF
chmod +x "$work/bin/editor" "$work/bin/poedit" "$work/bin/rq-item-name-edit"

# A synthetic image whose internal header reads as that of a 4 MiB HiROM
# cartridge, so that "checksum --fix" takes it.
cd "$work/run" || exit 1
"$make_image" game.smc 21 >/dev/null || exit 1
printf '\041' | dd of=game.smc bs=1 seek=$((0xFFD5)) conv=notrunc status=none
printf '\014' | dd of=game.smc bs=1 seek=$((0xFFD7)) conv=notrunc status=none
# What a team has at hand besides: its table of redrawn glyphs, and the
# game's next release, the same image with item 20 renamed.
printf '# redrawn glyphs\n01=\303\241\n02=\303\261\n03=\302\277\n' >es.tbl
cp game.smc original2.smc
printf '\240\241\242' | dd of=original2.smc bs=1 seek=$((0xC0D69 + 20 * 11)) conv=notrunc status=none

export PATH="$work/bin:$PATH" LC_ALL=C.UTF-8
status=0
patches=()
example=1
while IFS= read -r line; do
    if [ "$line" = "#end" ]; then
        example=$((example + 1))
        continue
    fi
    [ -n "$line" ] || continue
    bash -c "$line" </dev/null >"$work/out" 2>&1
    got=$?
    allowed=0
    [[ $line == "rq-items diff "* && $got -eq 1 ]] && allowed=1
    if [ "$got" -eq "$allowed" ]; then
        echo "ok   example $example: $line"
    else
        echo "FAIL example $example: $line ended with status $got:"
        sed 's/^/     /' "$work/out"
        status=1
    fi
    read -ra words <<<"$line"
    if [ "${words[0]}" = rq-items ] && [ "${words[1]}" = patch ]; then
        patches+=("${words[2]} ${words[3]} ${words[5]}")
    fi
done <<<"$script"

for made in "${patches[@]}"; do
    read -r original edited patch <<<"$made"
    if rq-items apply "$patch" "$original" -o "$work/applied.smc" >"$work/out" 2>&1 &&
        cmp -s "$work/applied.smc" "$edited"; then
        echo "ok   $patch turns $original into $edited as the examples leave it"
    else
        echo "FAIL $patch does not turn $original into $edited as the examples leave it:"
        cat "$work/out"
        cmp "$work/applied.smc" "$edited"
        status=1
    fi
    rm -f "$work/applied.smc"
done
exit $status
