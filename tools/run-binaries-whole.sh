#!/usr/bin/env bash
# Runs every test program of a build whole: all of its tests in one process, as a developer runs a
# program by hand (the test command runs each test in a process of its own). A test that passes
# alone but fails here depends on what the tests before it left behind. Fails when any test of any
# program fails; the log of each failing program is kept.
#
#   bash tools/run-binaries-whole.sh [BUILD_DIR] [PROGRAM_PATTERN]
#
# BUILD_DIR defaults to build/ (built by tools/test.sh); PROGRAM_PATTERN (an extended regular
# expression) picks programs by name, for example 'gui_tests$' or '^view_'. The environment is the
# one tools/test.sh gives the tests: a virtual X display when none is present, a fresh HOME and
# XDG folders, LANG=C.UTF-8 and NO_AT_BRIDGE=1.
set -euo pipefail
QUILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=$(cd "${1:-$QUILLO_ROOT/build}" && pwd)
PATTERN=${2:-}

source "$QUILLO_ROOT/tools/test-env.sh"
export QUILLO_SOURCE_DIR="$QUILLO_ROOT"
LOGS="$BUILD_DIR/whole-runs"

# The programs CTest runs: each registers its tests through "<program>[1]_include.cmake".
mapfile -t programs < <(find "$BUILD_DIR/tests" -name '*\[1\]_include.cmake' | sed 's/\[1\]_include\.cmake$//' | sort)
[ "${#programs[@]}" -gt 0 ] || { echo "whole runs: no test programs in $BUILD_DIR (build first)" >&2; exit 1; }

mkdir -p "$LOGS"
failed=()
for program in "${programs[@]}"; do
  name=$(basename "$program")
  [ -n "$PATTERN" ] && ! [[ "$name" =~ $PATTERN ]] && continue
  if [ ! -x "$program" ]; then
    echo "whole runs: $name is not built" >&2
    failed+=("$name (not built)")
    continue
  fi
  log="$LOGS/$name.log"
  started=$SECONDS
  # Each program runs in its own folder, as CTest runs it.
  if (cd "$(dirname "$program")" && "$program" --gtest_brief=1 >"$log" 2>&1); then
    echo "whole runs: $name passed ($((SECONDS - started)) s)"
    rm -f "$log"
  else
    echo "whole runs: $name FAILED ($((SECONDS - started)) s), log: $log"
    grep -E '^\[  FAILED  \]' "$log" | sort -u | sed 's/^/  /' || true
    failed+=("$name")
  fi
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "whole runs: failed: ${failed[*]}" >&2
  exit 1
fi
echo "whole runs: every program passed"
