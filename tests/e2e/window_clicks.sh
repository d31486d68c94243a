# A person's clicks on the real window under a virtual X server: a click on "Tap to play"
# starts a run (a press and hold follows, so the run sees window mouse events in play too).
source "$(dirname "$0")/lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
cat > "$WORK/session.sh" <<'INNER'
set -eu
game="$1" work="$2"
"$game" --size 540x960 --data-dir "$work/data" --seed 3 --quit-after 6 \
  --trace "$work/trace.jsonl" &
pid=$!
win=$(xdotool search --sync --name "Glint Run" | head -n 1)
sleep 1
# "Tap to play" sits a little below the middle of the menu.
xdotool mousemove --window "$win" 270 510 click 1
sleep 1
xdotool mousemove --window "$win" 270 800 mousedown 1
sleep 0.4
xdotool mouseup 1
wait "$pid"
INNER
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$WORK/session.sh" "$GAME" "$WORK"
grep -q '"event": "run_start"' "$WORK/trace.jsonl" || fail "the click did not start a run"
grep -q '"event": "spawn"' "$WORK/trace.jsonl" || fail "no obstacle group was stacked"
echo "a click on the window started a run"
