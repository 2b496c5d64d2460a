#!/usr/bin/env bash
# Checks that every C++ source of the repository (tracked, or new and not
# ignored) is laid out as .clang-format says, with clang-format 14, the
# version the layout is made with. Lists what differs and fails.
#
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    rewrite the files that differ instead
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format-14 is missing (scripts/deps.sh installs it)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' |
                     while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no sources found (not a git checkout?)" >&2
  exit 1
fi

if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above differ from .clang-format; scripts/check-format.sh --fix rewrites them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files match .clang-format"
