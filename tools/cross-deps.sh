#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The libraries a cross build needs that Debian does not ship for its target:
#   tools/cross-deps.sh LIBRARY TARGET    LIBRARY: zlib | gettextpo
#                                         TARGET:  mingw | wasm
# prints the install prefix (lib/ and include/) to hand to CMake as
# CMAKE_PREFIX_PATH. What it builds is built from Debian's own source
# package once and kept outside the clone, under
# ${XDG_CACHE_HOME:-~/.cache}/rq-items/cross/TARGET/, one folder per source
# version; a second run prints the kept prefix at once. Progress goes to
# standard error, so that `prefix=$(tools/cross-deps.sh ...)` takes the
# prefix alone.
set -euo pipefail

usage() {
    echo "usage: $0 zlib|gettextpo mingw|wasm" >&2
    exit 2
}
[ $# -eq 2 ] || usage
library=$1
target=$2
cache=${XDG_CACHE_HOME:-$HOME/.cache}/rq-items/cross/$target

# The version apt would fetch for a source package: the one the cache is
# keyed by, so that a new Debian release is built again.
source_version() {
    local dsc
    dsc=$(apt-get source --print-uris -qq "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')
    if [ -z "$dsc" ]; then
        echo "$0: apt has no source package \"$1\"; tools/install-deps.sh adds the source entries" >&2
        exit 1
    fi
    dsc=${dsc#"$1"_}
    echo "${dsc%.dsc}"
}

# Fetches and unpacks a Debian source package into the folder $2 (Debian's
# patches applied) and prints the unpacked tree's path.
unpack_source() {
    local package=$1 work=$2
    (cd "$work" && apt-get source -qq "$package" >&2)
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1
}

# Runs a build step with its output kept in a log, shown only on failure.
logged() {
    local log=$1
    shift
    if ! "$@" >>"$log" 2>&1; then
        echo "$0: failed: $* (the end of $log follows)" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}

mingw_triplet=x86_64-w64-mingw32

# Debian's patches touch configure.ac and Makefile.am files, which would
# make the build run automake and autoconf again (Debian's own build does,
# through dh_autoreconf). None of those changes concerns a static
# libgettextpo, so the generated files are made newer than their inputs
# instead: everything at one old time, aclocal.m4 after it, the files made
# from it after that.
keep_generated_files() {
    local tree=$1 old=946684800
    find "$tree" -exec touch -h -d "@$old" {} +
    find "$tree" -name aclocal.m4 -exec touch -d "@$((old + 3600))" {} +
    find "$tree" \( -name configure -o -name Makefile.in -o -name config.h.in \) \
        -exec touch -d "@$((old + 7200))" {} +
}

# libgettextpo alone, from gettext-tools: static, no NLS, no Java, no C++.
# Its Makefile's parallel jobs race on the generated headers, so one job.
gettextpo_mingw() {
    local version prefix tree
    version=$(source_version gettext)
    prefix=$cache/gettextpo-$version
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return
    fi
    echo "Building libgettextpo $version for Windows (a few minutes, once; kept in $prefix)" >&2
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/build.XXXXXX")
    # Whatever happens, no half-built tree is left behind.
    trap 'rm -rf "$work"' EXIT
    tree=$(unpack_source gettext "$work")
    keep_generated_files "$tree"
    local log=$work/build.log
    (
        cd "$tree/gettext-tools"
        logged "$log" ./configure --host=$mingw_triplet --prefix="$prefix" \
            --disable-shared --disable-nls --disable-java --disable-c++ \
            CC=$mingw_triplet-gcc-posix
        logged "$log" make -C libgettextpo -j1
        # Staged, then moved into place whole: a build on the machine at the
        # same time finds either nothing or the finished prefix.
        logged "$log" make -C libgettextpo install DESTDIR="$work/staged"
    )
    touch "$work/staged$prefix/.complete"
    rm -rf "$prefix"
    mv -T "$work/staged$prefix" "$prefix" 2>/dev/null || [ -f "$prefix/.complete" ]
    echo "$prefix"
}

# The WebAssembly half, with Debian's emscripten, kept the same way. Its
# optimiser takes its node modules from Debian's folder, which another node
# on PATH does not search.
wasm_build() {
    local name=$1 package=$2 version prefix tree log
    version=$(source_version "$package")
    prefix=$cache/$name-$version
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return
    fi
    echo "Building $name $version for the page (once; kept in $prefix)" >&2
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    tree=$(unpack_source "$package" "$work")
    keep_generated_files "$tree"
    log=$work/build.log
    (
        if [ "$name" = zlib ]; then
            # zlib's own configure, static; the project is built against the
            # zconf.h made here, so that z_off_t is the same on both sides
            # (a mismatch traps at run time).
            cd "$tree"
            logged "$log" env CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 ./configure --static --prefix="$prefix"
            logged "$log" make -j "$(nproc)" libz.a
            logged "$log" make install DESTDIR="$work/staged"
        else
            # A cross build, since emscripten's programs cannot run here. No
            # threads in the page, so setlocale(..., NULL) is safe there: a
            # cross build cannot test it, and guessing "unsafe" makes gnulib
            # ask for a lock that libgettextpo leaves to a libintl we do not link.
            cd "$tree/gettext-tools"
            logged "$log" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
                --disable-shared --disable-nls --disable-java --disable-c++ --disable-openmp \
                --disable-threads gl_cv_func_setlocale_null_all_mtsafe=yes \
                gl_cv_func_setlocale_null_one_mtsafe=yes CFLAGS=-O2
            logged "$log" emmake make -C libgettextpo -j1
            logged "$log" emmake make -C libgettextpo install DESTDIR="$work/staged"
        fi
    )
    touch "$work/staged$prefix/.complete"
    rm -rf "$prefix"
    mv -T "$work/staged$prefix" "$prefix" 2>/dev/null || [ -f "$prefix/.complete" ]
    echo "$prefix"
}

case "$library:$target" in
zlib:mingw)
    # Debian's own (libz-mingw-w64-dev), where the toolchain looks already.
    echo "/usr/$mingw_triplet"
    ;;
gettextpo:mingw)
    gettextpo_mingw
    ;;
zlib:wasm)
    wasm_build zlib zlib
    ;;
gettextpo:wasm)
    wasm_build gettextpo gettext
    ;;
*)
    usage
    ;;
esac
