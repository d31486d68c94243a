# A run played with scripted controller buttons and keys by SDL's names: A climbs, Start
# pauses and resumes, B and Escape are the back key.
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
