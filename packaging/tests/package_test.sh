#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The Debian package as a packager meets it, built once from the finished
# build tree and then judged by Debian's own tools.
#   package_test.sh build   BUILD_DIR WORK_DIR   cpack -G DEB, unpacked too
#   package_test.sh lintian WORK_DIR             no error, no warning
#   package_test.sh compose WORK_DIR APP_ID      the software centre keeps it
# Exit status 77 means skipped (the reason is printed).
set -uo pipefail

skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}

need() {
    command -v "$1" >/dev/null || skip "$1 is not installed (tools/install-deps.sh installs it)"
}

# The one package of the last build, or a skip when the build was skipped.
package() {
    [ -e "$work/skipped" ] && skip "$(cat "$work/skipped")"
    local debs=("$work"/deb/*.deb)
    [ -f "${debs[0]}" ] || {
        echo "no package in $work/deb: run the packaging.deb test first"
        exit 1
    }
    echo "${debs[0]}"
}

mode=$1
case $mode in
build)
    build=$2 work=$3
    rm -rf "$work"
    mkdir -p "$work"
    if [ -n "${RQ_PACKAGE_SKIP_REASON:-}" ]; then
        echo "$RQ_PACKAGE_SKIP_REASON" >"$work/skipped"
        skip "$RQ_PACKAGE_SKIP_REASON"
    fi
    need dpkg-deb
    # Installs the finished build into CPack's staging folder; nothing is
    # compiled again.
    if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        exit 1
    fi
    deb=$(package) || exit 1
    dpkg-deb -x "$deb" "$work/tree" || exit 1
    echo "built $deb:"
    dpkg-deb -c "$deb" | awk '{ print $1, $3, $6 }'
    ;;
lintian)
    work=$2
    need lintian
    deb=$(package) || exit $?
    # Root is told that running as root is not recommended; that is all.
    lintian --fail-on error,warning --display-info "$deb" 2>&1 | grep -v 'running with root privileges'
    status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] && echo "lintian: no error and no warning for $(basename "$deb")"
    exit "$status"
    ;;
compose)
    work=$2 app_id=$3
    need appstreamcli
    [ -x /usr/libexec/appstreamcli-compose ] || command -v appstreamcli-compose >/dev/null ||
        skip "appstreamcli compose is not installed (appstream-compose; tools/install-deps.sh installs it)"
    deb=$(package) || exit $?
    out=$work/compose
    rm -rf "$out"
    report=$(appstreamcli compose --no-net --no-color --print-report=full --origin=rq-item-name-edit \
        --result-root="$out" "$work/tree" 2>&1)
    status=$?
    echo "$report"
    [ "$status" -eq 0 ] || exit 1
    if grep -qiE '^ *(E|W):|error|warning' <<<"$report"; then
        echo "appstreamcli compose reported a problem"
        exit 1
    fi
    catalog=$(find "$out" -name '*.xml.gz' | head -n 1)
    [ -n "$catalog" ] && zcat "$catalog" | grep -q "<id>$app_id</id>" || {
        echo "the catalogue lost the component $app_id"
        exit 1
    }
    icon=$(find "$out" -path '*/64x64/*.png' | head -n 1)
    [ -n "$icon" ] || {
        echo "the catalogue has no 64x64 icon"
        exit 1
    }
    echo "compose kept $app_id with icons:" $(find "$out" -name '*.png' | sed 's|.*/\([0-9]*x[0-9]*\)/.*|\1|' | sort -n)
    ;;
*)
    echo "usage: $0 build|lintian|compose ..." >&2
    exit 2
    ;;
esac
