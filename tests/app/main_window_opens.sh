#!/usr/bin/env bash
# Starts Quillo on the test display and waits for its main window, titled "Quillo3".
set -u
exe=$1
"$exe" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
for _ in $(seq 100); do
  if win=$(xdotool search --pid "$pid" --name '^Quillo3$' 2>/dev/null | head -n 1) && [ -n "$win" ]; then
    if [ -n "${QUILLO_SCREENSHOT:-}" ]; then
      sleep 0.5
      import -window root "$QUILLO_SCREENSHOT"
    fi
    echo "window $win is up"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "Quillo exited before showing its window"; exit 1; }
  sleep 0.2
done
echo "no window titled Quillo3 appeared"
exit 1
