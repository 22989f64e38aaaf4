# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
# bash completion for rq-items.
#
# The commands, their operands and the options are read from
# "rq-items --help" (and "rq-items COMMAND --help" where a command has its
# own), so a new command completes without a change here. An operand named
# IMAGE, ORIGINAL, EDITED, TRANSLATED, IMAGE_x or x_IMAGE completes SNES images, TEXTFILE (or any
# name with TEXT, DUMP or PO in it) dump files, OUT or PATCH patches, and a
# placeholder with an extension (FILE.po, OUT.png) files of that kind.

# Prints the help of the rq-items being completed, once per shell and program.
_rq_items_help() {
    local program=$1
    if [[ ${_rq_items_help_program-} != "$program" ]]; then
        _rq_items_help_text=$("$program" --help 2>/dev/null)
        _rq_items_help_program=$program
    fi
    printf '%s\n' "$_rq_items_help_text"
}

# The words of a command's line under "Commands:", the command first.
_rq_items_synopsis() {
    _rq_items_help "$1" | awk -v want="$2" '
        /^[A-Za-z]/ { inside = ($0 ~ /^Commands:/); next }
        inside && /^  [a-z]/ && ($1 == want || want == "") {
            line = $0; sub(/   .*/, "", line); print line }'
}

_rq_items_files() {
    case $1 in
    IMAGE | IMAGE_* | *_IMAGE | ORIGINAL | EDITED | TRANSLATED) _filedir '@(smc|sfc|fig)' ;;
    *.po) _filedir '@(po|pot)' ;;
    *.png) _filedir png ;;
    *TEXT* | *DUMP* | *PO*) _filedir '@(txt|po|pot)' ;;
    OUT | PATCH | *PATCH*) _filedir '@(bps|ips)' ;;
    *) _filedir ;;
    esac
}

_rq_items() {
    local cur prev words cword
    _init_completion || return
    local program=${words[0]}
    type -P "$program" >/dev/null 2>&1 || [[ -x $program ]] || program=rq-items

    # The command is the first word after the program that is no option.
    local command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(_rq_items_synopsis "$program" "" | awk '{ print $1 }')" -- "$cur"))
        fi
        return
    fi

    local synopsis
    synopsis=$(_rq_items_synopsis "$program" "$command")
    # An option followed by a placeholder (-o OUT) takes a value.
    local -A takes_value=()
    local word previous=""
    for word in $synopsis; do
        word=${word//[\[\]]/}
        [[ $previous == -* && $word != -* && $word == [A-Z]* ]] && takes_value[$previous]=$word
        previous=$word
    done

    if [[ -n $prev && -n ${takes_value[$prev]-} ]]; then
        _rq_items_files "${takes_value[$prev]}"
        return
    fi

    if [[ $cur == -* ]]; then
        local options
        options=$({
            _rq_items_help "$program" | sed -n '/^Options:/,/^$/p'
            printf '%s\n' "$synopsis"
            "$program" "$command" --help 2>/dev/null
        } | grep -oE '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[][ ,|(]//' | sort -u)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # Which operand is this? Count the earlier ones, skipping options and
    # their values.
    local operand=0
    for ((i = i + 1; i < cword; i++)); do
        if [[ -n ${words[i]} && -n ${takes_value[${words[i]}]-} ]]; then
            ((i++))
        elif [[ ${words[i]} != -* ]]; then
            ((operand++))
        fi
    done
    # The placeholders after the command name, leaving out option values.
    local placeholders=() n=0
    previous=""
    for word in $synopsis; do
        word=${word//[\[\]]/}
        if ((n++ > 0)) && [[ $word == [A-Z]* && -z ${takes_value[$previous]-} ]]; then
            placeholders+=("$word")
        fi
        previous=$word
    done
    if ((operand < ${#placeholders[@]})); then
        _rq_items_files "${placeholders[operand]}"
    fi
}
complete -F _rq_items rq-items
