#!/usr/bin/env bash
# Turn ON of 2,000 new files under Wine, timed for one or more builds of vantelo-cli.exe
# side by side (say, before and after a change): each run a fresh target, the builds taking
# turns, the median of the runs printed per build. A benchmark: it asserts nothing.
# usage: bench/wine-on.sh [-n RUNS] [-f FILES] CLI.exe...
set -euo pipefail
runs=7 files=2000
while getopts n:f: o; do
    case $o in
    n) runs=$OPTARG ;;
    f) files=$OPTARG ;;
    *) exit 64 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-f FILES] CLI.exe..." >&2; exit 64; }

. "$(dirname "$0")/common.sh"
vantelo_winerun
work=$vantelo_scratch

mkdir -p "$work/game/multi/patch"
head -c $((files * 1024)) /dev/urandom | split -b 1024 -a 5 -d --additional-suffix=.dat - \
    "$work/game/multi/patch/file"
declare -A times
for ((r = 0; r < runs; r++)); do
    for exe in "$@"; do
        find "$work/game/multi" -maxdepth 1 -type f -delete
        start=$(date +%s.%N)
        (cd "$work/game/multi" && wine "$exe" on patch >/dev/null)
        end=$(date +%s.%N)
        [ "$(find "$work/game/multi" -maxdepth 1 -name '*.dat' | wc -l)" = "$files" ] ||
            echo "CHECK FAILED: $exe did not copy $files files" >&2
        times[$exe]+="$(echo "$end - $start" | bc) "
    done
done
for exe in "$@"; do
    # shellcheck disable=SC2086
    printf '%-60s median %.3f s of %d runs: %s\n' "$exe" "$(median ${times[$exe]})" "$runs" \
        "${times[$exe]}"
done
