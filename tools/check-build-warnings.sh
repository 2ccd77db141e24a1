#!/usr/bin/env bash
# Checks that whether a compiler warning stops the build follows the command, not the build
# folder: the start command's build never stops at one, the test command's always does,
# whichever command built the folder last. The test command runs it as the test
# "build-warnings".
#   1. tools/setup.sh's configure and build step, run as each command runs it on build folders
#      in each state, with a stand-in for cmake that keeps the cache and fails a build, as a
#      warning would, where the code warns and QUILLO_WERROR is on: whether the build went
#      through, and the value QUILLO_WERROR has in the cache afterwards.
#   2. The project configured for real into a folder of its own: -Werror on the compile lines
#      with QUILLO_WERROR on, and none with it off while the tests are built.
set -uo pipefail
QUILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillo-build-warnings-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "check-build-warnings.sh: $*" >&2
  failures=$((failures + 1))
}

# The setting each command gives, as the command itself writes it.
command_setting() {
  sed -n 's/^QUILLO_WERROR=\(ON\|OFF\)$/\1/p' "$QUILLO_ROOT/tools/$1.sh"
}
start_setting=$(command_setting start)
test_setting=$(command_setting test)
[ "$start_setting" = OFF ] || fail "start.sh sets QUILLO_WERROR to '$start_setting', not OFF"
[ "$test_setting" = ON ] || fail "test.sh sets QUILLO_WERROR to '$test_setting', not ON"

# Stand-ins: cmake keeps the -D settings in the folder's cache, and its build fails, as at a
# warning, when the folder holds the file "warns" and its cache says QUILLO_WERROR ON.
mkdir -p "$scratch/bin"
cat > "$scratch/bin/cmake" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = --build ]; then
  if [ -f "$2/warns" ] && grep -q '^QUILLO_WERROR:BOOL=ON$' "$2/CMakeCache.txt"; then
    echo "stopped at a warning" >> "$2/log"
    exit 1
  fi
  echo build >> "$2/log"
  exit 0
fi
dir=""
settings=()
while [ $# -gt 0 ]; do
  case $1 in
    -B) dir=$2; shift ;;
    -D*) settings+=("${1#-D}") ;;
  esac
  shift
done
mkdir -p "$dir"
touch "$dir/CMakeCache.txt" "$dir/build.ninja"
for setting in "${settings[@]}"; do
  name=${setting%%=*}
  name=${name%%:*}
  sed -i "/^$name:/d" "$dir/CMakeCache.txt"
  echo "$name:BOOL=${setting#*=}" >> "$dir/CMakeCache.txt"
done
STUB
chmod +x "$scratch/bin/cmake"

# Each case: the folder as a command left it (none, ON or OFF), whether its code warns, the
# command run, the value the folder ends with and whether the command's build went through.
cases=(
  "none warns start OFF built"
  "none -     test  ON  built"
  "none warns test  ON  stopped"
  "ON   -     test  ON  built"
  "OFF  -     test  ON  built"
  "OFF  warns test  ON  stopped"
  "OFF  warns start OFF built"
  "ON   -     start ON  built"
  "ON   warns start OFF built"
)
for entry in "${cases[@]}"; do
  read -r before warns command expected outcome <<< "$entry"
  what="$command on a folder left $before, code that $([ "$warns" = warns ] && echo warns || echo "does not warn")"
  folder="$scratch/case-$before-$warns-$command"
  mkdir -p "$folder"
  if [ "$before" != none ]; then
    touch "$folder/build.ninja"
    printf 'QUILLO_BUILD_TESTS:BOOL=ON\nQUILLO_WERROR:BOOL=%s\n' "$before" > "$folder/CMakeCache.txt"
  fi
  [ "$warns" = warns ] && touch "$folder/warns"
  setting=$start_setting
  [ "$command" = test ] && setting=$test_setting
  if (
    export PATH="$scratch/bin:$PATH" QUILLO_BUILD_DIR="$folder" QUILLO_SETUP_FUNCTIONS_ONLY=1 QUILLO_WERROR="$setting"
    [ "$command" = test ] && export QUILLO_BUILD_TESTS=ON
    source "$QUILLO_ROOT/tools/setup.sh"
    configure_and_build >/dev/null
  ); then got_outcome=built; else got_outcome=stopped; fi
  got=$(sed -n 's/^QUILLO_WERROR:BOOL=//p' "$folder/CMakeCache.txt")
  [ "$got" = "$expected" ] || fail "$what: the folder ends with QUILLO_WERROR '$got', not $expected"
  [ "$got_outcome" = "$outcome" ] || fail "$what: the build $got_outcome, where it should have $outcome"
done

# The project's own configuration: -Werror follows QUILLO_WERROR alone.
real="$scratch/real"
werror_lines() {
  grep -c -- '-Werror' "$real/build.ninja" 2>/dev/null || true
}
if cmake -S "$QUILLO_ROOT" -B "$real" -G Ninja -DQUILLO_BUILD_TESTS=ON -DQUILLO_WERROR=OFF >/dev/null 2>&1; then
  [ "$(werror_lines)" = 0 ] || fail "a configure with the tests and QUILLO_WERROR off compiles with -Werror"
  cmake -S "$QUILLO_ROOT" -B "$real" -DQUILLO_WERROR=ON >/dev/null 2>&1 || fail "the reconfigure failed"
  [ "$(werror_lines)" != 0 ] || fail "a configure with QUILLO_WERROR on compiles without -Werror"
else
  fail "the project could not be configured"
fi

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "check-build-warnings.sh: the build stops at a warning for the test command only, in every case"
