#!/usr/bin/env bash
# Runs a Windows program under wine in the build's own wine prefix, which is
# made on first use under a Japanese locale (the host's code page 932, the
# Japanese UI font) and then kept: a new prefix takes seconds, a warm one
# starts a program in a fraction of one. The exit status is the program's.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# RAMUS_WINEPREFIX names the prefix (default: build/wine beside this script's
# tree); CTest runs many of these at once, so making it is serialised.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${RAMUS_WINEPREFIX:-$here/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# No desktop integration: no menu entries or file associations made for the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot --init >/dev/null 2>&1 || true
      wineserver --wait || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi

exec wine "$@"
