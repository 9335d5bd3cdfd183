#!/usr/bin/env bash
# vantelo-cli.exe's names on a real console: the emulator gives a program started on a
# terminal a console of its own, which shows on that terminal what the program wrote to
# it. Names beyond every code page must arrive as they are, on standard output and on
# standard error alike; into a pipe they go as UTF-8.
# usage: console.sh WINDOWS_CLI.exe EMULATOR...
set -u
cli=$1
shift
emulator=("$@")
. "$(dirname "$0")/../support/testlib.sh"
cli=$(abs "$cli")
command -v script >/dev/null || skip "no 'script' to give the program a terminal"

names=("grüße.txt" "łatka.txt" "řešení.txt" "файл.dat" "νέο.txt" "パッチ.txt")
mkdir "$work/game"
for n in "${names[@]}"; do : >"$work/game/$n"; done
expected=$(printf '%s\n' "grüße.txt" "łatka.txt" "řešení.txt" "νέο.txt" "файл.dat" "パッチ.txt")

# What the terminal shows: the console's cursor moves over blanks rather than writing them,
# and its other control sequences show nothing.
onconsole() {
    local command
    command=$(printf '%q ' "${emulator[@]}" "$cli" "$@")
    (cd "$work/game" && LC_ALL=C.UTF-8 script -qec "$command" /dev/null </dev/null) |
        perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[a-zA-Z]//g; tr/\r//d'
}

got=$(onconsole list '*')
[ "$got" = "$expected" ] || fail "the console shows other names:"$'\n'"$got"

got=$(onconsole conflicts "Мод ł")
want="vantelo-cli: no patch folder Мод ł"
[ "$got" = "$want" ] || fail "standard error on the console shows '$got', not '$want'"

got=$(cd "$work/game" && "${emulator[@]}" "$cli" list '*' | tr -d '\r')
[ "$got" = "$expected" ] || fail "the pipe gets other bytes:"$'\n'"$(printf '%s' "$got" | od -c | head)"

finish "%d fault(s) in the names as the console and the pipe show them" \
    "the console and the pipe show every name as it is"
