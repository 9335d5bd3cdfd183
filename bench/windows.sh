#!/usr/bin/env bash
# The Windows build under Wine: vantelo-cli.exe on and off of small files, side by side with
# Wine's own xcopy /Y /K and del on the same files, in the same prefix, in one run. Builds
# the Windows vantelo-cli (preset mingw), makes its fixture and a throw-away Wine prefix
# under /tmp, prints one table. A benchmark, not a test: it asserts nothing.
# Usage: bench/windows.sh [FILES [RUNS]]   (defaults: 2000 files, 5 runs per side)
set -euo pipefail
. "$(dirname "$0")/common.sh"

n=${1:-2000}
runs=${2:-5}

log "building vantelo-cli.exe in build-win"
vantelo_build_windows vantelo-cli >/dev/null
cli=$vantelo_root/build-win/vantelo-cli.exe

vantelo_winerun
work=$vantelo_scratch

# The fixture: FILES files of 1 to 16 KiB of noise in target/patch, written back to disk.
target=$work/target
mkdir -p "$target/patch"
python3 - "$target/patch" "$n" <<'PY'
import os, random, sys
folder, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(1)
for i in range(n):
    with open(os.path.join(folder, "file%07d.dat" % i), "wb") as f:
        f.write(rng.randbytes(rng.randint(1024, 16384)))
PY
sync
winpath() { printf 'Z:%s' "${1//\//\\}"; }

clear() { find "$target" -maxdepth 1 -type f -delete; }
filled() { cp -p "$target/patch/"* "$target/"; sync; }
count() { find "$target" -maxdepth 1 -type f -name 'file*' | wc -l; }
seconds() { # seconds COMMAND...: the wall time of one run, in seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || log "exit $? from: $*"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

von() { (cd "$target" && seconds wine "$cli" on patch); }
voff() { (cd "$target" && seconds wine "$cli" off patch); }
xon() { seconds wine xcopy /Y /K "$(winpath "$target/patch")\\*" "$(winpath "$target")\\"; }
xoff() { seconds wine cmd /c del /Q "$(winpath "$target")\\file*.dat"; }

# Each side once untimed (the cache and the server warm for both), checked: a side that
# did nothing cannot pass for a fast one. Then the order alternates.
clear; von >/dev/null
[[ $(count) == "$n" && -f $target/patch.act ]] || { log "vantelo on did not copy"; exit 1; }
voff >/dev/null
[[ $(count) == 0 ]] || { log "vantelo off did not delete"; exit 1; }
clear; xon >/dev/null
[[ $(count) == "$n" ]] || { log "xcopy did not copy"; exit 1; }
xoff >/dev/null
[[ $(count) == 0 ]] || { log "del did not delete"; exit 1; }

vt=() xt=() vd=() xd=()
for (( i = 0; i < runs; i++ )); do
    for side in $( (( i % 2 )) && echo x v || echo v x ); do
        if [[ $side == v ]]; then
            clear; vt+=("$(von)")
            filled; vd+=("$(voff)")
        else
            clear; xt+=("$(xon)")
            filled; xd+=("$(xoff)")
        fi
    done
done

printf 'vantelo-cli.exe under %s, %s files of 1-16 KiB, %s runs per side, median; %s under /tmp\n' \
    "$(wine --version)" "$n" "$runs" "$(findmnt -n -o FSTYPE -T "$work")"
printf '%-8s %12s %12s %7s\n' "case" "vantelo s" "wine s" "ratio"
awk -v v="$(median "${vt[@]}")" -v r="$(median "${xt[@]}")" \
    'BEGIN { printf "%-8s %12.2f %12.2f %6.2fx  (xcopy /Y /K)\n", "on", v, r, v / r }'
awk -v v="$(median "${vd[@]}")" -v r="$(median "${xd[@]}")" \
    'BEGIN { printf "%-8s %12.2f %12.2f %6.2fx  (del /Q)\n", "off", v, r, v / r }'
