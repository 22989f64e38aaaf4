#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Which type the desktop gives each kind of file once the package is
# installed: the build is installed into a scratch prefix and its MIME
# definition joins the system's own (Xfig claims *.fig there too), then
# gio and xdg-mime are asked, as a file manager asks them.
#   mime_test.sh BUILD_DIR WORK_DIR APP_ID
# Two databases are asked:
#   merged   the system's definitions and ours in one database, as dpkg's
#            trigger builds /usr/share/mime after the package is installed
#   layered  the prefix's own database in front of the system's
#            (XDG_DATA_DIRS=PREFIX/share:/usr/share), as for a local install
# Exit status 77: skipped.
set -uo pipefail
build=$1 work=$2 app_id=$3

skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in update-mime-database update-desktop-database gio xdg-mime; do
    command -v $tool >/dev/null || skip "$tool is not installed (tools/install-deps.sh installs it)"
done
system=/usr/share/mime/packages
[ -r "$system/freedesktop.org.xml" ] || skip "shared-mime-info's $system/freedesktop.org.xml is missing"

rm -rf "$work"
mkdir -p "$work/files" "$work/home" "$work/merged/mime/packages"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    exit 1
}
ours=$prefix/share/mime/packages/rq-item-name-edit.xml
[ -r "$ours" ] || {
    echo "the install has no $ours"
    exit 1
}
database() {
    update-mime-database "$1" 2>&1 | grep -iE 'error|warning' && {
        echo "update-mime-database $1 complained"
        exit 1
    }
    return 0
}
cp "$system"/*.xml "$ours" "$work/merged/mime/packages/"
database "$work/merged/mime"
database "$prefix/share/mime"
# The cache of which entry opens which type, as dpkg's trigger makes it.
update-desktop-database "$prefix/share/applications" || exit 1
ln -s "$prefix/share/applications" "$work/merged/applications"

# A ROM image is no text and has no magic of its own; an Xfig drawing starts
# with "#FIG".
head -c 131072 /dev/zero | tr '\0' '\377' >"$work/rom"
printf 'RUNEQUARRY' | dd of="$work/rom" bs=1 seek=32704 conv=notrunc status=none
for name in game.fig GAME.FIG game.smc game.SMC game.sfc Game.Sfc; do
    cp "$work/rom" "$work/files/$name"
done
printf '#FIG 3.2  Produced by xfig version 3.2.8b\nLandscape\nCenter\nMetric\nA4\n100.00\nSingle\n-2\n1200 2\n' \
    >"$work/files/drawing.fig"

snes=application/vnd.nintendo.snes.rom
expected() {
    case $1 in
    drawing.fig) echo image/x-xfig ;;
    *) echo $snes ;;
    esac
}

status=0
check() {
    local what=$1 got=$2 want=$3
    if [ "$got" = "$want" ]; then
        echo "ok   $what: $got"
    else
        echo "FAIL $what: got \"$got\", want \"$want\""
        status=1
    fi
}

for variant in merged layered; do
    if [ $variant = merged ]; then dirs=$work/merged; else dirs=$prefix/share:/usr/share; fi
    # Only these folders: no user's own database, no desktop's defaults.
    # gio offers only a program it finds on PATH.
    run() {
        env -u XDG_CONFIG_DIRS PATH="$prefix/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
            XDG_CONFIG_HOME="$work/home/config" XDG_DATA_DIRS="$dirs" "$@" 2>/dev/null
    }
    for file in "$work"/files/*; do
        name=${file##*/}
        check "$variant: gio info $name" \
            "$(run gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')" \
            "$(expected "$name")"
        # xdg-mime asks gio on GNOME and its kin.
        check "$variant: xdg-mime query filetype $name" \
            "$(run env XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$file")" "$(expected "$name")"
    done
    # What "gio open" starts for the type.
    check "$variant: gio mime $snes" "$(run gio mime $snes | head -n 1)" \
        "Default application for “$snes”: $app_id.desktop"
done
exit $status
