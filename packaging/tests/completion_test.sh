#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Loads bash-completion and our completion for rq-items into a fresh bash and
# completes a few command lines in a folder of sample files.
#   completion_test.sh COMPLETION RQ_ITEMS [ZSH_COMPLETION]
# The expected commands come from "rq-items --help" here, so the test follows
# the program when a command is added. Exit status 77: skipped.
set -uo pipefail

completion=$(realpath "$1")
program=$(realpath "$2")
zsh_completion=${3:+$(realpath "$3")}
framework=/usr/share/bash-completion/bash_completion
if command -v pkg-config >/dev/null && dir=$(pkg-config --variable=datadir bash-completion 2>/dev/null); then
    framework=$dir/bash-completion/bash_completion
fi
[ -r "$framework" ] || {
    echo "SKIPPED: bash-completion is not installed (tools/install-deps.sh installs it)"
    exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/files/saves"
ln -s "$program" "$work/bin/rq-items"
touch "$work/files/"{game.smc,other.SFC,copier.fig,names.txt,fix.bps,old.ips,notes.md}

# Completes one command line (its last word is the one being completed) and
# prints the candidates sorted, on one line.
complete_line() {
    PATH="$work/bin:$PATH" bash --norc --noprofile -c '
        cd "$1/files" || exit 1
        source "$2" && source "$3" || exit 1
        read -ra COMP_WORDS <<<"$4"
        [[ $4 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$4 COMP_POINT=${#4}
        _rq_items rq-items "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
        _ "$work" "$framework" "$completion" "$1"
}

status=0
expect() {
    local line=$1 want=$2 got
    got=$(complete_line "$line")
    got=${got% }
    if [ "$got" = "$want" ]; then
        echo "ok   \"$line\" -> $got"
    else
        echo "FAIL \"$line\": got \"$got\", want \"$want\""
        status=1
    fi
}

commands=$("$program" --help | awk '/^[A-Za-z]/ { inside = ($0 ~ /^Commands:/); next }
                                    inside && /^  [a-z]/ { print $1 }' | sort | tr '\n' ' ')
[ -n "$commands" ] || {
    echo "rq-items --help lists no commands"
    exit 1
}
expect "rq-items " "${commands% }"
expect "rq-items ch" "$(tr ' ' '\n' <<<"$commands" | grep '^ch' | tr '\n' ' ' | sed 's/ $//')"
expect "rq-items --v" "--version"
expect "rq-items dump " "copier.fig game.smc other.SFC saves"
expect "rq-items dump --j" "--json"
expect "rq-items insert game.smc " "names.txt saves"
expect "rq-items insert game.smc names.txt --d" "--dry-run"
expect "rq-items patch game.smc copier.fig -o " "fix.bps old.ips saves"
expect "rq-items patch game.smc -o fix.bps " "copier.fig game.smc other.SFC saves"
expect "rq-items checksum --header game.smc --f" "--fix"

if [ -n "$zsh_completion" ]; then
    if command -v zsh >/dev/null; then
        if zsh -n "$zsh_completion"; then
            echo "ok   zsh reads $(basename "$zsh_completion")"
        else
            echo "FAIL zsh cannot read $zsh_completion"
            status=1
        fi
    else
        echo "zsh is not installed: its completion was not read"
    fi
fi
exit $status
