#!/usr/bin/env bash
# Runs a command on an X display of its own: tests that simulate input, read
# the screen back or look for windows by name then run beside each other
# instead of one at a time on a shared display. The display is as large as the
# main window needs; its number is the first that the X server finds free.
set -u
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
# The server writes its display number once it takes connections.
for _ in $(seq 1200); do
  [[ -s "$ready" ]] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$ready")
if [[ -z "$number" ]]; then
  echo "own_display: the X server did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
