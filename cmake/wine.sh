#!/usr/bin/env bash
# How every Wine run of this project is set up, said once: no debug output, neither Mono
# nor Gecko asked for, nothing put on a desktop. Run, it runs the command that follows so:
# the toolchain makes it the cross build's emulator, so that a developer's plain
# `ctest --preset mingw` gets the same as the scripts. Sourced, it sets the same for the
# caller: scripts/setup.sh's Wine prefixes, whose wineboot and reg run without it.
# usage: cmake/wine.sh COMMAND...   or   . cmake/wine.sh
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    exec "$@"
fi
