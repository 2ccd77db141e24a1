#!/usr/bin/env bash
# Installs what is missing, configures and builds Quillo. Sourced by start.sh and test.sh;
# safe to run again: when everything is present it only rebuilds what changed.
set -euo pipefail
QUILLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${QUILLO_BUILD_DIR:-$QUILLO_ROOT/build}

install_missing_packages() {
  local line missing=() pkg cmd
  while read -r line; do
    line=${line%%#*}
    if [[ $line =~ ^needs-command[[:space:]]+([^:]+):(.*)$ ]]; then
      cmd=${BASH_REMATCH[1]}
      command -v "$cmd" >/dev/null 2>&1 || missing+=(${BASH_REMATCH[2]})
      continue
    fi
    for pkg in $line; do
      if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
      fi
    done
  done < "$QUILLO_ROOT/tools/packages.txt"
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

install_node_packages() {
  [ -f "$QUILLO_ROOT/package-lock.json" ] || return 0
  local stamp="$QUILLO_ROOT/node_modules/.quillo-lock-stamp"
  if [ -f "$stamp" ] && cmp -s "$stamp" "$QUILLO_ROOT/package-lock.json"; then
    return 0
  fi
  echo "setup: installing Node packages"
  (cd "$QUILLO_ROOT" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$QUILLO_ROOT/package-lock.json" "$stamp"
}

# QUILLO_BUILD_TESTS=ON (set by test.sh) also builds the tests and benchmarks; without it a new
# build folder gets the program, its plug-ins and what ships beside them, and a build folder
# that already has the tests keeps them. QUILLO_WERROR says whether a compiler warning stops the
# build, whichever command built the folder last: ON (test.sh) is set in the folder before the
# build, so that the test command's build always stops at a warning; with OFF (start.sh) a
# warning never stops the build: a folder the test command left is built as it is (a start
# after a test run then builds nothing new), and should a warning stop that build, it is built
# again without stopping at warnings.
configure_and_build() {
  local cache="$BUILD_DIR/CMakeCache.txt" werror=${QUILLO_WERROR:-OFF} jobs=${QUILLO_JOBS:-$(nproc)}
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$QUILLO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DQUILLO_BUILD_TESTS="${QUILLO_BUILD_TESTS:-OFF}" -DQUILLO_WERROR="$werror" >/dev/null
  else
    local settings=()
    if [ "${QUILLO_BUILD_TESTS:-OFF}" = ON ] && ! grep -q '^QUILLO_BUILD_TESTS:BOOL=ON$' "$cache"; then
      settings+=(-DQUILLO_BUILD_TESTS=ON)
    fi
    if [ "$werror" = ON ] && ! grep -q '^QUILLO_WERROR:BOOL=ON$' "$cache"; then
      settings+=(-DQUILLO_WERROR=ON)
    fi
    if [ ${#settings[@]} -gt 0 ]; then
      cmake -S "$QUILLO_ROOT" -B "$BUILD_DIR" "${settings[@]}" >/dev/null
    fi
  fi
  if cmake --build "$BUILD_DIR" -- -j"$jobs"; then
    return 0
  fi
  if [ "$werror" = OFF ] && grep -q '^QUILLO_WERROR:BOOL=ON$' "$cache"; then
    echo "setup: building again without stopping at compiler warnings"
    cmake -S "$QUILLO_ROOT" -B "$BUILD_DIR" -DQUILLO_WERROR=OFF >/dev/null
    cmake --build "$BUILD_DIR" -- -j"$jobs"
    return
  fi
  return 1
}

# QUILLO_SETUP_FUNCTIONS_ONLY=1: only the functions above, for the check of the build's
# settings (tools/check-build-warnings.sh).
[ "${QUILLO_SETUP_FUNCTIONS_ONLY:-}" = 1 ] && return 0
install_missing_packages
install_node_packages
configure_and_build
