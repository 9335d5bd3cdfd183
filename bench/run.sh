#!/usr/bin/env bash
# Switching and listing at scale, side by side with cp, rm, ls and sort on the same files
# in the same run. Builds what it needs, makes its fixtures under /tmp, prints one table.
# A benchmark, not a test: it asserts nothing. Usage: bench/run.sh [--quick]
# VANTELO_BENCH_CASES="1 5" runs only those cases; VANTELO_BENCH_BUILD picks the build.
set -euo pipefail

quick=0
case "${1:-}" in
    --quick) quick=1 ;;
    "") ;;
    *) echo "usage: $0 [--quick]" >&2; exit 64 ;;
esac

. "$(dirname "$0")/common.sh"
build=${VANTELO_BENCH_BUILD:-$vantelo_root/build-bench}
if (( quick )); then
    runs=3; many=(2000 20000); bigmib=64; needgib=2
else
    runs=5; many=(2000 20000 200000); bigmib=256; needgib=8
fi
bigcount=4

log "building vantelo-bench in $build"
(cd "$vantelo_root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" --target vantelo-bench -j"$vantelo_jobs" >/dev/null
bin=$build/bench/vantelo-bench

freegib=$(df -P -k /tmp | awk 'NR == 2 { print int($4 / 1048576) }')
if (( freegib < needgib )); then
    log "only ${freegib} GiB free under /tmp; this run needs about ${needgib} GiB"
    exit 1
fi
work=$(mktemp -d /tmp/vantelo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# One timed run of a command: prints "SECONDS PEAK_KIB STATUS". No sync before it: the
# resets delete each run's output while it is still in the page cache, so no run pays for
# another's writeback, and a reset costs a fraction of what deleting written-back files
# costs. Fixtures are synced once when made.
timed() { "$bin" measure "$@"; }

rows=()
declare -A vmedian peakkib

# bench KEY LABEL VPREP VRUN RPREP RRUN CHECK: the prep functions reset the fixture before
# every run (untimed); the run functions print one timed() line; CHECK looks at the state
# the first Vantelo run left, so that a run that did nothing cannot pass for a fast one.
# One untimed run of each side warms the cache for both; then the order alternates.
# R2RUN, optional: a second reference (rsync -a, the atomic copier), prepared by RPREP too.
bench() {
    local key=$1 label=$2 vprep=$3 vrun=$4 rprep=$5 rrun=$6 check=$7 r2run=${8:-}
    local vt=() rt=() r2t=() peak=0 note="" i side t k s sides
    log "case $label"
    $vprep; $vrun >/dev/null; $rprep; $rrun >/dev/null
    if [[ -n $r2run ]]; then $rprep; $r2run >/dev/null; fi
    for (( i = 0; i < runs; i++ )); do
        sides=$( (( i % 2 )) && echo r v || echo v r )
        [[ -n $r2run ]] && sides="$sides q"
        for side in $sides; do
            if [[ $side == v ]]; then
                $vprep; read -r t k s < <($vrun)
                vt+=("$t"); (( k > peak )) && peak=$k
                [[ $s == 0 ]] || note="vantelo exit $s"
                if (( i == 0 )) && ! $check; then note="CHECK FAILED"; fi
            elif [[ $side == r ]]; then
                $rprep; read -r t k s < <($rrun)
                rt+=("$t"); [[ $s == 0 ]] || note="reference exit $s"
            else
                $rprep; read -r t k s < <($r2run)
                r2t+=("$t"); [[ $s == 0 ]] || note="rsync exit $s"
            fi
        done
    done
    local vm rmed r2med=0
    vm=$(median "${vt[@]}"); rmed=$(median "${rt[@]}")
    [[ -n $r2run ]] && r2med=$(median "${r2t[@]}")
    vmedian[$key]=$vm; peakkib[$key]=$peak
    rows+=("$(awk -v l="$label" -v v="$vm" -v r="$rmed" -v q="$r2med" -v p="$peak" -v n="$note" 'BEGIN {
        printf "%-44s %10.1f %10.1f %6.2fx %9.1f", l, v * 1000, r * 1000, v / r, p / 1024
        if (q > 0) printf " %10.1f %6.2fx", q * 1000, v / q; else printf " %10s %7s", "-", "-"
        printf "  %s", n }')")
}

filecount() { find "$1" -maxdepth "${2:-1}" -type f | wc -l; }
nothing() { :; }

# 1. On, whole-folder mode, every name new to the target; cp -p of the same files.
c1prep() { find "$dir/target" -maxdepth 1 -type f -delete; }
c1v() { timed -- "$bin" on "$dir/target/patch"; }
c1r() { timed -- cp -pR "$dir/target/patch/." "$dir/target/"; }
c1q() { timed -- rsync -a "$dir/target/patch/" "$dir/target/"; }
c1check() { [[ $(filecount "$dir/target") == $((n + 1)) ]]; }

# 2. On over targets spelled in other case (FILE.DAT over file.dat); cp -p over files.
# Each run starts from the targets in other case again: without it every run after the
# first would switch the patch on over its own copies, which 2b measures.
c2prep() {
    find "$dir/target" -maxdepth 1 -type f -delete
    "$bin" files "$dir/target" "$n" --upper >/dev/null
}
c2v() { timed -- "$bin" on "$dir/target/patch"; }
c2r() { timed -- cp -pR "$dir/target/patch/." "$dir/ref/"; }
# rsync -a compares size and time first and would copy nothing over its own copies: -I
# makes it rewrite every file, as the switch and cp -p do.
c2q() { timed -- rsync -aI "$dir/target/patch/" "$dir/ref/"; }
# What the first run replaced is kept beside each name, hidden, with its record.
c2check() {
    [[ $(find "$dir/target" -maxdepth 1 -type f -not -name '.*' | wc -l) == $((n + 1)) ]] &&
        [[ $(find "$dir/target" -maxdepth 1 -type f -name '.vantelo-kept-*' | wc -l) == "$n" ]] &&
        [[ -z $(find "$dir/target" -maxdepth 1 -name 'file*' -print -quit) ]] &&
        cmp -s "$dir/target/patch/file0000001.dat" "$dir/target/FILE0000001.DAT"
}

# 3. Off of case 1; rm of the same names. The targets are written back first, as they
#    would be for a patch turned on some time ago, with its marker (off of a patch that is
#    not on asks first).
c3prep() {
    cp -pR "$dir/target/patch/." "$dir/target/"
    printf 'patch activated from path:patch\\..\\patch.act at time:2026-25-12--02-00-00\r\n' \
        >"$dir/target/patch.act"
    sync
}
c3v() { timed -- "$bin" off "$dir/target/patch"; }
c3r() { timed --cwd "$dir/target" -- rm -- "${names[@]}"; }
c3check() { [[ $(filecount "$dir/target") == 0 ]]; }

# 4. On, listed mode over 100 subfolders; one cp -p per subfolder.
c4prep() { find "$dir/target"/sub* -type f -delete; rm -f "$dir/target/"*.act; }
c4v() { timed -- "$bin" on "$dir/target/patch"; }
c4r() {
    timed -- sh -c 'for d in "$1"/patch/sub*; do cp -p "$d"/* "$1/${d##*/}/"; done' sh \
        "$dir/target"
}
c4check() { [[ $(find "$dir/target" -path "$dir/target/patch" -prune -o -type f -name 'file*' -print | wc -l) == "$n" ]]; }

# 5. On, a few large files; cp.
c5prep() { rm -f "$dir/target/"*.bin "$dir/target/"*.act; }
c5v() { timed -- "$bin" on "$dir/target/patch"; }
c5r() { timed -- cp "$dir/target/patch/"*.bin "$dir/target/"; }
c5check() { cmp -s "$dir/target/patch/large0.bin" "$dir/target/large0.bin"; }

# 6. listfiles over a folder of files, and the main window's scan of a folder of folders;
#    ls -f into sort -f.
c6lv() { timed -- "$bin" list "$dir/files/*"; }
c6lr() { timed -- sh -c 'ls -f "$1" | sort -f' sh "$dir/files"; }
c6lcheck() { [[ $("$bin" list "$dir/files/*" | wc -l) == "$n" ]]; }
c6sv() { timed --cwd "$dir/folders" -- "$bin" scan; }
c6sr() { timed --cwd "$dir/folders" -- sh -c 'ls -f | sort -f'; }
c6scheck() { [[ $(cd "$dir/folders" && "$bin" scan | wc -l) == "$n" ]]; }

# 7. plan on over other-case targets (case 2's fixture) and plan off of the same names;
#    reference: the switch's own decision alone, its listing and lookups.
c7on() { timed -- "$bin" plan on "$dir/target/patch"; }
c7onr() { timed -- "$bin" decide on "$dir/target/patch"; }
c7off() { timed -- "$bin" plan off "$dir/target/patch"; }
c7offr() { timed -- "$bin" decide off "$dir/target/patch"; }
c7check() { [[ $("$bin" plan on "$dir/target/patch") == "$n" ]]; }

# 8. status of the patch of case 7 once turned on: every name compared with its copy;
#    reference: the decision a switch on would take.
c8v() { timed --cwd "$dir/target" -- "$bin" status; }
c8r() { timed -- "$bin" decide on "$dir/target/patch"; }
c8check() { [[ $(cd "$dir/target" && "$bin" status) == "$n" ]]; }

# 9. Settling a Turn ON cut off half-way through its commit, a quarter of its names over
#    targets there (half the copies in place, every replaced file moved aside); rm of the
#    new copies that were in place.
c9prep() {
    find "$dir/target" -maxdepth 1 -type f -delete
    "$bin" files "$dir/target" "$((n / 4))" --upper >/dev/null
    "$bin" cut on "$dir/target/patch" committing
    mapfile -t placed < <(cd "$dir/target" && ls -f | grep '^file')
}
c9v() { timed -- "$bin" settle "$dir/target/"; }
c9r() { timed --cwd "$dir/target" -- rm -- "${placed[@]}"; }
c9check() {
    [[ -z $(find "$dir/target" -maxdepth 1 -name '.*journal' -print -quit) ]] &&
        [[ -z $(find "$dir/target" -maxdepth 1 -name 'file*' -print -quit) ]] &&
        [[ $(find "$dir/target" -maxdepth 1 -type f -name 'FILE*' | wc -l) == $((n / 4)) ]]
}

fresh() { dir=$work/case; rm -rf "$dir"; mkdir -p "$dir"; }
made() { sync; }

wanted=" ${VANTELO_BENCH_CASES:-1 2 3 4 5 6 7 8 9} "
want() { [[ $wanted == *" $1 "* ]]; }

if want 1; then
    for n in "${many[@]}"; do
        fresh; "$bin" files "$dir/target/patch" "$n"
        made; bench "1/$n" "1 on, new targets, $n files" c1prep c1v c1prep c1r c1check c1q
    done
fi
if want 2; then
    for n in "${many[@]}"; do
        fresh; "$bin" files "$dir/target/patch" "$n"
        "$bin" files "$dir/target" "$n" --upper; "$bin" files "$dir/ref" "$n"
        made; bench "2/$n" "2 on, over other-case targets, $n files" c2prep c2v nothing c2r c2check c2q
        bench "2b/$n" "2b on again, over its own copies, $n files" nothing c2v nothing c2r c2check
    done
fi
if want 3; then
    for n in 2000 20000; do
        fresh; "$bin" files "$dir/target/patch" "$n"
        mapfile -t names < <(cd "$dir/target/patch" && ls -f | grep -v '^\.')
        made; bench "3/$n" "3 off, $n files" c3prep c3v c3prep c3r c3check
    done
fi
if want 4; then
    for n in 2000 20000; do
        fresh; "$bin" listed "$dir/target/patch" "$dir/target" 100 "$n"
        made; bench "4/$n" "4 on, listed, 100 subfolders, $n files" c4prep c4v c4prep c4r c4check
    done
fi
if want 5; then
    fresh; "$bin" big "$dir/target/patch" "$bigcount" "$bigmib"
    made; bench "5" "5 on, $bigcount x $bigmib MiB" c5prep c5v c5prep c5r c5check
fi
if want 6; then
    for n in 2000 20000; do
        fresh; "$bin" files "$dir/files" "$n"
        made; bench "6l/$n" "6 listfiles, $n files" nothing c6lv nothing c6lr c6lcheck
    done
    for n in 2000 5000 20000; do
        fresh; "$bin" folders "$dir/folders" "$n"
        made; bench "6s/$n" "6 folder scan, $n subfolders" nothing c6sv nothing c6sr c6scheck
    done
fi
if want 7 || want 8; then
    n=20000
    fresh; "$bin" files "$dir/target/patch" "$n"; "$bin" files "$dir/target" "$n" --upper
    made
    if want 7; then
        bench "7on/$n" "7 plan on, $n names (ref: decision)" nothing c7on nothing c7onr c7check
        bench "7off/$n" "7 plan off, $n names (ref: decision)" nothing c7off nothing c7offr c7check
    fi
    if want 8; then
        "$bin" on "$dir/target/patch" >/dev/null 2>&1; sync
        bench "8/$n" "8 status, $n names (ref: decision)" nothing c8v nothing c8r c8check
    fi
fi
if want 9; then
    n=20000
    fresh; "$bin" files "$dir/target/patch" "$n"
    made; bench "9/$n" "9 settle on cut off at half, $n names" c9prep c9v c9prep c9r c9check
fi
rm -rf "$work/case"

printf 'vantelo-bench: %s runs per side, median; %s cores; %s; %s\n' "$runs" "$(nproc)" \
    "$(uname -sr)" "$(findmnt -n -o FSTYPE -T "$work") under /tmp"
printf '%-44s %10s %10s %7s %9s %10s %7s\n' "case" "vantelo ms" "ref ms" "ratio" "peak MiB" \
    "rsync ms" "ratio"
printf '%s\n' "${rows[@]}"
if (( ! quick )); then
    for c in 1 2; do
        want "$c" || continue
        awk -v c="$c" -v a="${vmedian[$c/20000]}" -v b="${vmedian[$c/200000]}" \
            -v p="${peakkib[$c/200000]}" 'BEGIN {
            printf "growth case %s: 200000 names cost %.1fx 20000; peak %.1f MiB\n", c, b / a, p / 1024 }'
    done
fi
