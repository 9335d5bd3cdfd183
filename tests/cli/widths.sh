#!/usr/bin/env bash
# What people read in a terminal or a plain editor fits its width: vantelo-cli's help and
# each verb's in 80 columns, the players' README.txt in 78 (its VERSION stands for a
# shorter number). Usage: widths.sh PATH_TO_VANTELO_CLI PATH_TO_README
set -u
. "$(dirname "$0")/../support/testlib.sh"
cli=$1
readme=$2

# too_wide WIDTH WHAT: the lines of standard input longer than WIDTH, each one a failure.
too_wide() {
    local width=$1 what=$2 line number=0
    while IFS= read -r line; do
        number=$((number + 1))
        if [ ${#line} -gt "$width" ]; then
            fail "$(printf '%s line %d has %d columns (at most %d): %s' \
                "$what" "$number" "${#line}" "$width" "$line")"
        fi
    done
}

verbs=$("$cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && /^  [a-z]/ { print $1 }')
[ -n "$verbs" ] || fail "no verbs found in the help"
too_wide 80 "vantelo-cli --help" < <("$cli" --help)
for verb in $verbs; do
    too_wide 80 "vantelo-cli $verb --help" < <("$cli" "$verb" --help)
done

too_wide 78 "$(basename "$readme")" <"$readme"
if grep -q $'[\t\r]' "$readme"; then
    fail "$readme holds a tab or a carriage return (the package adds CR LF itself)"
fi

finish "%d line(s) too wide or with a tab or carriage return" "all lines fit"
