#!/bin/bash
# The bash completion of kalvenrum, sourced into this shell and asked as bash
# asks it: the words of the line split as bash splits them ("=" breaks
# words), the word under the cursor last.
#
#   completion_test.sh COMPLETION_FILE PROGRAM
#
# PROGRAM's --help names the options that must all be offered.
set -u

completion=$1
program=$(realpath -- "$2")
failures=0

# shellcheck source=/dev/null
source "$completion" || { echo "cannot source $completion"; exit 1; }

# Completes the line (its last word the one under the cursor, possibly
# empty) and prints the completions sorted, one a line.
complete_line() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    # bash's own split: at blanks, and "=" a word of its own.
    local spaced=${line//=/ = }
    read -r -a COMP_WORDS <<<"$spaced"
    # After a blank the word under the cursor is empty; after "=" it is "=".
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kalvenrum
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local line=$1 expected actual
    shift
    expected=$(printf '%s\n' "$@" | sort)
    actual=$(complete_line "$line")
    if [[ $actual != "$expected" ]]; then
        echo "FAILED: '$line'"
        echo "  expected: $(echo $expected)"
        echo "  got:      $(echo $actual)"
        failures=$((failures + 1))
    fi
}

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir" || exit 1
mkdir charts
touch week.png plot.SVG notes.txt days.ics charts/old.png

all=(--birth --date --person --json --critical --days --best --worst --ics --chart --scale --report
     --standard --dest --printer --sheet --month --print --help --version --json-lines --compare --notify --ahead)
today=$(date +%Y-%m-%d)

expect "kalvenrum " "${all[@]}"
expect "kalvenrum --b" --best --birth
expect "kalvenrum --st" --standard
expect "kalvenrum --sh" --sheet
expect "kalvenrum --birth 1975-03-05 --b" --best
expect "kalvenrum --birth=05-03-75 --b" --best
expect "kalvenrum --birth 05-03-75 --critical --ics - --c" --chart --compare
expect "kalvenrum --notify --ahead " 0 1 2 3 7 14 31
expect "kalvenrum --standard " latin2 mazovia plain windows utf8
expect "kalvenrum --standard u" utf8
expect "kalvenrum --standard=" latin2 mazovia plain windows utf8
expect "kalvenrum --standard=ma" mazovia
expect "kalvenrum --report raport --days " R M
expect "kalvenrum --days 7 --report=raport --days " R M
expect "kalvenrum --critical --days "
expect "kalvenrum --scale 1" 1 10 11 12 13 14 15 16
expect "kalvenrum --chart " - charts plot.SVG week.png
expect "kalvenrum --chart charts/" charts/old.png
expect "kalvenrum --ics " - charts days.ics
expect "kalvenrum --ics=d" days.ics
expect "kalvenrum --dest L" LPT1 LPT2 LPT3
expect "kalvenrum --report n" notes.txt
expect "kalvenrum --date " "$today"
expect "kalvenrum --birth "
expect "kalvenrum --best "
expect "kalvenrum --help "
expect "kalvenrum --version --"

# Where "=" does not break words the option stays in front of its value.
COMP_WORDS=(kalvenrum --standard=pl)
COMP_CWORD=1
COMPREPLY=()
_kalvenrum
[[ "${COMPREPLY[*]}" == "--standard=plain" ]] || {
    echo "FAILED: one word --standard=pl gave '${COMPREPLY[*]}'"
    failures=$((failures + 1))
}

# Every option --help names is offered.
offered=$(complete_line "kalvenrum --")
help=$("$program" --help) || { echo "FAILED: $program --help"; exit 1; }
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qx -- "$option" <<<"$offered" || {
        echo "FAILED: --help names $option, which is not completed"
        failures=$((failures + 1))
    }
done

((failures == 0)) && echo "all completions as expected"
exit $((failures > 0))
