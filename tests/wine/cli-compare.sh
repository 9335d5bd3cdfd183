#!/usr/bin/env bash
# Switches the same patches in two copies of one game folder (also of one whose path no
# code page spells), once with the host build of vantelo-cli and once with the Windows
# build under the emulator, and checks that both leave the same tree, print the same lines
# and errors, exit alike and write markers of one shape.
# usage: cli-compare.sh WINDOWS_CLI.exe HOST_CLI EMULATOR...
set -u
winexe=$1 hostcli=$2
shift 2
emulator=("$@")
. "$(dirname "$0")/../support/testlib.sh"
needhost "$hostcli" vantelo-cli

# One game folder: multi/ is the target folder of the patches inside it.
makegame() {
    local g=$1
    mkdir -p "$g/data" "$g/multi/sub" "$g/multi/mypatch/sub" "$g/multi/listed/sub"
    printf 'old\r\n' >"$g/multi/existing.txt"
    printf 'keep\r\n' >"$g/multi/keep.txt"
    printf 'original' >"$g/multi/rb.vol"
    printf 'new\r\n' >"$g/multi/mypatch/existing.txt"
    printf 'A' >"$g/multi/mypatch/a.txt"
    printf 'read me' >"$g/multi/mypatch/README.TXT"
    printf 'patched' >"$g/multi/mypatch/rb.vol"
    printf 'p' >"$g/multi/mypatch/patch.vol"
    printf 'low' >"$g/multi/mypatch/lowres.vol"
    printf 'dot' >"$g/multi/mypatch/.hidden"
    printf 'in sub' >"$g/multi/mypatch/sub/inner.txt"
    # Listed mode: a subfolder entry, a critical name in capitals, a climb out, a missing
    # name and an empty line.
    printf 'one\r\n' >"$g/multi/listed/one.txt"
    printf 'two' >"$g/multi/listed/two.txt"
    printf 'x' >"$g/multi/listed/sub/x.dat"
    printf 'L' >"$g/multi/listed/lowres.vol"
    printf 'one.txt\r\nRB.VOL\r\nsub\\x.dat\r\n..\\keep.txt\r\nmissing.txt\r\n\r\nlowres.vol\r\n' \
        >"$g/multi/listed/patchfilelist.txt"
}

# Names, kinds and contents of the tree; markers with their time masked, and the names of
# kept files (each run's own, numbered in the order the switch met the names) masked where
# they stand and in their record, whose lines are then taken in any order.
tree() {
    local kept='s/\.vantelo-kept-[0-9a-z]+-[0-9]+/.vantelo-kept-K/g'
    (cd "$1" && find . -mindepth 1 | while read -r p; do
        if [ -d "$p" ]; then
            echo "d $p"
        elif [[ $p == *.act ]]; then
            echo "f $p $(sed -E 's/at time:[0-9-]+/at time:T/' "$p" | od -An -c | tr -s ' ')"
        elif [[ ${p##*/} == .vantelo-kept ]]; then
            echo "f $p $(sed -E "$kept" "$p" | LC_ALL=C sort | md5sum | cut -d' ' -f1)"
        else
            echo "f $(sed -E "$kept" <<<"$p") $(md5sum <"$p" | cut -d' ' -f1)"
        fi
    done | LC_ALL=C sort)
}

# runboth [--any-order] LABEL ARGS...
# --any-order: the lines are compared as a set. Whole-folder mode meets the files in the
# file system's order, which is not the same on the two (the emulator's own; inode order
# on the host), and so is the order of the messages it prints.
runboth() {
    local anyorder=0
    if [ "$1" = --any-order ]; then anyorder=1; shift; fi
    local label=$1
    shift
    (cd "$work/host/$game/multi" && "$hostcli" "$@") >"$work/host.out" 2>"$work/host.err"
    local hostrc=$?
    (cd "$work/win/$game/multi" && "${emulator[@]}" "$winexe" "$@") >"$work/win.out" 2>"$work/win.err"
    local winrc=$?
    [ "$hostrc" = "$winrc" ] || fail "$label: exit status $hostrc on the host, $winrc on Windows"
    # The times a marker holds are those of two runs.
    local when='s/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g'
    tr -d '\r' <"$work/win.out" | sed -E "$when" >"$work/win.lines"
    sed -E "$when" "$work/host.out" >"$work/host.lines"
    if [ "$anyorder" = 1 ]; then
        LC_ALL=C sort -o "$work/win.lines" "$work/win.lines"
        LC_ALL=C sort -o "$work/host.lines" "$work/host.lines"
    fi
    cmp -s "$work/host.lines" "$work/win.lines" ||
        fail "$label: printed lines differ: $(diff "$work/host.lines" "$work/win.lines" | head -20)"
    tr -d '\r' <"$work/win.err" | cmp -s "$work/host.err" - ||
        fail "$label: standard error differs: $(tr -d '\r' <"$work/win.err" | diff "$work/host.err" - | head -20)"
    tree "$work/host" >"$work/host.tree"
    tree "$work/win" >"$work/win.tree"
    cmp -s "$work/host.tree" "$work/win.tree" ||
        fail "$label: trees differ: $(diff "$work/host.tree" "$work/win.tree" | head -20)"
}

markershape() {  # markershape MARKER PATCH
    local want="patch activated from path:$2\\..\\$1 at time:" content
    content=$(cat "$work/win/$game/multi/$1"; printf x)
    content=${content%x}
    local stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2}--[0-9]{2}-[0-9]{2}-[0-9]{2}'$'\r\n''$'
    [[ ${content:0:${#want}} == "$want" && ${content:${#want}} =~ $stamp ]] ||
        fail "marker $1 has the wrong shape: $(od -An -c "$work/win/$game/multi/$1")"
}

game=.
makegame "$work/host"
makegame "$work/win"

runboth --any-order "on mypatch" on mypatch
markershape mypatch.act mypatch
runboth "on listed" on listed
markershape listed.act listed
runboth "list markers" list '*.act'
runboth "plan off listed" plan off listed
runboth "plan on listed, JSON" plan on listed --json
runboth --any-order "plan off mypatch" plan off mypatch --no-cautious
runboth "conflicts" conflicts --json
runboth "off listed" off listed
runboth --any-order "off mypatch, not cautious" off mypatch --no-cautious
runboth "usage" frobnicate
runboth "usage: the patch folder forgotten" on --no-cautious

# The same game in a folder whose path no single code page spells, with patches and files
# of such names; the errors name them too.
game="Gry ł/Игры/ゲーム"
makepatches() {
    local m=$1/$game/multi
    makegame "$1/$game"
    mkdir -p "$m/łatka/файлы" "$m/νέο"
    printf 'ł' >"$m/łatka/grüße.txt"
    printf 'ф' >"$m/łatka/файлы/файл.dat"
    printf 'パ' >"$m/łatka/パッチ.txt"
    printf 'ü' >"$m/νέο/GRÜSSE.TXT"
    printf 'n' >"$m/νέο/ΝΈΟ.TXT"
    printf 'grüße.txt\r\nνέο.txt\r\n' >"$m/νέο/patchfilelist.txt"
    printf 'g' >"$m/νέο/grüße.txt"
}
makepatches "$work/host"
makepatches "$work/win"
runboth --any-order "plan on łatka" plan on łatka
runboth --any-order "on łatka" on łatka
markershape łatka.act łatka
runboth "status" status
runboth "plan on νέο, JSON" plan on νέο --json
runboth "on νέο" on νέο
runboth "conflicts" conflicts
runboth "conflicts, JSON" conflicts łatka νέο mypatch --json
runboth "status, JSON" status --json
runboth "no such patch folder" conflicts łatka "Мод ł"
runboth "off łatka" off łatka
runboth "off νέο" off νέο
runboth "status after" status

finish "%d difference(s) between the host and the Windows build" \
    "host and Windows builds switched alike"
