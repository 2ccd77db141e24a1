# The environment every test runs in, sourced by tools/test.sh and tools/run-binaries-whole.sh:
# virtual X displays when none is present (ended on exit), and a fresh HOME with XDG folders of
# its own (removed on exit), so that no test touches the user's configuration.
#
# Each window test program takes one of a pool of displays that no other test program uses
# while it runs, and user folders of its own (tests/support/TestDisplay.h). Window tests run side
# by side, so the pool holds a display for each test the command runs at once (QUILLO_JOBS, else
# one a core) unless QUILLO_TEST_DISPLAY_COUNT asks for another number (a program that finds the
# pool taken starts a display of its own). DISPLAY names one more
# display, outside the pool, for the programs without windows that still start the toolkit
# (fonts measured at the screen's resolution), so that they never meet a window test.
TEST_HOME=$(mktemp -d /tmp/quillo-test-home.XXXXXX)
XVFB_PIDS=()
cleanup() {
  local pid
  for pid in "${XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The Ruffle tests' player service (below) goes with its browser, a process group of its own.
  pid=$(cat "$TEST_HOME/ruffle-service/pid" 2>/dev/null || true)
  if [ -n "$pid" ] && kill -TERM -- "-$pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 -- "-$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$TEST_HOME"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and names it on fd 3 once it accepts connections, so
  # two test runs on one machine never share (and then lose) one display. -noreset: by
  # default the server resets whenever its last client leaves and refuses connections while
  # it does, so a test program starting just as the previous one ended could not connect.
  # -r: no key auto-repeat. A synthetic key whose release a busy machine delays past the
  # repeat delay (660 ms) would otherwise arrive again and again: one Ctrl+W closed two windows.
  # The servers start side by side and are waited for together; the last is DISPLAY's.
  XVFB_COUNT=$((${QUILLO_TEST_DISPLAY_COUNT:-${QUILLO_JOBS:-$(nproc)}} + 1))
  mkdir -p "$TEST_HOME/display-locks"
  for i in $(seq "$XVFB_COUNT"); do
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset -r 3>"$TEST_HOME/xvfb-display-$i" >/dev/null 2>&1 &
    XVFB_PIDS+=($!)
  done
  QUILLO_TEST_DISPLAYS=""
  for i in $(seq "$XVFB_COUNT"); do
    for _ in $(seq 300); do [ -s "$TEST_HOME/xvfb-display-$i" ] && break; sleep 0.1; done
    XVFB_DISPLAY=$(tr -dc '0-9' < "$TEST_HOME/xvfb-display-$i" 2>/dev/null || true)
    if [ -z "$XVFB_DISPLAY" ] || ! kill -0 "${XVFB_PIDS[$((i - 1))]}" 2>/dev/null; then
      echo "tests: could not start Xvfb" >&2
      exit 1
    fi
    if [ "$i" -lt "$XVFB_COUNT" ]; then
      QUILLO_TEST_DISPLAYS="$QUILLO_TEST_DISPLAYS${QUILLO_TEST_DISPLAYS:+ }:$XVFB_DISPLAY"
    else
      export DISPLAY=":$XVFB_DISPLAY"
    fi
  done
  export QUILLO_TEST_DISPLAYS QUILLO_TEST_DISPLAY_LOCKS="$TEST_HOME/display-locks"
fi

export HOME="$TEST_HOME" QUILLO_TEST_HOME_ROOT="$TEST_HOME"
# The test framework's temporary folder (testing::TempDir(), else /tmp) is this run's own: tests
# name their scratch folders there, and two runs of the suite on one machine took each other's.
export TEST_TMPDIR="$TEST_HOME/tmp"
mkdir -p "$TEST_TMPDIR"
# The tests that play movies in Ruffle share one browser and its warmed tabs: the first of them
# starts the player service in this folder (tests/swfplayer/README.md).
export QUILLO_RUFFLE_SERVICE_DIR="$TEST_HOME/ruffle-service"
mkdir -p "$QUILLO_RUFFLE_SERVICE_DIR"
export XDG_CONFIG_HOME="$TEST_HOME/.config" XDG_DATA_HOME="$TEST_HOME/.local/share" XDG_CACHE_HOME="$TEST_HOME/.cache"
export LANG=C.UTF-8 NO_AT_BRIDGE=1
# A document window that opens leaves the preview's player to the first preview: the window
# tests open document windows some hundreds of times, most never preview, and compiling the
# player for each took about a third of their time. The tests of the window paths' standard
# error and of this setting itself launch the program as shipped.
export QUILLO_PREPARE_PLAYER=0
