#!/usr/bin/env bash
# Fuzz targets (tests/fuzz/<name>_fuzz.cpp) are built with clang's libFuzzer and the address
# and undefined-behaviour sanitizers, in a build folder of their own beside the normal g++
# build. The test command runs this script through CTest:
#   tools/fuzz.sh build FUZZ_BUILD_DIR              configure (once) and build every fuzz target
#   tools/fuzz.sh run FUZZ_BUILD_DIR NAME SECONDS   run NAME_fuzz for SECONDS from its seeds
# Seeds are read from tests/fuzz/corpus/NAME/ and never written; inputs found on the way go to
# a temporary folder. An input that crashes is kept in FUZZ_BUILD_DIR/artifacts/.
set -euo pipefail
QUILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command=${1:?usage: fuzz.sh build|run FUZZ_BUILD_DIR ...}
FUZZ_DIR=${2:?fuzz build folder missing}

case "$command" in
build)
  # Optimised as fuzzers usually are (-O1), with line tables only: enough for the sanitizers'
  # stack traces, and much less to compile than full debug information.
  flags="-O1 -gline-tables-only -DNDEBUG"
  # A compiler cache, when the machine has one, serves the sanitizer objects of an unchanged
  # source again (a second clone, a second run of the suite).
  launcher=""
  command -v ccache >/dev/null && launcher=ccache
  if [ ! -f "$FUZZ_DIR/build.ninja" ] ||
     ! grep -qxF "CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=$flags" "$FUZZ_DIR/CMakeCache.txt" ||
     ! grep -qxF "CMAKE_CXX_COMPILER_LAUNCHER:STRING=$launcher" "$FUZZ_DIR/CMakeCache.txt"; then
    CC=clang CXX=clang++ cmake -S "$QUILLO_ROOT" -B "$FUZZ_DIR" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_FUZZ=ON \
      -DCMAKE_CXX_COMPILER_LAUNCHER:STRING="$launcher" -DCMAKE_C_COMPILER_LAUNCHER:STRING="$launcher" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
  fi
  # As many compile jobs as the test command runs tests (QUILLO_JOBS, else one a core), at a
  # lower priority: the tests that run beside this build wait on windows and players, and
  # should not find the processors taken by the compiler.
  nice -n 10 cmake --build "$FUZZ_DIR" --target quillo_fuzz_all -- -j"${QUILLO_JOBS:-$(nproc)}"
  ;;
run)
  name=${3:?fuzz target name missing}
  seconds=${4:-5}
  program="$FUZZ_DIR/tests/fuzz/${name}_fuzz"
  [ -x "$program" ] || { echo "fuzz: $program is not built" >&2; exit 1; }
  found=$(mktemp -d /tmp/quillo-fuzz.XXXXXX)
  trap 'rm -rf "$found"' EXIT
  mkdir -p "$FUZZ_DIR/artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$FUZZ_DIR/artifacts/${name}-")
  dict="$QUILLO_ROOT/tests/fuzz/$name.dict"
  [ -f "$dict" ] && options+=(-dict="$dict")
  seeds="$QUILLO_ROOT/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$program" "${options[@]}" "$found" $seeds
  ;;
*)
  echo "fuzz: unknown command $command" >&2
  exit 2
  ;;
esac
