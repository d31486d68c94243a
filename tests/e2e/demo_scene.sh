# The demonstration scene draws, and its trigger pair reports contacts into the trace.
source "$(dirname "$0")/lib.sh"
"$GAME" --headless --size 540x960 --data-dir "$WORK/data" --quit-after 3 \
  --screenshot "1.65:$WORK/shot.png" --trace "$WORK/trace.jsonl" --demo-scene
[ -s "$WORK/shot.png" ] || fail "no screenshot"
[ "$(png_size "$WORK/shot.png")" = "540x960" ] || fail "screenshot size $(png_size "$WORK/shot.png")"
colours=$(png_colours "$WORK/shot.png")
[ "$colours" -gt 50 ] || fail "screenshot looks empty ($colours colours)"
grep -q '"event": "demo_contact"' "$WORK/trace.jsonl" || fail "no contact in the trace"
echo "demo scene drawn, $colours colours sampled"
