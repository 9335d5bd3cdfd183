#!/usr/bin/env bash
# What vantelo-cli concludes, where a wrong word would mislead: the counts and flags of a
# plan, status's verdict on each patch and on all, conflicts of a patch given twice, and
# the exit statuses of folders that are not there. Usage: verdicts.sh PATH_TO_VANTELO_CLI
set -u
. "$(dirname "$0")/../support/testlib.sh"
cli=$(abs "$1")

# check DESCRIPTION EXPECTED ACTUAL
check() {
    [ "$2" = "$3" ] || fail "$(printf '%s\n  expected: %q\n  actual:   %q' "$1" "$2" "$3")"
}

# run ARGS...: sets status, out, err
run() {
    out=$("$cli" "$@" 2>"$work/err"); status=$?
    err=$(cat "$work/err")
}

game() {  # a fresh game folder with the patch folders named; the current folder is multi/
    rm -rf "$work/game"
    mkdir -p "$work/game/multi"
    cd "$work/game/multi" || exit 1
    local p
    for p in "$@"; do mkdir "$p"; done
}

# A list naming a file the folder lacks: the plan's row, its count and its flag agree.
game p
printf 'a' > p/a.dat
printf 'a.dat\r\nlost.dat\r\n' > p/patchfilelist.txt
run plan on p
check "plan of a missing name: status" 1 "$status"
check "plan of a missing name: row" "fails     lost.dat  (missing from the patch)" "$(grep '^fails' <<<"$out")"
check "plan of a missing name: summary" \
    "summary: 2 names: new 1, replaces 0, critical 0, fails 1, climbs 0, folder 0; marker writes" \
    "$(grep '^summary' <<<"$out")"
run plan on p --json
check "plan json of a missing name: status" 1 "$status"
check "plan json of a missing name: would_fail" 1 "$(grep -c '"would_fail": true' <<<"$out")"
check "plan json of a missing name: count" 1 "$(grep -c '"fails": 1' <<<"$out")"

# A folder that is not there is an error, not something that would fail.
game
for args in "plan on nothere" "plan off nothere" "plan on nothere --json" "on nothere" \
    "conflicts nothere"; do
    # shellcheck disable=SC2086
    run $args
    check "'$args': status" 2 "$status"
done
# The message names the folder as typed, a trailing dot too.
run on x.
check "folder with a trailing dot: text" "Patch folder not found: x." "$err"

# status: all intact only where each one is, whichever of them is not.
for broken in p q; do
    game p q
    printf 'p' > p/p.dat
    printf 'q' > q/q.dat
    "$cli" on p >/dev/null && "$cli" on q >/dev/null
    printf 'edited' > "$broken.dat"
    run status --json
    check "status json with $broken changed: status" 1 "$status"
    check "status json with $broken changed: all_intact" 1 "$(grep -c '"all_intact": false' <<<"$out")"
    check "status json with $broken changed: one intact" 1 "$(grep -c '"is_intact": true' <<<"$out")"
    run status
    check "status with $broken changed: summary" "summary: 2 active, 1 intact, 1 not intact" \
        "$(grep '^summary' <<<"$out")"
done

# A stray record of a cut-off Turn ON that names no patch (".", an empty name, the suffix)
# is no patch's, and status tells no interrupted one.
game
touch ..turning-on
run status
check "a record naming no patch: status" 0 "$status"
check "a record naming no patch: lines" "summary: 0 active, 0 intact, 0 not intact" "$out"

# Another patch folder's file of the same size and time but other bytes is not the patch's
# copy: status tells it as Turn OFF would leave it.
game p r
printf 'aaaa' > p/x.dat
printf 'bbbb' > r/x.dat
touch -d '2020-01-01 10:00:00' p/x.dat r/x.dat
"$cli" on p >/dev/null
cp -p r/x.dat x.dat
run status
check "same size and time, other bytes: status" 1 "$status"
check "same size and time, other bytes: row" "    changed  x.dat" "$(grep 'changed  x' <<<"$out")"
run plan off p
check "same size and time, other bytes: plan off" "changed   x.dat" "$(grep '^changed' <<<"$out")"

# A list line with trailing blanks names the file Windows finds for it: cautious mode skips
# the critical file it names.
game p
printf 'rb' > p/rb.vol
printf 'rb.vol  \r\n' > p/patchfilelist.txt
run on p
check "critical name with trailing blanks: not copied" no "$([ -e rb.vol ] && echo yes || echo no)"
check "critical name with trailing blanks: told" 1 "$(grep -c '^Not processing file: rb.vol' <<<"$out")"
run plan on p
check "critical name with trailing blanks: plan" 1 "$(grep -c '^critical  rb.vol' <<<"$out")"

# conflicts: a patch given twice is not in conflict with itself; "-" is a folder's name.
game p
printf 'a' > p/a.dat
run conflicts p p
check "a patch twice: status" 0 "$status"
check "a patch twice: lines" "summary: 0 names written by two or more of 2 patch folders" "$out"
run conflicts - -- -x
check "folders named '-' and '-x': not a usage error" 2 "$status"

finish "verdicts: %d checks failed" "verdicts: all checks passed"
