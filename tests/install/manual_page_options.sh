#!/bin/bash
# The options section of the manual page describes every option --help
# names, and --help every option of that section.
#
#   manual_page_options.sh MANUAL_PAGE PROGRAM
set -u
manual=$1
program=$2
help=$("$program" --help) || { echo "FAILED: $program --help"; exit 1; }
# In the page's source a dash of an option is written \-.
options() { grep -o -- '--[a-z][a-z0-9-]*' | sort -u; }
in_help=$(options <<<"$help")
in_manual=$(sed -n '/^\.SH OPCJE/,/^\.SH /p' "$manual" | sed 's/\\-/-/g' | options)
if [[ $in_help != "$in_manual" ]]; then
    echo "FAILED: the options differ (< --help, > manual page):"
    diff <(echo "$in_help") <(echo "$in_manual")
    exit 1
fi
echo "the manual page and --help name the same options"
