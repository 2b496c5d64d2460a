#!/usr/bin/env bash
# Checks a built Ramus.exe: a 64-bit GUI program, stripped, that imports only
# DLLs every Windows has (no Qt, no mingw runtime DLLs), with its manifest,
# and at most 1 MB (std::filesystem or iostreams in a Windows code path
# would bring the C++ locale machinery back: half a megabyte); reports its
# size.
#
#   check-windows-exe.sh Ramus.exe
set -euo pipefail
exe=$1
allowed='^(KERNEL32|USER32|GDI32|COMCTL32|UXTHEME|ADVAPI32|SHELL32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'Subsystem.*0002' <<<"$headers" || { echo "$exe: not a Windows GUI program" >&2; exit 1; }
bad=0
while read -r dll; do
  if ! grep -Eiq "$allowed" <<<"$dll"; then
    echo "$exe imports $dll, which is not a system DLL" >&2
    bad=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[ "$bad" -eq 0 ] || exit 1
if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
  echo "$exe is not stripped" >&2
  exit 1
fi
# The manifest as a resource: per-monitor DPI awareness, visual styles, long paths.
for needed in PerMonitorV2 Microsoft.Windows.Common-Controls longPathAware; do
  grep -qa "$needed" "$exe" || { echo "$exe: the manifest lacks $needed" >&2; exit 1; }
done
size=$(stat -c %s "$exe")
if [ "$size" -gt 1000000 ]; then
  echo "$exe: $size bytes, more than 1 MB (a linker map shows what pulls in what: -Wl,-Map)" >&2
  exit 1
fi
echo "$exe: $size bytes; imports $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | sort | tr '\n' ' ')"
