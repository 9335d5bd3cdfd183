# What every shell test opens with, sourced first: $work, a scratch folder removed when the
# test ends; fail(), which counts a failed check and names it; skip() for a test that
# cannot run here; finish(), the closing line and status. CTest counts the exit status 77
# of skip() as a skip (SKIP_RETURN_CODE).
# usage: . "$(dirname "$0")/../support/testlib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# skip REASON
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# needhost PROGRAM NAME: skips unless the host build's PROGRAM, which the test compares the
# Windows build with, is there.
needhost() {
    [ -x "$1" ] || skip "no host build of $2 at '$1' to compare with"
}

# Whether runuser can run a command as the user nobody: the checks of permissions, which
# stop nothing that root does, run as that user where the test runs as root.
hasnobody() {
    command -v runuser >/dev/null && id nobody >/dev/null 2>&1
}

# fornobody PROGRAM: prints a path of PROGRAM that the user nobody can run: the program
# itself, or where a checkout lies in a private folder (mode 0700, as Debian makes home
# folders and mktemp -d its folders), a copy in $work made reachable. Fails, saying why,
# when nobody cannot reach $work either.
fornobody() {
    if runuser -u nobody -- test -x "$1" 2>/dev/null; then
        echo "$1"
        return 0
    fi
    chmod 755 "$work"
    mkdir -p "$work/nobody"
    cp "$1" "$work/nobody/"
    chmod 755 "$work/nobody" "$work/nobody/$(basename "$1")"
    if ! runuser -u nobody -- test -x "$work/nobody/$(basename "$1")" 2>/dev/null; then
        echo "the user nobody cannot reach $work, which holds what it would run" >&2
        return 1
    fi
    echo "$work/nobody/$(basename "$1")"
}

# abs PATH: PATH made absolute against the folder the test started in; empty stays empty.
abs() {
    if [ -z "$1" ] || [[ $1 == /* ]]; then echo "$1"; else echo "$PWD/$1"; fi
}

# finish FAILED PASSED: with a failed check, FAILED (a printf format for their count) and
# status 1; else PASSED and status 0.
finish() {
    if [ "$failures" -ne 0 ]; then
        # shellcheck disable=SC2059
        printf "$1\n" "$failures"
        exit 1
    fi
    echo "$2"
    exit 0
}
