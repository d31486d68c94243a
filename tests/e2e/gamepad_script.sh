# A run played with scripted controller buttons and keys by SDL's names: A climbs, Start
# pauses and resumes, B and Escape are the back key, and the D-pad, A and B work the menus.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/input.txt" <<'SCRIPT'
0.5 click PlayButton
1.0 pad a down
1.4 pad a up
1.8 pad start down
1.9 pad start up
2.4 pad start down
2.5 pad start up
2.8 pad b down
2.9 pad b up
3.2 key Escape
3.6 key return
SCRIPT
played_before "$WORK/data"
"$GAME" --headless --size 540x960 --data-dir "$WORK/data" --seed 3 --input "$WORK/input.txt" \
  --trace "$WORK/trace.jsonl" --quit-after 4
events=$(grep -o '"event": "\(run_start\|pause\|resume\|loss\)"' "$WORK/trace.jsonl" | cut -d'"' -f4 | tr '\n' ' ')
[ "$events" = "run_start pause resume pause resume " ] || fail "expected a run paused and resumed twice, got: $events"
echo "Start paused and resumed the run, B and Escape did it again: $events"
# A holds like the screen: the same run without it looks different while A is down, and a
# run that presses the screen instead looks the same.
printf '0.5 click PlayButton\n1.0 pad a down\n1.4 pad a up\n' > "$WORK/pad.txt"
printf '0.5 click PlayButton\n1.0 press\n1.4 release\n' > "$WORK/press.txt"
printf '0.5 click PlayButton\n' > "$WORK/idle.txt"
for name in pad press idle; do
  played_before "$WORK/data-$name"
  "$GAME" --headless --size 540x960 --data-dir "$WORK/data-$name" --seed 3 --input "$WORK/$name.txt" \
    --screenshot "1.3:$WORK/$name.png" --quit-after 1.35
done
cmp -s "$WORK/pad.png" "$WORK/press.png" || fail "holding A did not climb the way holding the screen does"
cmp -s "$WORK/pad.png" "$WORK/idle.png" && fail "holding A did nothing"
echo "holding A climbed as holding the screen does"
# A controller alone in the menus: the D-pad moves to the themes button, A opens the shop and B
# backs out of it to the main menu, with no run started on the way.
cat > "$WORK/shop.txt" <<'SCRIPT'
1.0 pad dpdown down
1.1 pad dpdown up
1.3 pad a down
1.4 pad a up
3.5 pad b down
3.6 pad b up
SCRIPT
played_before "$WORK/data-shop"
"$GAME" --headless --size 540x960 --data-dir "$WORK/data-shop" --seed 3 --input "$WORK/shop.txt" \
  --trace "$WORK/shop.jsonl" --quit-after 5.5
python3 - "$WORK/shop.jsonl" <<'PY' || fail "the controller did not open the shop and back out of it"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
screens = [(e["name"], e["show"]) for e in ev if e["event"] == "screen" and e["name"] == "ShopMenu"]
assert screens == [("ShopMenu", True), ("ShopMenu", False)], screens
focus = [(e["screen"], e["control"]) for e in ev if e["event"] == "focus"]
assert focus[:2] == [("MainMenu", "PlayButton"), ("MainMenu", "ThemesButton")], focus
assert focus[-1][0] == "MainMenu", focus
assert not any(e["event"] == "run_start" for e in ev), "a run started"
PY
echo "the D-pad and A opened the shop, B backed out of it"
