#!/usr/bin/env bash
# Checks a built Ramus.exe: a 64-bit GUI program, stripped, without a time
# stamp, that imports only DLLs every Windows has (no Qt, no mingw runtime
# DLLs, not the universal C runtime, which Windows 7 lacks without an
# update), runs on 64-bit Windows 7 and later (subsystem version 6.1 at most,
# no import of a function that Windows 7 does not have: those are looked up
# at run time), with its manifest and version block, and at most 1 MB (std::filesystem or
# iostreams in a Windows code path would bring the C++ locale machinery
# back: half a megabyte); reports its size.
#
#   check-windows-exe.sh Ramus.exe
set -euo pipefail
exe=$1
allowed='^(KERNEL32|USER32|GDI32|COMCTL32|UXTHEME|ADVAPI32|SHELL32|msvcrt)\.dll$'
# Functions of those DLLs that came after Windows 7 and that a program like
# this one might call: the DPI functions of Windows 8.1 and 10, the pointer
# input of Windows 8, the precise clock, the new file calls and DLL folders.
newer_than_windows7=(
  GetDpiForWindow GetDpiForSystem GetSystemDpiForProcess GetSystemMetricsForDpi AdjustWindowRectExForDpi
  SystemParametersInfoForDpi EnableNonClientDpiScaling SetThreadDpiAwarenessContext GetThreadDpiAwarenessContext
  GetWindowDpiAwarenessContext SetProcessDpiAwarenessContext AreDpiAwarenessContextsEqual
  GetAwarenessFromDpiAwarenessContext GetDpiFromDpiAwarenessContext IsValidDpiAwarenessContext
  SetDialogDpiChangeBehavior SetDialogControlDpiChangeBehavior LogicalToPhysicalPointForPerMonitorDPI
  PhysicalToLogicalPointForPerMonitorDPI GetPointerType GetPointerInfo EnableMouseInPointer
  GetSystemTimePreciseAsFileTime CreateFile2 CopyFile2 GetOverlappedResultEx GetCurrentThreadStackLimits
  WaitOnAddress WakeByAddressSingle WakeByAddressAll SetThreadDescription GetThreadDescription
  SetDefaultDllDirectories AddDllDirectory RemoveDllDirectory GetProcessInformation SetProcessInformation
  GetThreadInformation SetThreadInformation PrefetchVirtualMemory
)

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
field() { awk -v name="$1" '$1 == name {print $2; exit}' <<<"$headers"; }
fail() {
  echo "$exe: $*" >&2
  exit 1
}
[ "$(field Magic)" = 020b ] || fail "not a 64-bit (PE32+) program"
grep -q 'Subsystem.*0002' <<<"$headers" || fail "not a Windows GUI program"
grep -q $'^Time/Date\t\tThu Jan  1 00:00:00 1970$' <<<"$headers" ||
  fail "the PE header has a time stamp ($(sed -n 's/^Time\/Date\t*//p' <<<"$headers")): not reproducible"

# Windows 7 is 6.1; a program that asks for more is refused by its loader.
for kind in Subsystem OSystem; do
  major=$(field "Major${kind}Version")
  minor=$(field "Minor${kind}Version")
  [ $((major * 100 + minor)) -le 601 ] || fail "${kind} version $major.$minor: Windows 7 (6.1) would refuse it"
done

bad=0
while read -r dll; do
  if ! grep -Eiq "$allowed" <<<"$dll"; then
    echo "$exe imports $dll, which is not a system DLL of Windows 7" >&2
    bad=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
imports=$(sed -n '/^The Import Tables/,/^The Export Tables\|^The Function Table\|^PE File Base Relocations\|^Resource Directory/p' <<<"$headers" |
  awk '$1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ && NF == 3 {print $3}')
for name in "${newer_than_windows7[@]}"; do
  if grep -qx "$name" <<<"$imports"; then
    echo "$exe imports $name, which Windows 7 does not have: look it up at run time (GetProcAddress)" >&2
    bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1

if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
  fail "not stripped"
fi
# The manifest as a resource: per-monitor DPI awareness, visual styles, long paths.
for needed in PerMonitorV2 Microsoft.Windows.Common-Controls longPathAware; do
  grep -qa "$needed" "$exe" || fail "the manifest lacks $needed"
done
# The version block (UTF-16 strings): a Japanese and an English table, each
# with the copyright line.
strings16=$(tr -d '\0' <"$exe" | tr -c '[:print:]' '\n')
for needed in 041104B0 040904B0 LegalCopyright; do
  grep -q "$needed" <<<"$strings16" || fail "the version block lacks $needed"
done
size=$(stat -c %s "$exe")
if [ "$size" -gt 1000000 ]; then
  fail "$size bytes, more than 1 MB (a linker map shows what pulls in what: -Wl,-Map)"
fi
echo "$exe: $size bytes; subsystem $(field MajorSubsystemVersion).$(field MinorSubsystemVersion);" \
  "imports $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | sort | tr '\n' ' ')($(wc -l <<<"$imports") functions)"
