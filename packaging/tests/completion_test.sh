#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Types command lines into a real interactive bash (with bash-completion)
# and a real interactive zsh (with compinit), each on a terminal of tmux,
# presses Tab once and reads what the shell shows: the list of candidates,
# or the word it completed.
#   completion_test.sh BASH_COMPLETION ZSH_COMPLETION RQ_ITEMS [TRANSCRIPT_DIR]
# Both shells answer the same table. The expected commands come from
# "rq-items --help", so the test follows the program when a command is
# added. Each shell's screens are kept in TRANSCRIPT_DIR/SHELL.txt.
# Exit status 77: skipped.
set -uo pipefail

bash_completion=$(realpath "$1")
zsh_completion=$(realpath "$2")
program=$(realpath "$3")
transcripts=${4:-}

skip() {
    echo "SKIPPED: $*"
    exit 77
}
framework=/usr/share/bash-completion/bash_completion
if command -v pkg-config >/dev/null && dir=$(pkg-config --variable=datadir bash-completion 2>/dev/null); then
    framework=$dir/bash-completion/bash_completion
fi
[ -r "$framework" ] || skip "bash-completion is not installed (tools/install-deps.sh installs it)"
for tool in tmux zsh; do
    command -v $tool >/dev/null || skip "$tool is not installed (tools/install-deps.sh installs it)"
done

work=$(mktemp -d)
socket=$work/tmux.socket
terminal() { tmux -S "$socket" -f /dev/null "$@"; }
trap 'terminal kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/files/saves" "$work/home" "$work/zsh-functions"
ln -s "$program" "$work/bin/rq-items"
ln -s "$zsh_completion" "$work/zsh-functions/_rq-items"
touch "$work/files/"{game.smc,other.SFC,copier.fig,names.txt,es.po,names.pot,fix.bps,old.ips,notes.md}
[ -n "$transcripts" ] && mkdir -p "$transcripts"

# Each shell lists every candidate at the first Tab, one a line where it
# can, without colours, questions or pages.
cat >"$work/home/bashrc" <<EOF
PS1='\$ '
source "$framework"
source "$bash_completion"
bind 'set show-all-if-ambiguous on'
bind 'set completion-display-width 0'
bind 'set completion-query-items -1'
bind 'set page-completions off'
bind 'set colored-stats off'
bind 'set bell-style none'
cd "$work/files"
EOF
cat >"$work/home/.zshrc" <<EOF
PS1='%% '
fpath=("$work/zsh-functions" \$fpath)
autoload -Uz compinit && compinit -u -D
unsetopt list_ambiguous beep
cd "$work/files"
EOF

# Starts SHELL (bash or zsh) on a fresh terminal; waits for its prompt.
start_shell() {
    local shell=$1 prompt=$2
    local environment=(env -i HOME="$work/home" ZDOTDIR="$work/home" PATH="$work/bin:$PATH" TERM=screen
        LANG=C.UTF-8 LC_ALL=C.UTF-8)
    case $shell in
    bash) terminal new-session -d -s "$shell" -x 100 -y 50 "${environment[@]}" bash --rcfile "$work/home/bashrc" -i ;;
    zsh) terminal new-session -d -s "$shell" -x 100 -y 50 "${environment[@]}" zsh -d -i ;;
    esac
    for _ in $(seq 100); do
        [ "$(screen_of "$shell" | head -n 1)" = "${prompt% }" ] && return 0
        sleep 0.1
    done
    echo "$shell showed no prompt:"
    screen_of "$shell"
    return 1
}

screen_of() { terminal capture-pane -p -t "$1" | sed -e 's/ *$//' -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# The screen once it has stopped changing: the same for three looks in a
# row.
settled_screen() {
    local shell=$1 before="" now same=0
    for _ in $(seq 100); do
        now=$(screen_of "$shell")
        if [ "$now" = "$before" ]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && break
        else
            same=0
        fi
        before=$now
        sleep 0.2
    done
    printf '%s\n' "$now"
}

# Waits up to SECONDS for SHELL's screen to be exactly WANT (or, with
# "differs", for it to be anything but WANT); returns 1 on time-out.
wait_screen() {
    local shell=$1 how=$2 want=$3 seconds=$4 now
    for _ in $(seq $((seconds * 10))); do
        now=$(screen_of "$shell")
        case $how in
        is) [ "$now" = "$want" ] && return 0 ;;
        differs) [ "$now" != "$want" ] && return 0 ;;
        esac
        sleep 0.1
    done
    return 1
}

# Brings SHELL to an empty screen with an empty prompt, then types LINE and
# waits until the shell shows it, so that no key of one case reaches the
# shell before it has finished the last. A busy machine may delay each
# step; none is taken for done before the screen shows it.
type_line() {
    local shell=$1 prompt=$2 line=$3 shown attempt
    shown=$(sed 's/ *$//' <<<"$prompt$line")
    for attempt in 1 2 3; do
        terminal send-keys -t "$shell" C-c
        sleep 0.2
        terminal send-keys -t "$shell" -l "clear"
        terminal send-keys -t "$shell" Enter
        if wait_screen "$shell" is "${prompt% }" 10; then
            terminal clear-history -t "$shell"
            terminal send-keys -t "$shell" -l "$line"
            wait_screen "$shell" is "$shown" 10 && return 0
        fi
        echo "note: $shell did not show \"$line\" at attempt $attempt:" >&2
        screen_of "$shell" >&2
    done
    return 1
}

# Types LINE and one Tab into SHELL; prints the candidates the shell listed,
# sorted, on one line, or the word it completed when it listed none, or
# nothing. Directories lose their "/". WANT is what the case expects: when
# it expects nothing, the Tab is given a second to show something; else
# the screen is waited for until it changes.
complete_line() {
    local shell=$1 prompt=$2 line=$3 want=$4 before screen first listing
    type_line "$shell" "$prompt" "$line" || return 0
    before=$(screen_of "$shell")
    terminal send-keys -t "$shell" Tab
    if [ -n "$want" ]; then
        wait_screen "$shell" differs "$before" 20
    else
        sleep 1
    fi
    screen=$(settled_screen "$shell")
    [ -n "$transcripts" ] && printf '%s\n\n' "$screen" >>"$transcripts/$shell.txt"
    first=$(head -n 1 <<<"$screen")
    listing=$(tail -n +2 <<<"$screen" | grep -v "^${prompt//\$/\\\$}")
    if [ -n "$listing" ]; then
        tr -s ' \t' '\n' <<<"$listing" | sed 's|/$||' | grep . | sort | tr '\n' ' ' | sed 's/ $//'
    elif [ "${first#"$prompt"}" != "$(sed 's/ *$//' <<<"$line")" ]; then
        local words
        read -ra words <<<"${first#"$prompt"}"
        echo "${words[-1]%/}"
    fi
}

commands=$("$program" --help | awk '/^[A-Za-z]/ { inside = ($0 ~ /^Commands:/); next }
                                    inside && /^  [a-z]/ { print $1 }' | sort | tr '\n' ' ')
commands=${commands% }
[ -n "$commands" ] || {
    echo "rq-items --help lists no commands"
    exit 1
}

images="copier.fig game.smc other.SFC saves"
cases=(
    "rq-items |$commands"
    "rq-items ch|$(tr ' ' '\n' <<<"$commands" | grep '^ch' | tr '\n' ' ' | sed 's/ $//')"
    "rq-items --v|--version"
    "rq-items dump |$images"
    "rq-items dump --j|--json"
    "rq-items insert game.smc |es.po names.pot names.txt saves"
    "rq-items insert game.smc names.txt --d|--dry-run"
    "rq-items patch game.smc copier.fig -o |fix.bps old.ips saves"
    "rq-items patch game.smc copier.fig --output |fix.bps old.ips saves"
    "rq-items patch game.smc -o fix.bps |$images"
    "rq-items checksum --header game.smc --f|--fix"
    "rq-items po game.smc -o |es.po names.pot saves"
    "rq-items po game.smc --l|--language"
    "rq-items po game.smc --language |"
    "rq-items apply fix.bps game.smc -o |$images"
    "rq-items apply --|--exact --help --output --version"
    "rq-items dump --|--header --help --json --table --version"
)

status=0
for shell in bash zsh; do
    if [ $shell = bash ]; then prompt='$ '; else prompt='% '; fi
    [ -n "$transcripts" ] && : >"$transcripts/$shell.txt"
    start_shell $shell "$prompt" || {
        status=1
        continue
    }
    for entry in "${cases[@]}"; do
        line=${entry%%|*} want=${entry#*|}
        got=$(complete_line $shell "$prompt" "$line" "$want")
        if [ "$got" = "$want" ]; then
            echo "ok   $shell: \"$line\" -> $got"
        else
            echo "FAIL $shell: \"$line\": got \"$got\", want \"$want\""
            status=1
        fi
    done
    terminal kill-session -t $shell
done
exit $status
