#!/usr/bin/env bash
# Checks that the C++ sources, tests and benchmarks are laid out as .clang-format says: names
# each file that differs (with clang-format's own account of the first lines) and fails. The
# test command runs it as the test "layout"; bash tools/format.sh lays a file out.
#   bash tools/check-layout.sh                every C++ file of src/, tests/ and bench/
#   bash tools/check-layout.sh FILE...        those files
set -uo pipefail
QUILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$QUILLO_ROOT"
command -v clang-format >/dev/null 2>&1 || {
  echo "check-layout.sh: clang-format is missing (bash tools/start.sh installs it)" >&2
  exit 1
}

files=()
if [ $# -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r path; do
    [ -f "$path" ] && files+=("$path")
  done < <(git ls-files -- src tests bench | grep -E '\.(cpp|h|inc|cc|hpp)$')
else
  while IFS= read -r path; do files+=("$path"); done \
    < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' -o -name '*.cc' -o -name '*.hpp' \) | sort)
fi

# clang-format names each place that differs as "FILE:LINE:COLUMN: error: ...", then the line.
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 64 -P "$(nproc 2>/dev/null || echo 2)" clang-format --style=file --dry-run --Werror 2>&1)
status=$?
mapfile -t differing < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)

if [ ${#differing[@]} -eq 0 ] && [ "$status" -ne 0 ]; then
  # clang-format failed without naming a place (an unreadable file, a broken .clang-format).
  printf '%s\n' "$report" >&2
  echo "check-layout.sh: clang-format could not check the files" >&2
  exit 1
fi
if [ ${#differing[@]} -eq 0 ]; then
  echo "check-layout.sh: ${#files[@]} file(s) laid out as .clang-format says"
  exit 0
fi
for path in "${differing[@]}"; do
  echo "not laid out as .clang-format says: $path (bash tools/format.sh $path)"
  printf '%s\n' "$report" | grep -F -A2 -m2 "$path:" | head -n 6
done
echo "check-layout.sh: ${#differing[@]} of ${#files[@]} file(s) differ" >&2
exit 1
