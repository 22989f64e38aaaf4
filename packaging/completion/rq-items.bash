# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
# bash completion for rq-items.
#
# The commands and their operands are read from "rq-items --help", each
# command's own options from "rq-items COMMAND --help", so a new command or
# option completes without a change here. An operand or option value named
# IMAGE, ORIGINAL, EDITED, TRANSLATED, IMAGE_x or x_IMAGE completes SNES
# images, PO_FILE (or FILE.po) PO files, TEXTFILE (or any name with TEXT or DUMP in it)
# dumps and PO files, OUT or PATCH patches, OUT.png
# pictures, and LL nothing.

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
    PO_FILE | *.po) _filedir '@(po|pot)' ;;
    *.png) _filedir png ;;
    *TEXT* | *DUMP*) _filedir '@(txt|po|pot)' ;;
    OUT | PATCH | *PATCH*) _filedir '@(bps|ips)' ;;
    LL) ;;
    *) _filedir ;;
    esac
}

# Each option of a help's "Options" lines, with the placeholder of its value
# if it takes one: "  -o, --output OUT  text" gives "-o OUT" and
# "--output OUT".
_rq_items_options() {
    awk '/^Options/ { inside = 1; next }
        /^$/ { inside = 0 }
        inside {
            names = ""; value = ""
            for (i = 1; i <= NF; i++) {
                word = $i; sub(/,$/, "", word)
                if (word ~ /^-/) { names = names " " word; continue }
                if (word ~ /^[A-Z][A-Z_]*$/) value = word
                break
            }
            n = split(names, list, " ")
            for (k = 1; k <= n; k++) print list[k], value
        }'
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
            COMPREPLY=($(compgen -W "$(_rq_items_help "$program" | _rq_items_options | awk '{ print $1 }')" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(_rq_items_synopsis "$program" "" | awk '{ print $1 }')" -- "$cur"))
        fi
        return
    fi

    local synopsis options
    synopsis=$(_rq_items_synopsis "$program" "$command")
    options=$("$program" "$command" --help 2>/dev/null | _rq_items_options)
    local -A takes_value=()
    local name value
    while read -r name value; do
        [[ -n $value ]] && takes_value[$name]=$value
    done <<<"$options"

    if [[ -n $prev && -n ${takes_value[$prev]-} ]]; then
        _rq_items_files "${takes_value[$prev]}"
        return
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(awk '{ print $1 }' <<<"$options")" -- "$cur"))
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
    local placeholders=() n=0 word previous=""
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
