#!/usr/bin/env bash
# Set up (packages, build) and run every test. GUI tests get a virtual X display when none is
# present, and HOME points at a fresh folder so no test touches the user's configuration.
# Extra arguments go to ctest (for example -L gui, or -R Archive).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

TEST_HOME=$(mktemp -d /tmp/quillo-test-home.XXXXXX)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$TEST_HOME"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$XVFB_PID" 2>/dev/null; then export DISPLAY=":$n"; break; fi
    XVFB_PID=""
  done
  [ -n "${DISPLAY:-}" ] || { echo "test: could not start Xvfb" >&2; exit 1; }
fi

export HOME="$TEST_HOME"
export XDG_CONFIG_HOME="$TEST_HOME/.config" XDG_DATA_HOME="$TEST_HOME/.local/share" XDG_CACHE_HOME="$TEST_HOME/.cache"
export LANG=C.UTF-8 NO_AT_BRIDGE=1
cd "$BUILD_DIR"
ctest --output-on-failure -j"${QUILLO_JOBS:-$(nproc)}" "$@"
