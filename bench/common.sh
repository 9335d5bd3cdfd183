# Sourced by the benchmark scripts: the set-up every script shares (scripts/setup.sh), and
# what the benchmarks share besides, said once.
# Usage: . "$(dirname "$0")/common.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"

# A line of progress, on standard error, so that the table alone goes to standard output.
log() { printf '%s\n' "$*" >&2; }

# median FIGURE...: the middle one, or the mean of the middle two.
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END {
    print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
