#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Runs the examples of a document as a shell script, line by line, on a
# synthetic image, so that an example cannot drift from the programs.
#   man_examples_test.sh DOC RQ_ITEMS MAKE_IMAGE [START [SOURCE_DIR]]
#   man_examples_test.sh DOC RQ_ITEMS.exe MAKE_IMAGE.exe START - WINE
# The examples are, by the document's kind:
#   a manual page    the lines between .EX and .EE;
#   Markdown (.md)   the blocks fenced as ```sh; a block fenced as ```NAME,
#                    NAME a file name such as es.tbl, is that file as the
#                    reader saves it, written where it stands;
#   text (.txt)      the Windows quick start: lines indented as
#                    "    > COMMAND" (Command Prompt) or "    PS> COMMAND"
#                    (PowerShell), run under WINE by Wine's cmd.
# The examples of one document run one after the other in one folder that
# starts with the image START (game.smc unless given), as a reader would
# type them; with SOURCE_DIR, that folder is a copy of the project's tracked
# files, for the README's build. The steps a person takes stand in as small
# scripts: "editor names.txt" and "notepad names.txt" rename an item,
# "poedit es.po" translates an entry, "rq-item-name-edit game.smc" (a person
# looking at the names) checks that the image still reads, and "sudo" (a
# person with the administrator's rights) installs into a folder of the test
# (DESTDIR for cmake --install, dpkg-deb -x for apt install ./FILE.deb).
# rq-items, gettext's tools, cmake, cpack and cmp are the real ones; Wine
# has no PowerShell, so a PowerShell line runs in cmd, Copy-Item as copy.
# Each line must end with status 0 (diff: 0 or 1, as the images may
# differ); then every patch an example wrote must turn its original into
# the edited image as it stands at the end, which is what a player gets.
# Exit status 77: skipped.
set -uo pipefail
doc=$1
program=$(realpath "$2")
make_image=$(realpath "$3")
start=${4:-game.smc}
source_dir=${5:--}
wine=${6:-}

[ -r "$doc" ] || {
    echo "cannot read the document $doc"
    exit 1
}
tools=(cmp)
[ -n "$wine" ] || tools+=(msginit msgfmt)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || {
        echo "SKIPPED: $tool is not installed (tools/install-deps.sh installs it)"
        exit 77
    }
done
if [ -n "$wine" ] && ! command -v "$wine" >/dev/null; then
    echo "SKIPPED: Wine is not installed (tools/install-deps.sh installs it)"
    exit 77
fi

# The examples as lines of a script: "#end" closes an example, and a file
# the reader saves is "#file NAME", its lines, "#endfile".
case $doc in
*.md)
    script=$(awk '
        /^```/ && inside { print (file ? "#endfile" : "#end"); inside = 0; file = 0; next }
        /^```sh$/ { inside = 1; next }
        /^```[A-Za-z0-9_-]+\.[A-Za-z0-9]+$/ { inside = 1; file = 1; print "#file " substr($0, 4); next }
        inside' "$doc")
    ;;
*.txt)
    script=$(awk '
        /^    (PS)?> / { sub(/^    /, ""); print; inside = 1; next }
        inside { print "#end"; inside = 0 }
        END { if (inside) print "#end" }' "$doc")
    ;;
*)
    # The lines between .EX and .EE, with the page's escapes undone. An
    # escape not known here fails the test rather than reaching the shell.
    script=$(awk '/^\.EX/ { inside = 1; next } /^\.EE/ { inside = 0; print "#end"; next } inside' "$doc" |
        sed 's/\\-/-/g')
    if grep -q '\\' <<<"$script"; then
        echo "an example line holds an escape this test does not know:"
        grep '\\' <<<"$script"
        exit 1
    fi
    ;;
esac
[ -n "$script" ] || {
    echo "$doc has no examples"
    exit 1
}

work=$(mktemp -d)
own_prefix=""
cleanup() {
    # Only a Wine prefix of this test's own is ended; a shared one is the
    # test session's.
    [ -z "$own_prefix" ] || WINEPREFIX=$own_prefix "${wine}server" -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin" "$work/run" "$work/root"
if [ -n "$wine" ]; then
    # The unpacked ZIP: rq-items.exe in the folder the user works in, the
    # built file's bytes (Wine does not start a program through a symbolic
    # link, and a link would let a wrong line write into the build).
    if [ -z "${WINEPREFIX:-}" ]; then
        own_prefix=$work/wineprefix
        export WINEPREFIX=$own_prefix
    fi
    export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    cp "$program" "$work/run/rq-items.exe"
else
    ln -s "$program" "$work/bin/rq-items"
fi
# A translator renames item 1 (its type stays).
cat >"$work/bin/editor" <<'EOF'
#!/bin/sh
awk -F '\t' 'BEGIN { OFS = "\t" } $1 == "001" { $3 = "Daga" } { print }' "$1" >"$1.new" && mv "$1.new" "$1"
EOF
cp "$work/bin/editor" "$work/bin/notepad"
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
cat >"$work/bin/sudo" <<EOF
#!/bin/sh
# The administrator installs, here into $work/root.
if [ "\$1" = cmake ] && [ "\$2" = --install ]; then
    DESTDIR="$work/root" exec "\$@"
elif [ "\$1" = apt ] && [ "\$2" = install ] && [ \$# -eq 3 ]; then
    exec dpkg-deb -x "\$3" "$work/root"
fi
echo "sudo: the test does not stand in for: \$*" >&2
exit 1
EOF
chmod +x "$work/bin/"*

cd "$work/run" || exit 1
if [ "$source_dir" != - ]; then
    git -C "$source_dir" ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t "$work/run") || exit 1
fi
# A synthetic image whose internal header reads as that of a 4 MiB HiROM
# cartridge, so that "checksum --fix" takes it.
${wine:+"$wine"} "$make_image" "$start" 21 >/dev/null 2>&1 || {
    echo "$make_image did not make $start"
    exit 1
}
printf '\041' | dd of="$start" bs=1 seek=$((0xFFD5)) conv=notrunc status=none
printf '\014' | dd of="$start" bs=1 seek=$((0xFFD7)) conv=notrunc status=none
# What a team has at hand besides: its table of redrawn glyphs (unless the
# document writes its own), and the game's next release, the same image
# with item 20 renamed.
printf '# redrawn glyphs\n01=\303\241\n02=\303\261\n03=\302\277\n' >es.tbl
cp "$start" original2.smc
printf '\240\241\242' | dd of=original2.smc bs=1 seek=$((0xC0D69 + 20 * 11)) conv=notrunc status=none

# One line as the reader's shell runs it; on Windows, Wine's cmd.
run_line() {
    if [ -z "$wine" ]; then
        bash -c "$1"
        return
    fi
    local line=${1#> } first
    [[ $line == "PS> "* ]] && line=$(sed -E 's/^PS> //; s/^Copy-Item /copy /' <<<"$line")
    read -r first _ <<<"$line"
    case $first in
    notepad | poedit) bash -c "$line" ;;
    *)
        # As typed: a batch file passes the line to cmd unquoted.
        printf '@echo off\r\n%s\r\n@exit /b %%errorlevel%%\r\n' "$line" >"$work/run/line.cmd"
        "$wine" cmd /c line.cmd
        ;;
    esac
}

export PATH="$work/bin:$PATH" LC_ALL=C.UTF-8
status=0
patches=()
example=1
saving=""
while IFS= read -r line; do
    if [ -n "$saving" ]; then
        if [ "$line" = "#endfile" ]; then
            echo "ok   example $example: saved $saving"
            saving=""
            example=$((example + 1))
        else
            printf '%s\n' "$line" >>"$saving"
        fi
        continue
    fi
    case $line in
    "#end")
        example=$((example + 1))
        continue
        ;;
    "#file "*)
        saving=${line#\#file }
        : >"$saving"
        continue
        ;;
    esac
    [ -n "$line" ] || continue
    run_line "$line" </dev/null >"$work/out" 2>&1
    got=$?
    words=${line#> }
    read -ra words <<<"${words#PS> }"
    words[0]=${words[0]#.\\}
    allowed=0
    [[ ${words[0]} == rq-items* && ${words[1]} == diff && $got -eq 1 ]] && allowed=1
    if [ "$got" -eq "$allowed" ]; then
        echo "ok   example $example: $line"
    else
        echo "FAIL example $example: $line ended with status $got:"
        sed 's/^/     /' "$work/out"
        status=1
    fi
    if [[ ${words[0]} == rq-items* && ${words[1]} == patch ]]; then
        patches+=("${words[2]} ${words[3]} ${words[5]}")
    fi
done <<<"$script"

for made in "${patches[@]}"; do
    read -r original edited patch <<<"$made"
    if run_line "rq-items${wine:+.exe} apply $patch $original -o applied.smc" >"$work/out" 2>&1 </dev/null &&
        cmp -s applied.smc "$edited"; then
        echo "ok   $patch turns $original into $edited as the examples leave it"
    else
        echo "FAIL $patch does not turn $original into $edited as the examples leave it:"
        cat "$work/out"
        cmp applied.smc "$edited"
        status=1
    fi
    rm -f applied.smc
done
exit $status
