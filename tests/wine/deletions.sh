#!/usr/bin/env bash
# A deletion that the file system refuses though the emulator says it is done (an immutable
# file, a volume mounted read-only) is a failure with its reason: the Windows build's Turn
# OFF leaves the copy and says so, and exits 1. An immutable game file that Turn ON would
# replace is refused as such too: "access denied", not "in use", for no other program has
# it open. Root's chattr and mount make the cases; where they
# cannot, the case is skipped with a note.
# usage: deletions.sh WINDOWS_CLI.exe EMULATOR...
set -u
. "$(dirname "$0")/../support/testlib.sh"
winexe=$(abs "$1")
shift
emulator=("$@")

check() {  # description, expected, actual
    [ "$2" = "$3" ] || fail "$(printf '%s\n  expected: %q\n  actual:   %q' "$1" "$2" "$3")"
}

# off GAME: turns pa off with the Windows build in GAME/multi; sets status, out.
off() {
    (cd "$1/multi" && "${emulator[@]}" "$winexe" off pa >"$work/out" 2>&1)
    status=$?
    out=$(tr -d '\r' <"$work/out")
}

ran=0
game=$work/immutable
mkdir -p "$game/multi/pa"
printf 'a' >"$game/multi/pa/a.dat"
(cd "$game/multi" && "${emulator[@]}" "$winexe" on pa >/dev/null)
if chattr +i "$game/multi/a.dat" 2>/dev/null; then
    ran=1
    off "$game"
    chattr -i "$game/multi/a.dat"
    check "immutable: status" 1 "$status"
    check "immutable: named" "$(printf 'Some files could not be deleted:\na.dat (access denied)')" "$out"
    check "immutable: the copy stays" yes "$([ -f "$game/multi/a.dat" ] && echo yes || echo no)"
    rm -f "$game/multi/pa.act"
    chattr +i "$game/multi/a.dat"
    (cd "$game/multi" && "${emulator[@]}" "$winexe" on pa >"$work/out" 2>&1)
    status=$?
    out=$(tr -d '\r' <"$work/out")
    chattr -i "$game/multi/a.dat"
    check "immutable, replaced: status" 1 "$status"
    check "immutable, replaced: named" "$(printf 'Some files could not be copied:\na.dat (access denied)')" "$out"
else
    echo "deletions: chattr +i is refused here, the immutable case is skipped"
fi

game=$work/mounted
mkdir -p "$game"
if mount -t tmpfs -o size=1m none "$game" 2>/dev/null; then
    mkdir -p "$game/multi/pa"
    printf 'a' >"$game/multi/pa/a.dat"
    (cd "$game/multi" && "${emulator[@]}" "$winexe" on pa >/dev/null)
    if mount -o remount,ro "$game"; then
        ran=1
        off "$game"
        # Not even its journal can be written: the switch stops before its first name.
        check "read-only mount: status" 2 "$status"
        check "read-only mount: the journal named" \
            "$(printf '%s\n%s' "The switch's journal .pa.journal could not be written (access denied): nothing was changed." \
                "File access denied (.pa.journal: access denied)")" "$out"
        check "read-only mount: the copy and the marker stay" "a.dat pa pa.act" \
            "$(ls "$game/multi" | tr '\n' ' ' | sed 's/ $//')"
    fi
    umount "$game"
else
    echo "deletions: no tmpfs can be mounted here, the read-only volume case is skipped"
fi
[ "$ran" = 1 ] || skip "neither chattr +i nor a mount can be had here"

finish "deletions: %d checks failed" "deletions: all checks passed"
