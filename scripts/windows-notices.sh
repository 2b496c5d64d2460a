#!/usr/bin/env bash
# Prints the licence notices of what the mingw-w64 toolchain links into
# Ramus.exe statically: the mingw-w64 runtime and winpthreads, and GCC's
# libgcc and libstdc++. The texts are the installed Debian packages' own
# copyright files, found through the files the linker takes, so that they
# always belong to the toolchain that built the executable.
#
#   windows-notices.sh [COMPILER]     default x86_64-w64-mingw32-g++-posix
set -euo pipefail
cxx=${1:-x86_64-w64-mingw32-g++-posix}

# The Debian package that holds the library FILE as the compiler finds it.
package_of() {
  local path
  path=$(readlink -f "$("$cxx" -print-file-name="$1")")
  [ -f "$path" ] || { echo "windows-notices: $cxx has no $1" >&2; exit 1; }
  dpkg-query -S "$path" | head -n1 | cut -d: -f1
}
copyright_of() {
  local file=/usr/share/doc/$1/copyright
  [ -f "$file" ] || { echo "windows-notices: $file is missing" >&2; exit 1; }
  echo "$file"
}
version_of() { dpkg-query -W -f='${Version}' "$1"; }

runtime=$(package_of crt2.o)
threads=$(package_of libwinpthread.a)
gcc=$(package_of libstdc++.a)
rule='------------------------------------------------------------------------'

cat <<TEXT
Ramus.exe に静的にリンクされているライブラリのライセンス表示です。
Licence notices of the libraries linked into Ramus.exe.

Ramus.exe is one executable without DLLs of its own: the compiler links
parts of these libraries into it.

1. The mingw-w64 runtime (start-up code, C runtime support) and
   winpthreads (POSIX threads on Windows), from the mingw-w64 project:
   Debian package $runtime $(version_of "$runtime")$([ "$threads" = "$runtime" ] || echo ", $threads $(version_of "$threads")").
   Its copyright file follows unchanged.

2. GCC's runtime libraries libgcc and libstdc++: the GNU General Public
   License, version 3, with the GCC Runtime Library Exception, version
   3.1, which permits distributing programs compiled with GCC under terms
   of their own. Debian package $gcc $(version_of "$gcc"). The
   exception's text follows the first section.

$rule
1. mingw-w64 runtime and winpthreads
$rule
TEXT
cat "$(copyright_of "$runtime")"
if [ "$threads" != "$runtime" ]; then
  echo
  cat "$(copyright_of "$threads")"
fi
cat <<TEXT

$rule
2. GCC runtime libraries (libgcc, libstdc++)
$rule
TEXT
exception=$(sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/^requirements of the license of GCC\.$/p' "$(copyright_of "$gcc")")
[ -n "$exception" ] || { echo "windows-notices: no runtime library exception in $gcc's copyright file" >&2; exit 1; }
echo "$exception"
