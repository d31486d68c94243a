# The window under a window manager (openbox) on a laptop's 1366x768 screen: the first window
# opens inside the screen, its title bar and borders included, in the phone's shape it asks
# for; and a window that nobody moves opens at the same place start after start, where a
# frame's size used to be added at every start.
source "$(dirname "$0")/lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
command -v openbox >/dev/null || fail "openbox is not installed"
command -v xprop >/dev/null && command -v xwininfo >/dev/null || fail "x11-utils is not installed"
cat > "$WORK/session.sh" <<'INNER'
set -eu
game="$1" work="$2"
source "$3"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
# The client area "X Y W H" and the frame around it "LEFT RIGHT TOP BOTTOM".
measure() {
  local win=$1 geometry extents
  geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}')
  extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
  echo "$geometry $extents"
}
for start in 1 2 3; do
  "$game" --data-dir "$work/data" --quit-after 4 --demo-scene --trace "$work/start$start.jsonl" &
  pid=$!
  win=$(game_window --onlyvisible)
  sleep 0.7
  measure "$win" > "$work/start$start.txt"
  wait "$pid"
done
INNER
GLINT_X_SCREEN=1366x768 under_x bash "$WORK/session.sh" "$GAME" "$WORK" "$(cd "$(dirname "$0")" && pwd)/window_session.sh"
read -r x y w h left right top bottom < "$WORK/start1.txt"
[ -n "${bottom:-}" ] || fail "no window frame was measured: $(cat "$WORK/start1.txt")"
[ "$top" -gt 0 ] || fail "the window manager drew no title bar: $(cat "$WORK/start1.txt")"
# Inside the screen with its frame.
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le 1366 ] &&
  [ $((y + h + bottom)) -le 768 ] || fail "the first window leaves the screen: $x $y ${w}x$h, frame $left $right $top $bottom"
# The shape it asked for (540x960), scaled down whole, and not shrunk further than it had to.
[ $((w * 960 - h * 540)) -le 960 ] && [ $((h * 540 - w * 960)) -le 960 ] || fail "the first window lost its shape: ${w}x$h"
[ $((h + top + bottom)) -ge 760 ] || fail "the first window is smaller than the screen allows: ${w}x$h"
for start in 2 3; do
  again=$(cat "$WORK/start$start.txt")
  [ "$again" = "$(cat "$WORK/start1.txt")" ] || fail "start $start opened at $again, not where the window was ($(cat "$WORK/start1.txt"))"
done
grep -Eq "\"window_x\": *$x([^0-9]|\$)" "$WORK/data/settings.json" && grep -Eq "\"window_y\": *$y([^0-9]|\$)" "$WORK/data/settings.json" ||
  fail "the place remembered is not the window's: $(cat "$WORK/data/settings.json"), window at $x $y"
echo "the first window opened at $x $y ${w}x$h inside its frame ($left $right $top $bottom), and again there twice"
