#!/usr/bin/env bash
# Wine as the judge of the collation: a generated corpus of names is sorted by the Windows
# build under the emulator (CompareStringEx) and by the host build, and both must give the
# same lines, equal names marked alike; then the corpus's distinct names, made into files,
# are listed by both builds of vantelo-cli and compared line for line.
# usage: corpus-compare.sh WINDOWS_NAMESORT.exe HOST_NAMESORT WINDOWS_CLI.exe HOST_CLI EMULATOR...
set -u
. "$(dirname "$0")/../support/testlib.sh"
winsort=$(abs "$1") hostsort=$(abs "$2") wincli=$(abs "$3") hostcli=$(abs "$4")
shift 4
emulator=("$@")
needhost "$hostsort" namesort
needhost "$hostcli" vantelo-cli

"$hostsort" generate >"$work/corpus"
echo "corpus: $(wc -l <"$work/corpus") names"
# Into a file, its status and errors kept: through a pipe, the status was tr's, and a run
# that Wine ended before it wrote anything passed for one that sorted nothing.
"${emulator[@]}" "$winsort" sort <"$work/corpus" >"$work/win.raw" 2>"$work/win.err"
status=$?
tr -d '\r' <"$work/win.raw" >"$work/win.sorted"
case $status in
0) ;;
1) fail "the Windows build's keys disagree with its compare(): $(head -c 600 "$work/win.err")" ;;
*) fail "the Windows build's sort ended with status $status: $(head -c 600 "$work/win.err")" ;;
esac
"$hostsort" sort <"$work/corpus" >"$work/host.sorted" ||
    fail "the host build's keys disagree with its compare()"
[ "$(wc -l <"$work/win.sorted")" = "$(wc -l <"$work/corpus")" ] ||
    fail "the Windows build sorted $(wc -l <"$work/win.sorted") names"
if ! cmp -s "$work/win.sorted" "$work/host.sorted"; then
    fail "the orders differ ('<' before a greater name, '=' before an equal one; host left, Windows right):"
    diff "$work/host.sorted" "$work/win.sorted" | head -40
fi

# The distinct names as files: one folder, listed by both builds.
mkdir "$work/names"
"$hostsort" files "$work/names" <"$work/win.sorted" || fail "cannot make the files"
echo "listing: $(ls -f "$work/names" | grep -vc '^\.\.\?$') files"
# Each listing into a file, its status and errors kept, as the sort's: a run that did not
# list (a host program being rebuilt meanwhile, Wine ending it) is told as such, not as
# every name in another order.
listed=1
(cd "$work" && "$hostcli" list 'names/*' >"$work/host.list" 2>"$work/host.err" </dev/null)
status=$?
if [ $status -ne 0 ]; then
    fail "the host build's listing ended with status $status: $(head -c 600 "$work/host.err")"
    listed=0
fi
(cd "$work" && "${emulator[@]}" "$wincli" list 'names/*' >"$work/win.raw" 2>"$work/win.err" \
    </dev/null)
status=$?
if [ $status -ne 0 ]; then
    fail "the Windows build's listing ended with status $status: $(head -c 600 "$work/win.err")"
    listed=0
fi
tr -d '\r' <"$work/win.raw" >"$work/win.list"
[ -s "$work/win.list" ] || fail "the Windows build listed nothing"
if [ "$listed" = 1 ] && ! cmp -s "$work/host.list" "$work/win.list"; then
    fail "the listings differ (host left, Windows right):"
    diff "$work/host.list" "$work/win.list" | head -40
fi

finish "%d difference(s) between the host's collation and Windows'" \
    "host and Windows builds order the corpus alike"
