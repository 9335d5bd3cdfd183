#!/usr/bin/env bash
# The Linux build and the Windows build under the emulator switching into one folder take
# turns: each holder is kept in the middle of its switch (its standard output a pipe that
# is not read while it writes its many messages), and the other build's switch started
# then must wait, and say so, until the holder is let go.
# usage: bothbuilds.sh WINDOWS_CLI.exe HOST_CLI EMULATOR...
set -u
. "$(dirname "$0")/../support/testlib.sh"
winexe=$(abs "$1") hostcli=$(abs "$2")
shift 2
emulator=("$@")
needhost "$hostcli" vantelo-cli

check() {  # description, expected, actual
    [ "$2" = "$3" ] || fail "$(printf '%s\n  expected: %q\n  actual:   %q' "$1" "$2" "$3")"
}

# A game whose patch "held" lists a critical name 3,000 times, so that its skip messages
# come to more than a pipe holds, and a patch "other" of 200 files.
game=$work/game/multi
mkdir -p "$game/held" "$game/other"
printf 'x' >"$game/held/rb.vol"
for i in $(seq 1 3000); do printf 'rb.vol\r\n'; done >"$game/held/patchfilelist.txt"
for i in $(seq 1 200); do printf 'o' >"$game/other/o$i.dat"; done

# holdby HOLDER...: starts the switch of "held" with the holder command, its output going
# into a pipe that is read only once $work/go exists; sets holder (the pipe's pid).
holdby() {
    rm -f "$work/go" "$work/held.out"
    (cd "$game" && "$@" on held | {
        while [ ! -e "$work/go" ]; do sleep 0.05; done
        cat >"$work/held.out"
    }) &
    holder=$!
    # Held: the journal of its switch is written once it holds the folder.
    while [ ! -e "$game/.held.journal" ] && kill -0 "$holder" 2>/dev/null; do sleep 0.05; done
}

# waitsfor OTHER...: runs the switch of "other" with the other build while the holder
# holds, and checks that it waits (its note on standard error) until the holder is let go.
waitsfor() {
    local what=$1
    shift
    rm -f "$work/other.err"
    (cd "$game" && "$@" on other >/dev/null 2>"$work/other.err") &
    local other=$!
    local waited=no
    while kill -0 "$other" 2>/dev/null; do
        if grep -q 'waiting for another switch' "$work/other.err" 2>/dev/null; then
            waited=yes
            break
        fi
        sleep 0.1
    done
    check "$what: the other build waits" yes "$waited"
    check "$what: nothing of it switched meanwhile" 0 "$(ls "$game" | grep -c '^o[0-9]*\.dat$')"
    touch "$work/go"
    wait "$holder"
    wait "$other"
    check "$what: the other build switched after" 200 "$(ls "$game" | grep -c '^o[0-9]*\.dat$')"
    check "$what: both markers" yes "$([ -f "$game/held.act" ] && [ -f "$game/other.act" ] && echo yes || echo no)"
    check "$what: the lock file goes" no "$([ -e "$game/.vantelo.lock" ] && echo yes || echo no)"
    (cd "$game" && rm -f held.act other.act o*.dat)
}

holdby "$hostcli"
waitsfor "Linux holds, Windows waits" "${emulator[@]}" "$winexe"
holdby "${emulator[@]}" "$winexe"
waitsfor "Windows holds, Linux waits" "$hostcli"

finish "both builds: %d checks failed" "both builds: all checks passed"
