# The first play of a fresh installation is the self-playing tutorial: its start control
# starts a run, and the next launch of the same data folder plays straight away. Pictures of
# the tutorial 1 s in (the pressing hand while the creature climbs) and 4 s in (the second
# instruction has taken over).
source "$(dirname "$0")/lib.sh"
data="$WORK/data"
mkdir -p "$data"
printf '2.5 click PlayButton\n8.0 click TutorialStartButton\n' > "$WORK/first.txt"
"$GAME" --headless --size 540x960 --data-dir "$data" --seed 3 --input "$WORK/first.txt" --quit-after 9 \
  --trace "$WORK/first.jsonl" --screenshot "3.5:$WORK/tutorial-1s.png" --screenshot "6.5:$WORK/tutorial-4s.png" ||
  fail "first launch failed"
python3 - "$WORK/first.jsonl" <<'PY' || fail "first launch: the tutorial did not go as expected"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
names = [e["event"] for e in events]
def at(name, **fields):
    return [e["t"] for e in events if e["event"] == name and all(e.get(k) == v for k, v in fields.items())]
start, quit_ = at("tutorial_start"), at("tutorial_quit")
assert len(start) == 1 and 2.5 <= start[0] < 2.7, start
assert len(quit_) == 1 and quit_[0] >= 8.0, quit_
runs = at("run_start")
assert len(runs) == 1 and runs[0] >= quit_[0], (runs, quit_)
assert not at("loss"), "the demonstration lost"
# 1 s in: climbing with the pressing hand; 4 s in: text 1, its cross-fade (0.8 s) done.
hand = [e for e in events if e["event"] == "tutorial_hand" and e["t"] <= start[0] + 1]
assert hand and hand[-1]["pressed"], hand
texts = [e for e in events if e["event"] == "tutorial_text" and e["t"] <= start[0] + 4]
assert texts[-1]["index"] == 1 and texts[-1]["t"] + 0.8 <= start[0] + 4, texts
assert ("Tutorial", True) in [(e.get("name"), e.get("show")) for e in events if e["event"] == "screen"]
PY
grep -q '"first_run_tutorial": 1' "$data/settings.json" || fail "the tutorial was not stored as seen"
for shot in tutorial-1s tutorial-4s; do
  [ "$(png_size "$WORK/$shot.png")" = "540x960" ] || fail "$shot: no picture"
done
if [ -n "${GLINT_SHOTS:-}" ]; then cp "$WORK"/tutorial-*.png "$GLINT_SHOTS"/; fi

# The second launch (the rate pop-up asks first; it is dismissed) plays straight away.
printf '1.0 click RateCloseButton\n2.0 click PlayButton\n' > "$WORK/second.txt"
"$GAME" --headless --size 540x960 --data-dir "$data" --seed 3 --input "$WORK/second.txt" --quit-after 3 \
  --trace "$WORK/second.jsonl" || fail "second launch failed"
grep -q '"run_start"' "$WORK/second.jsonl" || fail "second launch: no run"
grep -q '"tutorial_start"' "$WORK/second.jsonl" && fail "second launch: the tutorial came again"
echo "first play: tutorial, then a run from its start control; second launch: straight to a run"
