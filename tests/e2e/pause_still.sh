# A pause is a still picture: two screenshots of one pause (the pop-up in), 2 s apart, are the same, even
# when the pause comes mid-retraction with the camera still easing after the creature.
source "$(dirname "$0")/lib.sh"
printf '0.5 click PlayButton\n1.0 press\n1.6 release\n1.65 click PauseButton\n' > "$WORK/input.txt"
played_before "$WORK/data"
"$GAME" --headless --size 540x960 --data-dir "$WORK/data" --seed 3 --input "$WORK/input.txt" \
  --trace "$WORK/trace.jsonl" --screenshot "2.5:$WORK/a.png" --screenshot "4.5:$WORK/b.png" --quit-after 4.6
grep -q '"event": "pause"' "$WORK/trace.jsonl" || fail "the run was not paused"
grep -q '"event": "loss"' "$WORK/trace.jsonl" && fail "the run was lost before the pause"
cmp -s "$WORK/a.png" "$WORK/b.png" || fail "the play field moved during the pause"
echo "the paused field held still for 2 s"
