#!/usr/bin/env bash
# Runs a Windows program under wine in the build's own wine prefix, which is
# made on first use under a Japanese locale (the host's code page 932, the
# Japanese UI font) and then kept: a new prefix takes seconds, a warm one
# starts a program in a fraction of one. The exit status is the program's.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# RAMUS_WINEPREFIX names the prefix (default: build/wine in the source tree);
# CTest runs several of these at once, so making it is serialised. Without a
# DISPLAY the program gets a private virtual X server (Xvfb) for its windows.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${RAMUS_WINEPREFIX:-$here/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# No desktop integration (menu entries, file associations) and no .NET or
# HTML engine installers for the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot --init >/dev/null 2>&1 || true
      # Wine draws the window frames itself, as Windows does, also on an X
      # server without a window manager.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
      wineserver --wait || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # shellcheck source=lib/cleanup.sh
  . "$here/scripts/lib/cleanup.sh"
  work=$(mktemp -d)
  remove_at_exit "$work"
  xvfb_pid=
  stop_at_exit xvfb_pid
  # shellcheck source=lib/xvfb.sh
  . "$here/scripts/lib/xvfb.sh"
  start_xvfb "$work" || { echo "wine-run: the X server did not start" >&2; exit 125; }
  status=0
  wine "$@" || status=$?
  exit $status
fi

exec wine "$@"
