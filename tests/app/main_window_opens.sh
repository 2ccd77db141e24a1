#!/usr/bin/env bash
# Starts Quillo on the test display in folders of its own, accepts the new-document dialog with
# Enter and waits for the document window, titled "<name> - Quillo3".
set -u
exe=$1
work=$(mktemp -d)
mkdir -m 700 "$work/run"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" GDK_BACKEND=x11
"$exe" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
wait_for() {
  for _ in $(seq 100); do
    if win=$(xdotool search --pid "$pid" --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$win" ]; then
      echo "$win"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
dialog=$(wait_for '^New$') || { echo "no new-document dialog appeared"; exit 1; }
xdotool windowfocus --sync "$dialog" key Return
win=$(wait_for ' - Quillo3$') || { echo "no document window appeared"; exit 1; }
if [ -n "${QUILLO_SCREENSHOT:-}" ]; then
  sleep 0.5
  import -window root "$QUILLO_SCREENSHOT"
fi
echo "window $win is up"
exit 0
