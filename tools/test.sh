#!/usr/bin/env bash
# Set up (packages, build with the tests and benchmarks) and run every test. GUI tests get a virtual X display when none is
# present, and HOME points at a fresh folder so no test touches the user's configuration.
# Extra arguments go to ctest (for example -L gui, or -R Archive).
set -euo pipefail
QUILLO_BUILD_TESTS=ON
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

TEST_HOME=$(mktemp -d /tmp/quillo-test-home.XXXXXX)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$TEST_HOME"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and names it on fd 3 once it accepts connections, so
  # two test runs on one machine never share (and then lose) one display. -noreset: by
  # default the server resets whenever its last client leaves and refuses connections while
  # it does, so a test program starting just as the previous one ended could not connect.
  DISPLAY_FILE="$TEST_HOME/xvfb-display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$DISPLAY_FILE" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
  XVFB_DISPLAY=$(tr -dc '0-9' < "$DISPLAY_FILE" 2>/dev/null || true)
  if [ -z "$XVFB_DISPLAY" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
    echo "test: could not start Xvfb" >&2
    exit 1
  fi
  export DISPLAY=":$XVFB_DISPLAY"
fi

export HOME="$TEST_HOME"
export XDG_CONFIG_HOME="$TEST_HOME/.config" XDG_DATA_HOME="$TEST_HOME/.local/share" XDG_CACHE_HOME="$TEST_HOME/.cache"
export LANG=C.UTF-8 NO_AT_BRIDGE=1
cd "$BUILD_DIR"
ctest --output-on-failure -j"${QUILLO_JOBS:-$(nproc)}" "$@"
