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
# that already has the tests keeps them.
configure_and_build() {
  local cache="$BUILD_DIR/CMakeCache.txt"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$QUILLO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DQUILLO_BUILD_TESTS="${QUILLO_BUILD_TESTS:-OFF}" >/dev/null
  elif [ "${QUILLO_BUILD_TESTS:-OFF}" = ON ] && ! grep -q '^QUILLO_BUILD_TESTS:BOOL=ON$' "$cache"; then
    cmake -S "$QUILLO_ROOT" -B "$BUILD_DIR" -DQUILLO_BUILD_TESTS=ON >/dev/null
  fi
  cmake --build "$BUILD_DIR" -- -j"${QUILLO_JOBS:-$(nproc)}"
}

install_missing_packages
install_node_packages
configure_and_build
