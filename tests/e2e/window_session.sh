# Helpers for a game session under a virtual X server, sourced by the session script with
# $game naming the game, $work its folder and $trace the game's trace file. Places come from
# the game's own "ui_rect" lines.

# Starts the game in a 540x960 window (seed 3, data in $work/data, the trace emptied first),
# stops it when the session script exits, and sets $pid and $win (its window, once mapped).
start_window_game() {
  : > "$trace"
  "$game" --size 540x960 --data-dir "$work/data" --seed 3 --quit-after 60 --trace "$trace" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
  win=$(game_window)
}

# Seconds a game's window may take to show.
GLINT_WINDOW_WAIT=60

# The game's window once it is mapped; extra xdotool search options (--onlyvisible) first.
# The wait is bounded: a game gone before its window was seen fails the test with a line
# instead of holding it until CTest's timeout.
game_window() {
  local found
  found=$(timeout "$GLINT_WINDOW_WAIT" xdotool search --sync "$@" --name "Glint Run" | head -n 1)
  [ -n "$found" ] || { echo "FAIL: the game's window did not show within $GLINT_WINDOW_WAIT s" >&2; exit 1; }
  echo "$found"
}

# Waits (up to 20 s) until the trace has N lines (default 1) matching the pattern.
wait_line() {
  for _ in $(seq 400); do
    [ "$(grep -c "$1" "$trace" || true)" -ge "${2:-1}" ] && return 0
    sleep 0.05
  done
  echo "FAIL: no trace line matching $1" >&2
  exit 1
}

# The named control's latest resting place: "X Y" of its centre, or nothing while it is hidden.
place() {
  python3 - "$trace" "$1" <<'PY'
import json, sys
place = None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] == "ui_rect" and e["name"] == sys.argv[2]:
        place = e if e["show"] else None
if place:
    print(int(place["x"] + place["w"] / 2), int(place["y"] + place["h"] / 2))
PY
}

# Waits for the named control to stand still on screen; prints its centre "X Y".
centre() {
  for _ in $(seq 400); do
    at=$(place "$1")
    if [ -n "$at" ]; then echo "$at"; return 0; fi
    sleep 0.05
  done
  echo "FAIL: $1 never stood still on screen" >&2
  exit 1
}
