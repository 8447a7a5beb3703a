#!/bin/bash
# The manual page reads as written: mandoc finds nothing to warn about, and
# man shows the JSON examples (a macro line's quotes, the lines of the
# unfilled example) character for character.
#
#   manual_page_text.sh MANUAL_PAGE
set -u
manual=$1
failed=0
fail() { echo "FAILED: $*"; failed=1; }

lint=$(mandoc -T lint -W warning "$manual" 2>&1)
status=$?
[[ $status -eq 0 && -z $lint ]] || fail "mandoc -T lint (status $status): $lint"

# Wide enough that no line of the page is broken or hyphenated.
page=$(MANWIDTH=400 MAN_KEEP_FORMATTING= man --nh --nj -l "$manual" 2>&1) || fail "man -l: $page"
expected=('zawsze jeden obiekt {"meta": {...}, "days": [...]}')
# The lines between .nf and .fi, as the source writes them.
while IFS= read -r line; do
    expected+=("$(sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/^ *//' <<<"$line")")
done < <(sed -n '/^\.nf$/,/^\.fi$/{/^\./!p}' "$manual")
[[ ${#expected[@]} -gt 1 ]] || fail "no unfilled example found in $manual"
for text in "${expected[@]}"; do
    grep -qF -- "$text" <<<"$page" || fail "man does not show: $text"
done
[[ $failed -eq 0 ]] && echo "the manual page reads as written (${#expected[@]} lines checked)"
exit $failed
