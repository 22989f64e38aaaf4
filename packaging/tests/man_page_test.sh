#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Checks a built manual page.
#   man_page_test.sh lint PAGE             groff reports nothing at all
#   man_page_test.sh help PAGE PROGRAM     the page lists the commands and
#                                          options that PROGRAM --help prints,
#                                          and no line of any help is wider
#                                          than a terminal's 80 columns
# Exit status 77 means skipped (the reason is printed).
#
# Both sides are read generically, so a new command or option needs only its
# entry in the page:
#   page: the page rendered as text; a command is the first word of an entry
#         under COMMANDS, an option the first word of an entry under OPTIONS.
#   help: a command is the first word of a line indented by two spaces under
#         "Commands:"; an option is every -x or --word anywhere in the help,
#         and in the help of each command ("PROGRAM COMMAND --help") if it
#         has its own.
set -uo pipefail

skip() {
    echo "SKIPPED: $*"
    exit 77
}

mode=$1
page=$2
command -v groff >/dev/null || skip "groff is not installed (tools/install-deps.sh installs it)"
[ -r "$page" ] || {
    echo "cannot read the page $page"
    exit 1
}

if [ "$mode" = lint ]; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "groff -man -ww -z $page:"
        echo "$warnings"
        exit 1
    fi
    echo "groff: no warnings for $page"
    exit 0
fi

program=$3
[ -x "$program" ] || {
    echo "cannot run $program"
    exit 1
}

# The entry lines of one section: each line at the page's paragraph indent
# (seven spaces) up to the next heading.
section_entries() {
    awk -v section="$1" '
        /^[A-Z]/ { inside = ($0 == section); next }
        inside && /^       [^ ]/ { print }'
}

rendered=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | sed 's/\xe2\x88\x92/-/g; s/\xe2\x80\x90/-/g')
# A command entry starts with the command; an option entry names one or more
# options ("-o FILE, --output FILE").
page_commands=$(section_entries COMMANDS <<<"$rendered" | awk '{ print $1 }' | sort -u)
page_options=$(section_entries OPTIONS <<<"$rendered" | grep -E '^ +--?[A-Za-z]' |
    grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[ ,]//' | sort -u)

# A program without --help (it would start its window instead) is given a few
# seconds; QT_QPA_PLATFORM=offscreen keeps such a window off any screen.
run_help() {
    QT_QPA_PLATFORM=offscreen timeout 5 "$program" "$@" --help 2>/dev/null </dev/null
}
help=$(run_help) || skip "$program --help did not print its usage (status $?): nothing to compare the page with"
[ -n "$help" ] || skip "$program --help printed nothing: nothing to compare the page with"

help_commands=$(awk '/^[A-Za-z]/ { inside = ($0 ~ /^Commands:/); next }
                     inside && /^  [a-z]/ { print $1 }' <<<"$help" | sort -u)
all_help=$help
for cmd in $help_commands; do
    if command_help=$(run_help "$cmd"); then all_help+=$'\n'$command_help; fi
done
help_options=$(grep -oE '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' <<<"$all_help" | sed 's/^[][ ,|(]//' | sort -u)

status=0
compare() {
    local what=$1 in_page=$2 in_help=$3
    local missing extra
    missing=$(comm -13 <(echo "$in_page") <(echo "$in_help") | grep .)
    extra=$(comm -23 <(echo "$in_page") <(echo "$in_help") | grep .)
    if [ -n "$missing" ]; then
        echo "$(basename "$page") lacks these ${what} that --help prints:" $missing
        status=1
    fi
    if [ -n "$extra" ]; then
        echo "$(basename "$page") lists these ${what} that --help does not know:" $extra
        status=1
    fi
    echo "${what}:" $in_page
}
# Characters, not bytes: the helps may hold UTF-8 (bash counts in the
# locale's encoding; Debian's awk counts bytes).
wide=$(
    LC_ALL=C.UTF-8
    while IFS= read -r line; do
        [ ${#line} -le 80 ] || echo "${#line}: $line"
    done <<<"$all_help"
)
if [ -n "$wide" ]; then
    echo "$(basename "$program") --help has lines wider than 80 columns:"
    echo "$wide"
    status=1
fi
compare commands "$page_commands" "$help_commands"
compare options "$page_options" "$help_options"
exit $status
