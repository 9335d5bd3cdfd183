#!/usr/bin/env bash
# Runs the cases that need the read-only attribute to hold as an unprivileged user, in a
# Wine prefix of that user's own: Wine run as root writes read-only files.
# usage: unprivileged.sh TESTS.exe GTEST_FILTER EMULATOR...
set -u
exe=$1 filter=$2
shift 2
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: not root, so the main run already had the read-only cases"
    exit 77
fi
if ! command -v runuser >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "SKIPPED: no runuser or no user nobody to run the read-only cases as"
    exit 77
fi
home=$(mktemp -d)
chmod 755 "$home"
chown nobody "$home"
trap 'rm -rf "$home"' EXIT
setup=$(cd "$(dirname "$0")/../../scripts" && pwd)/setup.sh
# The prefix, made and thrown away by that user, goes into the home as well.
runuser -u nobody -- env HOME="$home" TMPDIR="$home" bash -c '
        . "$1"
        shift
        vantelo_winerun
        out=$("$@" --gtest_filter="'"$filter"'" 2>&1 | tr -d "\r")
        rc=$?
        echo "$out"
        # A case that skips here would prove nothing.
        if grep -q "SKIPPED \]" <<<"$out"; then exit 1; fi
        exit $rc' -- "$setup" "$@" "$exe"
