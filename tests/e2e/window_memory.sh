# The window remembers itself: a window resized and moved by the person opens the same at the
# next start, a fullscreen one opens fullscreen, and a headless run remembers nothing.
source "$(dirname "$0")/lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
cat > "$WORK/session.sh" <<'INNER'
set -eu
game="$1" work="$2"
source "$3"
# The window's client area as "X Y W H" (xdotool reports the window's own geometry).
geometry() {
  xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]}
    /Geometry/ {split($2, s, "x"); print x, y, s[1], s[2]}'
}
# First run: opens at its default size, then the person resizes and moves it.
"$game" --data-dir "$work/data" --quit-after 3 --demo-scene &
pid=$!
win=$(game_window --onlyvisible)
sleep 0.5
xdotool windowsize "$win" 600 500
xdotool windowmove "$win" 210 130
sleep 0.5
geometry "$win" > "$work/first.txt"
wait "$pid"
# Second run: the same place and size.
"$game" --data-dir "$work/data" --quit-after 3 --demo-scene &
pid=$!
win=$(game_window --onlyvisible)
sleep 0.5
geometry "$win" > "$work/second.txt"
wait "$pid"
# Third run goes fullscreen with F11; the fourth opens fullscreen.
printf '0.5 key F11\n' > "$work/f11.txt"
"$game" --data-dir "$work/data" --quit-after 2 --demo-scene --input "$work/f11.txt"
"$game" --data-dir "$work/data" --quit-after 1 --demo-scene --trace "$work/fullscreen.jsonl"
INNER
under_x bash "$WORK/session.sh" "$GAME" "$WORK" "$(cd "$(dirname "$0")" && pwd)/window_session.sh"
first=$(cat "$WORK/first.txt") second=$(cat "$WORK/second.txt")
[ "$first" = "210 130 600 500" ] || fail "the window was not resized and moved as asked: $first"
[ "$second" = "$first" ] || fail "the restart opened at $second, not where the window was ($first)"
settings="$WORK/data/settings.json"
grep -q '"window_fullscreen": *1' "$settings" || fail "fullscreen was not remembered: $(cat "$settings")"
grep -q '"window_w": *600' "$settings" || fail "the size under fullscreen was not kept: $(cat "$settings")"
# A bare X server has no window manager to carry fullscreen out, so the trace tells what the
# game asked for at the start.
grep -q '"event": "window", "width": 600, "height": 500, "x": 210, "y": 130, "fullscreen": true' \
  "$WORK/fullscreen.jsonl" || fail "the restart after fullscreen did not open fullscreen: $(cat "$WORK/fullscreen.jsonl")"
# A headless run leaves the remembered window alone.
cp "$settings" "$WORK/before.json"
"$GAME" --headless --data-dir "$WORK/data" --quit-after 0.5 --size 300x300 --demo-scene
cmp -s "$settings" "$WORK/before.json" || fail "a headless run changed the remembered window"
# A window last seen on a screen that is gone comes back on the one there is.
printf '{"window_w": 600, "window_h": 500, "window_x": 5000, "window_y": 3000, "window_fullscreen": 0}\n' > "$settings"
under_x "$GAME" --data-dir "$WORK/data" --quit-after 0.5 --demo-scene \
  --trace "$WORK/lost.jsonl"
grep -q '"event": "window", "width": 600, "height": 500, "x": 340, "y": 262, "fullscreen": false' \
  "$WORK/lost.jsonl" || fail "a window off every screen was not brought back: $(grep window "$WORK/lost.jsonl")"
echo "the window came back at $second, and fullscreen after fullscreen"
