#!/usr/bin/env bash
# vantelo-cli from the outside: exit statuses, what goes to standard output and error,
# and the files it leaves. Usage: cli_test.sh PATH_TO_VANTELO_CLI
set -u
cli=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

check() {  # description, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

# run ARGS...: sets status, out, err
run() {
    out=$("$cli" "$@" 2>"$root/err"); status=$?
    err=$(cat "$root/err")
}

game() {  # a fresh game folder; the current folder becomes multi/
    rm -rf "$root/game"
    mkdir -p "$root/game/multi/mypatch"
    cd "$root/game/multi" || exit 1
}

# Usage errors and help.
for args in "" "on" "sideways mypatch" "on a b" "off mypatch --cautious" "list"; do
    # shellcheck disable=SC2086
    run $args
    check "usage status for '$args'" 64 "$status"
    check "usage text for '$args'" "usage:" "${err:0:6}"
done
run --help
check "help status" 0 "$status"
check "help on stdout" "usage:" "${out:0:6}"

# On and off, cautious by default; the marker and the skip message.
game
printf 'new' > mypatch/tex.dat
printf 'rb' > mypatch/rb.vol
run on mypatch
check "on status" 0 "$status"
check "skip message" 'Not processing file: rb.vol uncheck "Do not overwrite critical RB files if you want this file processed. It may render your game unusable...' "$out"
check "copied" new "$(cat tex.dat)"
check "critical not copied" no "$([ -e rb.vol ] && echo yes || echo no)"
marker=$(cat mypatch.act)
[[ $marker =~ ^patch\ activated\ from\ path:mypatch\\\.\.\\mypatch\.act\ at\ time:[0-9]{4}-[0-9]{2}-[0-9]{2}--[0-9]{2}-[0-9]{2}-[0-9]{2}$'\r'$ ]] ||
    check "marker line" "patch activated from path:mypatch\\..\\mypatch.act at time:..." "$marker"
# At a fixed time whose day and month differ, the stamp is year, day, month: a swap of the
# two cannot pass.
if command -v faketime >/dev/null; then
    faketime "2004-03-21 14:05:09" "$cli" on mypatch >/dev/null 2>&1
    marker=$(cat mypatch.act)
    [[ $marker =~ ^patch\ activated\ from\ path:mypatch\\\.\.\\mypatch\.act\ at\ time:2004-21-03--14-05-(09|10)$'\r'$ ]] ||
        check "marker stamp at a fixed time" "...at time:2004-21-03--14-05-09" "$marker"
else
    echo "cli: faketime is missing, the fixed-time stamp check is skipped"
fi
run on mypatch --no-cautious
check "no-cautious copies the critical name" rb "$(cat rb.vol)"
check "no-cautious says nothing" "" "$out"
run list '*.act'
check "list" mypatch.act "$out"
run off mypatch --no-cautious
check "off status" 0 "$status"
check "off deletes the copies and the marker" mypatch "$(ls)"

# A copy that fails: status 1 and the summary on stdout.
game
mkdir -p mypatch/sounds
printf 'x' > mypatch/sounds/a.wav
printf 'sounds/a.wav\r\n' > mypatch/patchfilelist.txt
run on mypatch
check "failed copy status" 1 "$status"
check "failed copy summary" $'Some files could not be copied:\nsounds/a.wav (target folder missing)' "$out"

# Turn OFF leaves what is no longer the patch's copy: status 1, the names on stdout.
game
printf 'new' > mypatch/tex.dat
run on mypatch
printf 'edited by the player' > tex.dat
run off mypatch
check "left status" 1 "$status"
check "left message" $'Some files were changed since the patch was turned on and were left in place:\ntex.dat' "$out"
check "left in place" "edited by the player" "$(cat tex.dat)"

# A switch into a folder that another holds waits for it, and says so once it has waited
# a second.
game
printf 'new' > mypatch/tex.dat
rm -f "$root/held"
flock . sh -c 'touch "$1"; sleep 3' sh "$root/held" &
holder=$!
while [ ! -e "$root/held" ]; do sleep 0.05; done
run on mypatch
check "waiting status" 0 "$status"
check "waiting said on stderr" "waiting for another switch into the same folder to end" "$err"
wait "$holder"

# An error ends the operation: status 2, the error box's text on stderr.
game
run on ../missing/mypatch
check "missing folder status" 2 "$status"
check "missing folder text" "Patch folder not found: ../missing/mypatch." "$err"
check "missing folder: no marker" "" "$(ls ../missing 2>/dev/null; ls ./*.act 2>/dev/null)"
mkdir mypatch.act
run on mypatch
check "marker error status" 2 "$status"
check "marker error text" "File access denied." "$err"
rmdir mypatch.act
printf 'a\r\n' > mypatch/patchfilelist.txt
chmod 000 mypatch/patchfilelist.txt
if [ "$(id -u)" -eq 0 ]; then
    echo "cli: the unreadable-list check is skipped under root (root reads any file)"
else
    run on mypatch
    check "unreadable list status" 2 "$status"
    check "unreadable list text" 'Cannot open file mypatch\patchfilelist.txt.' "$err"
fi

if [ "$failures" -eq 0 ]; then echo "cli: all checks passed"; exit 0; fi
echo "cli: $failures checks failed"
exit 1
