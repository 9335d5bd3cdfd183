#!/usr/bin/env bash
# vantelo-cli from the outside: exit statuses, what goes to standard output and error,
# and the files it leaves. Usage: cli_test.sh PATH_TO_VANTELO_CLI
set -u
. "$(dirname "$0")/../support/testlib.sh"
cli=$(abs "$1")

check() {  # description, expected, actual
    [ "$2" = "$3" ] || fail "$(printf '%s\n  expected: %q\n  actual:   %q' "$1" "$2" "$3")"
}

# run ARGS...: sets status, out, err
run() {
    out=$("$cli" "$@" 2>"$work/err"); status=$?
    err=$(cat "$work/err")
}

game() {  # a fresh game folder; the current folder becomes multi/
    rm -rf "$work/game"
    mkdir -p "$work/game/multi/mypatch"
    cd "$work/game/multi" || exit 1
}

# Usage errors and help: one line naming the fault on stderr, nothing on stdout, and no
# file made from a word that was not meant as a folder.
game
for args in "" "on" "sideways mypatch" "on a b" "off mypatch --cautious" "list" \
    "on --no-cautious" "off --no-cautious" "on -x mypatch" "plan mypatch" "plan on" \
    "status extra" "on mypatch --json" "status --json=0" "on mypatch --no-cautious=yes" \
    "--version=1"; do
    # shellcheck disable=SC2086
    run $args
    check "usage status for '$args'" 64 "$status"
    check "usage text for '$args'" "vantelo-cli: " "${err:0:13}"
    check "usage leaves stdout empty for '$args'" "" "$out"
    check "usage writes nothing for '$args'" mypatch "$(ls -A)"
done
for args in --help "on --help" "plan --help" "status --help" "conflicts --help"; do
    # shellcheck disable=SC2086
    run $args
    check "help status for '$args'" 0 "$status"
    check "help on stdout for '$args'" "Usage:" "$(grep -o -m1 '^Usage:' <<<"$out")"
done
run --version
check "version status" 0 "$status"
[[ $out =~ ^[0-9]+\.[0-9]+(\.[0-9]+)*$ ]] || check "version" "a version number" "$out"

# "--" ends the options: a patch folder whose name begins with "-".
game
mkdir -- -dash
printf 'd' > ./-dash/d.dat
run on -- -dash
check "dash folder status" 0 "$status"
check "dash folder copied" d "$(cat d.dat)"
check "dash folder marker" yes "$([ -f ./-dash.act ] && echo yes || echo no)"
run off --no-cautious -- -dash
check "dash folder off" "-dash mypatch" "$(ls | tr '\n' ' ' | sed 's/ $//')"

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

# Off of a patch that is not on would delete every game file equal to one of its files:
# refused (status 2, a line on stderr, nothing touched) unless --force is given.
game
printf 'same' > mypatch/game.dat
printf 'same' > game.dat
run plan off mypatch
check "plan off of a patch not on says it asks" "asks      mypatch is not turned on: off asks first, and vantelo-cli off goes on only with --force" "$(grep '^asks' <<<"$out")"
run off mypatch
check "off of a patch not on: status" 2 "$status"
check "off of a patch not on: said" "vantelo-cli: mypatch is not turned on (no marker); Turn OFF would delete every file of the game folder that equals one of its files. Give --force to go on." "$err"
check "off of a patch not on: nothing deleted" same "$(cat game.dat)"
run off mypatch --force
check "off --force: status" 0 "$status"
check "off --force: deleted" no "$([ -e game.dat ] && echo yes || echo no)"
run on --force mypatch
check "--force is off's alone" 64 "$status"
# A name that is no patch: no folder, no marker.
run off nigthsky
check "no such patch: status" 2 "$status"
check "no such patch: said" "No patch folder nigthsky and no marker nigthsky.act: nothing to turn off." "$err"
# A folder gone while its marker stays: the marker goes, and the copies are said to stay.
mkdir gone && printf 'g' > gone/g.dat
run on gone
rm -r gone
run off gone
check "gone folder: status" 1 "$status"
check "gone folder: marker deleted" no "$([ -e gone.act ] && echo yes || echo no)"
check "gone folder: said" "Patch folder not found: gone. Its copies could not be found without the folder and were left in place; only the marker was deleted." "$out"
# A link to its own target folder is refused like ".".
ln -s . self
run off self --force
check "self link: status" 2 "$status"
check "self link: game file kept" g "$(cat g.dat)"
rm self

# A listed name the patch folder lacks: named, status 1, and status does not count it.
game
printf 'a' > mypatch/a.dat
printf 'a.dat\r\ntypo.dat\r\n' > mypatch/patchfilelist.txt
run on mypatch
check "missing listed name: status" 1 "$status"
check "missing listed name: said" $'Listed in patchfilelist.txt but missing from the patch folder:\ntypo.dat' "$out"
run status
check "missing listed name: status intact" 0 "$status"
check "missing listed name: counted" 1 "$(grep -c '1 name: 1 intact, 0 changed, 0 missing$' <<<"$out")"
# A list saved with a byte-order mark keeps its first name.
printf '\357\273\277a.dat\r\n\r\n' > mypatch/patchfilelist.txt
run plan on mypatch
check "list with a byte-order mark" "replaces  a.dat" "$(head -1 <<<"$out")"
check "blank lines name nothing" 1 "$(grep -c 'summary: 1 name:' <<<"$out")"

# plan exits 1 where the switch would leave a name in place or fail on the marker.
game
printf 'new' > mypatch/tex.dat
run on mypatch
printf 'edited' > tex.dat
run plan off mypatch
check "plan off of a changed name: status" 1 "$status"
check "plan off of a changed name: line" "changed   tex.dat" "$(head -1 <<<"$out")"
rm mypatch.act
mkdir mypatch.act
run plan on mypatch
check "plan of a marker that would fail: status" 1 "$status"
check "plan of a marker that would fail: line" "marker    fails mypatch.act  (not a file)" "$(grep '^marker' <<<"$out")"
rmdir mypatch.act

# A Turn ON cut off before its marker: status names it and exits 1.
game
printf 'turning on night\r\n' > .night.turning-on
run status
check "interrupted: status" 1 "$status"
check "interrupted: said" $'night  Turn ON was interrupted before it ended; no marker; turn it on again, or off  NOT INTACT\nsummary: 0 active, 0 intact, 0 not intact, 1 interrupted' "$out"
run status --json
check "interrupted: json" 1 "$(grep -c '"all_intact": false' <<<"$out")"
printf 'm' > mypatch/m.dat
run on mypatch
check "interrupted: the next switch tells it" "Turn ON of night was interrupted before it ended: some of its files may be in place and it has no marker. Turn night on again, or off." "$out"
rm .night.turning-on

# A marker that is a link: replaced by the marker, never written through.
game
printf 'x' > mypatch/x.dat
printf 'outside' > "$work/outside.txt"
ln -s "$work/outside.txt" mypatch.act
run plan on mypatch
check "linked marker: plan" "marker    rewrites mypatch.act" "$(grep '^marker' <<<"$out")"
run on mypatch
check "linked marker: on" 0 "$status"
check "linked marker: outside untouched" outside "$(cat "$work/outside.txt")"
check "linked marker: a file now" yes "$([ -f mypatch.act ] && [ ! -L mypatch.act ] && echo yes || echo no)"

# status names markers as the disk spells them, in lines and JSON.
game
mkdir NightSky && printf 'n' > NightSky/n.dat
run on NightSky
run status
check "status spelling" "NightSky.act  turned on" "$(head -1 <<<"$out" | cut -c1-23)"
run status --json
check "status json spelling" 1 "$(grep -c '"marker": "NightSky.act"' <<<"$out")"

# A switch into a folder that another holds waits for it, and says so once it has waited
# a second.
game
printf 'new' > mypatch/tex.dat
rm -f "$work/held"
flock . sh -c 'touch "$1"; sleep 3' sh "$work/held" &
holder=$!
while [ ! -e "$work/held" ]; do sleep 0.05; done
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
# Root reads any file: as root, the check runs as the unprivileged user nobody.
asuser=()
ascli=$cli
if [ "$(id -u)" -eq 0 ]; then
    if hasnobody && ascli=$(fornobody "$cli"); then
        chmod 755 "$work" "$work/game"
        chmod 777 "$work/game/multi"
        asuser=(runuser -u nobody --)
    else
        asuser=(skip)
    fi
fi
if [ "${asuser[0]:-}" = skip ]; then
    echo "cli: no runuser or no user nobody to run as, the unreadable-list check is skipped under root"
else
    out=$("${asuser[@]}" "$ascli" on mypatch 2>"$work/err"); status=$?
    err=$(cat "$work/err")
    check "unreadable list status" 2 "$status"
    check "unreadable list text" 'Cannot open file mypatch\patchfilelist.txt.' "$err"
fi

# plan, status and conflicts: read-only, with the switch's own rules.
game
mkdir night dusk
printf 'night' > night/sky.cfg
printf 'stars' > night/stars.dat
printf 'dusk sky' > dusk/SKY.CFG  # of another size: the copy rule goes by size and time
printf 'rb' > dusk/rb.vol
printf 'old' > Sky.Cfg
run plan on dusk
check "plan status" 0 "$status"
# Whole-folder mode meets the names in the file system's order.
check "plan lines" "$(printf '%s\n' 'replaces  SKY.CFG, kept  (target Sky.Cfg)' 'critical  rb.vol' | sort)" \
    "$(head -2 <<<"$out" | sort)"
check "plan marker and summary" "$(printf '%s\n' 'marker    writes dusk.act' \
    'summary: 2 names: new 0, replaces 1, critical 1, fails 0, climbs 0, folder 0; marker writes')" \
    "$(tail -2 <<<"$out")"
check "plan changes nothing" old "$(cat Sky.Cfg)"
check "plan writes no marker" no "$([ -e dusk.act ] && echo yes || echo no)"
mkdir single
printf 's' > single/one.dat
run plan on single
check "a count of one" "summary: 1 name: new 1, replaces 0, critical 0, fails 0, climbs 0, folder 0; marker writes" \
    "$(tail -1 <<<"$out")"
rm -r single
run plan on night --json
check "plan json status" 0 "$status"
check "plan json fates" 2 "$(grep -c '"fate": "\(new\|replaces\)"' <<<"$out")"
check "plan json would_fail" 1 "$(grep -c '"would_fail": false' <<<"$out")"
run on night
run plan on dusk
check "plan names the active patch holding a name" 1 \
    "$(grep -c '^replaces  SKY.CFG, kept  (target Sky.Cfg; also in active night)$' <<<"$out")"
chmod 444 Sky.Cfg
run status
check "status of an intact patch" 0 "$status"
[[ $out =~ ^night\.act\ \ turned\ on\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}\;\ folder\ night\ present\;\ 2\ names:\ 2\ intact,\ 0\ changed,\ 0\ missing ]] ||
    check "status line" "night.act  turned on ...; folder night present; 2 names: 2 intact, ..." "$out"
run plan on dusk
check "plan of a read-only target" 1 "$status"
check "plan says why" 1 "$(grep -c '^fails     SKY.CFG  (read-only; also in active night)$' <<<"$out")"
chmod 644 Sky.Cfg
run on dusk
run status
check "status after another patch overwrote a name" 1 "$status"
check "status names the holder" 1 "$(grep -c "^    changed  sky.cfg  (holds dusk's copy)$" <<<"$out")"
run status --json
check "status json" 1 "$(grep -c '"holder": "dusk"' <<<"$out")"
run conflicts
check "conflicts status" 1 "$status"
check "conflicts line" "SKY.CFG  dusk (active), night (active) as sky.cfg" "$(head -1 <<<"$out")"
run conflicts night mypatch
check "no conflicts" 0 "$status"
run conflicts night nothere
check "conflicts of a missing folder" 2 "$status"
check "conflicts of a missing folder says so" "vantelo-cli: no patch folder nothere" "$err"
printf 'two\r\nlines\r\n' > bad.act
run status
check "a marker that is not one line" 2 "$status"
check "a marker that is not one line, said" "vantelo-cli: bad.act is not one line" "$err"
rm bad.act

# Names that are not UTF-8: bytes kept in lines, every byte kept in JSON.
game
printf 'x' > "mypatch/$(printf 'caf\351.dat')"
run plan on mypatch
check "plan keeps the bytes" "$(printf 'new       caf\351.dat')" "$(head -1 <<<"$out")"
run plan on mypatch --json
check "plan json keeps every byte" 1 "$(grep -c '"hex": "636166e92e646174"' <<<"$out")"

# Progress goes to a terminal only: a script's stderr stays empty. On a terminal (script
# gives one), a switch that has waited for another's lock for a second is past the half
# second, so that its counts are drawn whatever the machine's speed, and cleared.
game
for i in $(seq 1 300); do printf 'x' > "mypatch/f$i.dat"; done
run on mypatch
check "no progress when stderr is not a terminal" "" "$err"
run off mypatch
if command -v script >/dev/null && script -qec true /dev/null >/dev/null 2>&1; then
    rm -f "$work/held"
    flock . sh -c 'touch "$1"; sleep 1.5' sh "$work/held" &
    holder=$!
    while [ ! -e "$work/held" ]; do sleep 0.05; done
    tty=$(script -qec "'$cli' on mypatch" /dev/null)
    wait "$holder"
    check "progress: the last count drawn, with its phase" 1 \
        "$(grep -c $'\rputting in place 300 of 300 names' <<<"$tty")"
    check "progress: the line cleared" 1 \
        "$(grep -c $'\r'"$(printf '%*s' 33 '')"$'\r' <<<"$tty")"
    check "progress: the switch done" 300 "$(ls | grep -c '^f.*\.dat$')"
else
    echo "cli: no pseudo-terminal here, the progress check on a terminal is skipped"
fi

# status on a terminal keeps each line within its width; through a pipe one line a patch.
game
for i in 1 2 3; do echo "f$i" >"mypatch/a-rather-long-file-name-$i.dat"; done
run on mypatch
run status
check "status through a pipe: one line a patch" 2 "$(wc -l <<<"$out")"
if script -qec true /dev/null >/dev/null 2>&1; then
    tty=$(script -qec "stty cols 40; '$cli' status" /dev/null | tr -d '\r')
    check "status on a terminal: no line past 40 columns" 0 "$(awk 'length > 40' <<<"$tty" | wc -l)"
    check "status on a terminal: the patch's line broken" 1 "$(grep -c '^    ' <<<"$tty" | awk '{ print ($1 > 0) }')"
fi

# A switch cut off: plan tells that the switch would settle it first, changing nothing;
# status settles it, says so and exits 1, and the next status finds nothing.
game
echo new >mypatch/a.dat
echo old >.vantelo-aside-r-0
printf 'vantelo switch journal 1\r\npatch mypatch\r\nturning on\r\nphase preparing\r\nmarker new\r\nname a.dat\t.vantelo-aside-r-0\r\nend\r\n' >.mypatch.journal
run plan on mypatch
check "plan tells the settle" "settles   turning on mypatch, cut off while preparing: put back first (1 of 1 name)" "$(head -1 <<<"$out")"
check "plan changes nothing" yes "$([ -e .mypatch.journal ] && [ ! -e a.dat ] && echo yes)"
run status
check "status settles: status" 1 "$status"
check "status settles: said" "Turning on mypatch was cut off while preparing (1 name); the game folder is as it was before it (1 name put back)." "$(head -1 <<<"$out")"
check "status settles: put back" old "$(cat a.dat)"
check "status settles: nothing left" "a.dat mypatch" "$(ls -A | tr '\n' ' ' | sed 's/ $//')"
run status --json
check "status after: status" 0 "$status"
check "status after: nothing settled" 1 "$(grep -c '"settled": \[\]' <<<"$out")"

# Ctrl+C stops a switch and puts everything back: status 130, the folder as it was. The
# folder is held meanwhile, so that the stop comes while the switch runs, every time.
game
echo new >mypatch/a.dat
echo old >a.dat
rm -f "$work/held" "$work/release"
flock . sh -c 'touch "$1"; while [ ! -e "$2" ]; do sleep 0.05; done' sh "$work/held" "$work/release" &
holder=$!
while [ ! -e "$work/held" ]; do sleep 0.05; done
"$cli" on mypatch >"$work/out" 2>"$work/err" &
child=$!
# Told once it has waited a second for the folder: by then the switch has begun.
while ! grep -q waiting "$work/err"; do sleep 0.05; done
kill -INT "$child"
touch "$work/release"
wait "$child"
status=$?
wait "$holder"
check "Ctrl+C: status" 130 "$status"
check "Ctrl+C: said" "vantelo-cli: stopped; the game folder is as it was before the switch" "$(grep -v waiting "$work/err")"
check "Ctrl+C: folder as before" "a.dat mypatch" "$(ls -A | tr '\n' ' ' | sed 's/ $//')"
check "Ctrl+C: old bytes" old "$(cat a.dat)"
rm -f "$work/held" "$work/release"
# A name holding a line break keeps plan at one line per entry: quoted as JSON quotes it.
game
printf 'x' > "mypatch/$(printf 'two\nlines.dat')"
run plan on mypatch
check "line break in a name: quoted" 'new       "two\nlines.dat"' "$(head -1 <<<"$out")"
check "line break in a name: one line per entry" 3 "$(wc -l <<<"$out")"

# A list saved as "Unicode" by a Windows editor (UTF-16 with its byte-order mark) names its
# files; without the mark its NUL bytes are told with the list and line, and nothing is
# switched, by plan and status too.
game
printf 'p' > mypatch/a.dat
printf 'p' > mypatch/b.dat
printf '\377\376a\0.\0d\0a\0t\0\r\0\n\0b\0.\0d\0a\0t\0\r\0\n\0' > mypatch/patchfilelist.txt
run on mypatch
check "utf-16 list: on" "0 a.dat b.dat" "$status $(ls -- *.dat | tr '\n' ' ' | sed 's/ $//')"
printf 'a\0.\0d\0a\0t\0\r\0\n\0b\0.\0d\0a\0t\0\r\0\n\0' > mypatch/patchfilelist.txt
nul="Cannot read file mypatch\\patchfilelist.txt: line 1 holds a NUL byte (not a text list)"
run off mypatch
check "list with a NUL: off refused" "2 a.dat b.dat" "$status $(ls -- *.dat | tr '\n' ' ' | sed 's/ $//')"
check "list with a NUL: told" "$nul" "$err"
run plan off mypatch
check "list with a NUL: plan" "2 $nul" "$status $err"
run status
check "list with a NUL: status" 2 "$status"

# A reader of standard output that is gone before the first message (a pipe whose read end
# is closed, made by perl, which every Debian has): the switch finishes and its status
# says what it did; standard error says the output was lost. A read-only verb, whose
# output is all it does, ends with an error.
closedout() {  # ARGS...: sets status, err
    perl -e 'pipe(my $r, my $w) or die; close $r; open(STDOUT, ">&", $w) or die;
        $SIG{PIPE} = "DEFAULT"; exec @ARGV or die' "$cli" "$@" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}
game
for f in a.dat b.dat rb.vol c.dat; do printf 'p' > "mypatch/$f"; done
run on mypatch --no-cautious
closedout off mypatch
check "closed output: off finishes" 0 "$status"
# Cautious mode keeps rb.vol and says so first: the message that met the closed pipe.
check "closed output: names and marker deleted" "mypatch rb.vol" "$(ls | tr '\n' ' ' | sed 's/ $//')"
check "closed output: told" "vantelo-cli: standard output could not be written" "$err"
closedout on mypatch
check "closed output: on finishes" "a.dat b.dat c.dat mypatch mypatch.act rb.vol" "$(ls | tr '\n' ' ' | sed 's/ $//')"
check "closed output: on status" 0 "$status"
closedout status
check "closed output: status ends with an error" 2 "$status"

# What Turn ON replaces is kept and told before and after; Turn OFF gives it back.
game
printf 'original sky' > sky.cfg
touch -d '2001-02-03 04:05:06' sky.cfg
printf 'night' > mypatch/sky.cfg
printf 'stars' > mypatch/stars.dat
run plan on mypatch
check "plan tells a kept name" 1 "$(grep -c '^replaces  sky.cfg, kept$' <<<"$out")"
run plan on mypatch --json
check "plan json tells a kept name" 1 "$(grep -c '"kept": true' <<<"$out")"
run on mypatch
check "on keeps without a word" "0:" "$status:$out"
run status
check "status counts what is kept" 1 \
    "$(grep -c '; keeps 1 file (12 bytes)$' <<<"$(head -1 <<<"$out")")"
run plan off mypatch
check "plan tells what comes back" 1 "$(grep -c '^deletes   sky.cfg, kept file back$' <<<"$out")"
run off mypatch
check "off gives back" "0:1 kept file given back: sky.cfg" "$status:$out"
check "given back whole" "original sky 2001-02-03 04:05:06" \
    "$(cat sky.cfg) $(date -r sky.cfg '+%Y-%m-%d %H:%M:%S')"
check "nothing of ours left" "mypatch sky.cfg" "$(ls -A | tr '\n' ' ' | sed 's/ $//')"
run on mypatch
printf 'the player' > sky.cfg
run off mypatch
check "an edited name stays" "1:the player" "$status:$(cat sky.cfg)"
run status
check "status tells where the kept file is" 1 \
    "$(grep -c '^kept sky.cfg as .vantelo-kept-[0-9a-z]*-0: replaced when mypatch was turned on, and not given back$' <<<"$out")"

finish "cli: %d checks failed" "cli: all checks passed"
