#!/usr/bin/env bash
# Runs a Windows program of this build under Wine, in a Wine prefix of the build's own, so that no
# other Wine on the machine is touched: the CMake cross-compiling emulator of the tests.
#   wine_run.sh PROGRAM.exe ARGUMENT...   runs it
#   wine_run.sh --setup                   makes the prefix, with no display of its own, and starts
#                                         its server and services for the run
#   wine_run.sh --stop                    ends the prefix's wineserver and what runs in it
# WINEPREFIX, when set, names another prefix.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/../../build-windows/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to download Wine's Mono or Gecko, which nothing here uses.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

case "${1:-}" in
--setup)
    mkdir -p "$WINEPREFIX"
    # The server and Wine's own services stay up until --stop, started here with no output of a
    # test's: the first test would otherwise start them, and they would hold its output open, so
    # that ctest waited on it until its time ran out.
    wineserver -p
    wineboot --init >/dev/null 2>&1 </dev/null
    # The tests draw offscreen: with the null display driver Wine needs no X server.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 </dev/null
    ;;
--stop)
    wineserver -k || true
    ;;
*)
    exec wine "$@"
    ;;
esac
