#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Windows build under Wine
# first, then the Linux build's suite, the same suite under AddressSanitizer with
# UndefinedBehaviorSanitizer, the tests that start threads or processes under
# ThreadSanitizer, and each fuzz target over its corpus and a bounded run; each run ends
# with CTest's summary, the fuzz targets' closing the output.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

vantelo_install
vantelo_install_fuzz
vantelo_build

status=0
if [ -x "$vantelo_root/scripts/wine-tests.sh" ]; then
    "$vantelo_root/scripts/wine-tests.sh" || status=$?
fi

# The Windows release is built on every run, so that it cannot rot.
"$vantelo_root/scripts/package-windows.sh" >/dev/null || status=$?

(cd "$vantelo_root" && ctest --preset linux -j "$vantelo_jobs") || status=$?

# The sanitizers' builds print only what fails: their steps would bury the summaries. The
# asan preset lets faketime's preloaded library come before the sanitizer's runtime
# (verify_asan_link_order=0), for the tests of the clock at a fixed time. It leaves out the
# one test that forks while the platform's threads run and then allocates in the child:
# g++ 12's AddressSanitizer does not take its allocator's lock across a fork, so the child
# can wait forever on a lock that a thread of the parent held (the plain run and tsan keep
# the test).
sanitized() {  # PRESET [TARGETS...]: builds it, then runs its test preset
    local preset=$1
    shift
    echo "== the preset $preset"
    local log
    log=$(mktemp)
    if vantelo_preset "$preset" "$@" >"$log" 2>&1; then
        (cd "$vantelo_root" && ctest --preset "$preset" -j "$vantelo_jobs") || status=$?
    else
        tail -n 40 "$log"
        echo "the preset $preset did not build"
        status=1
    fi
    rm -f "$log"
}
sanitized asan
# What the tests of threads and processes run, alone: the rest of the suite runs under asan.
sanitized tsan platform_tests store_tests windows_tests
sanitized fuzz
exit "$status"
