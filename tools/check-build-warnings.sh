#!/usr/bin/env bash
# Checks that whether a compiler warning stops the build follows the command, not the build
# folder: the start command's build never stops at one, the test command's always does,
# whichever command built the folder last. The test command runs it as the test
# "build-warnings".
#   1. tools/setup.sh's configure step, run as each command runs it on build folders in each
#      state, with stand-ins for cmake and ninja that keep the cache and say whether there is
#      work: the value QUILLO_WERROR has in the cache afterwards, and whether the build ran.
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

# Stand-ins: cmake keeps the -D settings in the folder's cache and notes a build; ninja -n has
# work unless the folder holds the file "up-to-date".
mkdir -p "$scratch/bin"
cat > "$scratch/bin/cmake" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = --build ]; then echo build >> "$2/log"; exit 0; fi
dir=""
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
echo configure >> "$dir/log"
STUB
cat > "$scratch/bin/ninja" <<'STUB'
#!/usr/bin/env bash
[ -f "$2/up-to-date" ] && echo "ninja: no work to do." || echo "[1/1] Building CXX object x.o"
STUB
chmod +x "$scratch/bin/cmake" "$scratch/bin/ninja"

# Each case: the folder as a command left it (none, ON or OFF; "up-to-date" when nothing is to
# compile), the command run, and the value the build then runs with.
cases=(
  "none          start OFF"
  "none          test  ON"
  "ON            test  ON"
  "OFF           test  ON"
  "OFF           start OFF"
  "ON            start OFF"
  "ON:up-to-date start ON"
)
for entry in "${cases[@]}"; do
  read -r before command expected <<< "$entry"
  folder="$scratch/case-${before/:/-}-$command"
  mkdir -p "$folder"
  if [ "$before" != none ]; then
    touch "$folder/build.ninja"
    printf 'QUILLO_BUILD_TESTS:BOOL=ON\nQUILLO_WERROR:BOOL=%s\n' "${before%%:*}" > "$folder/CMakeCache.txt"
    [ "${before#*:}" = up-to-date ] && touch "$folder/up-to-date"
  fi
  setting=$start_setting
  [ "$command" = test ] && setting=$test_setting
  (
    export PATH="$scratch/bin:$PATH" QUILLO_BUILD_DIR="$folder" QUILLO_SETUP_FUNCTIONS_ONLY=1 QUILLO_WERROR="$setting"
    [ "$command" = test ] && export QUILLO_BUILD_TESTS=ON
    source "$QUILLO_ROOT/tools/setup.sh"
    configure_and_build >/dev/null
  ) || fail "$command on a folder left $before: the configure step failed"
  got=$(sed -n 's/^QUILLO_WERROR:BOOL=//p' "$folder/CMakeCache.txt")
  [ "$got" = "$expected" ] || fail "$command on a folder left $before builds with QUILLO_WERROR '$got', not $expected"
  grep -qx build "$folder/log" 2>/dev/null || fail "$command on a folder left $before did not build"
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
