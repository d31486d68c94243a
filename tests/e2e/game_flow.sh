# A whole run in the real program: a player who starts a run, pauses and resumes it with the
# back key and then rests is caught by the lava, is offered the continue, lets it run out
# and reaches the game-over menu. The save file keeps the credits and theme it started with.
source "$(dirname "$0")/lib.sh"
SAVE="$(dirname "$GAME")/tools/savetool/glint_save"
[ -x "$SAVE" ] || fail "glint_save not built next to the game"
data="$WORK/data"
played_before "$data"
"$SAVE" set "$data/info.dat" credits=7 theme=3 own=0 own=3 >/dev/null
printf '1.0 click PlayButton\n2.0 key escape\n3.0 key escape\n' > "$WORK/input.txt"
"$GAME" --headless --size 540x960 --data-dir "$data" --seed 4 --input "$WORK/input.txt" \
  --quit-after 30 --trace "$WORK/trace.jsonl" --screenshot "2:$WORK/run.png"

events=$(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] in ("run_start", "pause", "resume", "hazard_start", "loss", "continue_offer", "game_over"):
        print(e["event"])
' "$WORK/trace.jsonl" | uniq | tr '\n' ' ')
[ "$events" = "run_start pause resume hazard_start loss continue_offer game_over " ] || fail "unexpected run: $events"
grep -q '"event": "spawn", "kind": 0' "$WORK/trace.jsonl" && fail "a score gate before the first group"
grep -q '"event": "spawn"' "$WORK/trace.jsonl" || fail "no obstacle group was stacked"

saved=$("$SAVE" show "$data/info.dat")
case "$saved" in *'"credits": 7'*'"theme": 3'*) ;; *) fail "save changed: $saved" ;; esac
[ -s "$WORK/run.png" ] || fail "no screenshot of the run"

# The back key on the main menu closes the game.
printf '0.5 key escape\n' > "$WORK/back.txt"
"$GAME" --headless --size 540x960 --data-dir "$data" --input "$WORK/back.txt" --quit-after 10 \
  --trace "$WORK/back.jsonl"
last=$(tail -n 1 "$WORK/back.jsonl" | python3 -c 'import json,sys; print(json.load(sys.stdin)["t"])')
python3 -c "import sys; sys.exit(0 if float('$last') < 2 else 1)" || fail "back key did not close the game (last event at $last)"
echo "run played from menu to game over; save kept: $saved"
