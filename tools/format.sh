#!/usr/bin/env bash
# Lays C++ sources out as .clang-format at the top of the tree says (clang-format, from
# tools/packages.txt). With file arguments it formats those files; without, the C++ files that
# differ from the last commit (changed, staged or new and not ignored). Files are formatted in
# place, whole; anything that is not a C++ source or header is left alone.
#   bash tools/format.sh                      the files changed since the last commit
#   bash tools/format.sh src/view/MainView.cpp tests/view/ViewTestKit.h
set -euo pipefail
QUILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v clang-format >/dev/null 2>&1 || {
  echo "format.sh: clang-format is missing (bash tools/start.sh installs it)" >&2
  exit 1
}

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  cd "$QUILLO_ROOT"
  while IFS= read -r path; do
    [ -f "$path" ] && files+=("$path")
  done < <({ git diff --name-only --diff-filter=ACMR HEAD; git ls-files --others --exclude-standard; } | sort -u)
fi

formatted=0
for path in "${files[@]}"; do
  case "$path" in
    *.cpp | *.h | *.inc | *.cc | *.hpp) ;;
    *) continue ;;
  esac
  [ -f "$path" ] || { echo "format.sh: no such file: $path" >&2; exit 1; }
  clang-format -i --style=file "$path"
  formatted=$((formatted + 1))
done
echo "format.sh: $formatted file(s) formatted"
