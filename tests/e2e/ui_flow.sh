# The screen flow in the real program, row by row: start to the menu, play to the display,
# pause and resume by button and by the back key, a loss to the continue offer 0.8 s later,
# the continue taken, the countdown running out, the offer declined by the back key and by its
# close control, the game-over menu, the themes menu and back, the back key quitting from the
# menu, and the keyboard's Space pressing the default control. Each screen's show and hide is
# checked at the delay after the event that caused it.
source "$(dirname "$0")/lib.sh"
CHECK="python3 $(dirname "$0")/ui_flow.py"
SIZE=540x960
SEED=11

# run NAME QUIT_AFTER: plays "$WORK/NAME.txt" into "$WORK/NAME.jsonl".
run() {
  played_before "$WORK/data-$1"
  "$GAME" --headless --size "$SIZE" --data-dir "$WORK/data-$1" --seed "$SEED" --input "$WORK/$1.txt" \
    --quit-after "$2" --trace "$WORK/$1.jsonl" ${3:+--screenshot "$3"}
}
# Adds seconds to a time, for scripts written after the loss was found.
at() { python3 -c "print(round($1 + $2, 3))"; }

# ---- start to the menu, and play to the display ----
printf '1.5 click PlayButton\n3.0 press\n' > "$WORK/find.txt"
run find 20
L=$($CHECK loss "$WORK/find.jsonl")
python3 - "$WORK/find.jsonl" <<'PY' || fail "the menu did not show at the first frame"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
first = [e for e in ev if e["event"] == "screen"][0]
assert first["name"] == "MainMenu" and first["show"] and first["t"] < 0.05, first
PY

# ---- the continue taken (it resumes the run), then pause and resume by button and by the back key, a second loss ----
{
  printf '1.5 click PlayButton\n3.0 press\n%s release\n' "$(at "$L" 0.1)"
  printf '%s click ContinueButton\n' "$(at "$L" 1.5)"
  printf '%s click ContinueButton\n' "$(at "$L" 1.6)"   # a second tap while the offer slides out
  printf '%s click PauseButton\n%s click ResumeButton\n' "$(at "$L" 3.0)" "$(at "$L" 3.5)"
  printf '%s key escape\n%s key escape\n%s press\n' "$(at "$L" 4.0)" "$(at "$L" 4.5)" "$(at "$L" 5.0)"
} > "$WORK/cont.txt"
run cont 40
T=$WORK/cont.jsonl
$CHECK check "$T" "order:run_start,loss,continue_offer,continue,resume,pause,resume,pause,resume,loss,game_over" \
  "once:continue" "once:game_over" \
  "run_start+0.5=GameElements:show" "run_start+1.1=MainMenu:hide" \
  "loss+0.8=ContinueMenu:show" "loss+1.4=GameElements:hide" \
  "continue+0.4=ContinueMenu:hide" "continue+0.5=GameElements:show" \
  "pause+0=PauseMenu:show" "resume#2+0.4=PauseMenu:hide" \
  "pause#2+0=PauseMenu:show" "resume#3+0.4=PauseMenu:hide" \
  "loss#2+1.4=GameElements:hide" "game_over+0.4=MainMenu:show"
python3 - "$T" <<'PY' || fail "the second loss did not reach the menu 0.8 s later"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
losses = [e["t"] for e in ev if e["event"] == "loss"]
over = [e for e in ev if e["event"] == "game_over"][0]
assert abs(over["t"] - losses[1] - 0.8) < 0.05, (over, losses)
assert over["best"] >= over["score"], over
PY

# ---- the countdown runs out: game over exactly once, the menu 0.4 s later ----
printf '1.5 click PlayButton\n3.0 press\n%s release\n' "$(at "$L" 0.1)" > "$WORK/out.txt"
run out "$(at "$L" 8)"
$CHECK check "$WORK/out.jsonl" "order:run_start,loss,continue_offer,game_over" "once:game_over" "no:continue" \
  "continue_offer+4.35=ContinueMenu:hide" "game_over+0.4=MainMenu:show"
python3 - "$WORK/out.jsonl" <<'PY' || fail "the countdown did not end 3.95 s after the offer"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
offer = [e["t"] for e in ev if e["event"] == "continue_offer"][0]
over = [e["t"] for e in ev if e["event"] == "game_over"][0]
assert abs(over - offer - 3.95) < 0.05, (offer, over)
PY

# ---- the offer declined: by the back key, and by its close control; a tap beside the
# continue control takes nothing ----
for decline in "key escape" "click CloseButton"; do
  printf '1.5 click PlayButton\n3.0 press\n%s release\n%s tap 0.5 0.9\n%s %s\n' \
    "$(at "$L" 0.1)" "$(at "$L" 1.3)" "$(at "$L" 1.6)" "$decline" > "$WORK/decline.txt"
  run decline "$(at "$L" 4)"
  $CHECK check "$WORK/decline.jsonl" "order:run_start,loss,continue_offer,game_over" "once:game_over" \
    "no:continue" "game_over+0.4=ContinueMenu:hide" "game_over+0.4=MainMenu:show"
done

# ---- a run starts only from the play control; Space presses play on the menu and continue
# on the offer ----
printf '1.0 tap 0.5 0.9\n1.5 tap 0.1 0.5\n' > "$WORK/miss.txt"
run miss 4
$CHECK check "$WORK/miss.jsonl" "no:run_start"
printf '1.5 key space\n3.0 press\n' > "$WORK/sfind.txt"
run sfind 20
SL=$($CHECK loss "$WORK/sfind.jsonl")
printf '1.5 key space\n3.0 press\n%s release\n%s key space\n' "$(at "$SL" 0.1)" "$(at "$SL" 1.5)" > "$WORK/space.txt"
run space "$(at "$SL" 3)"
$CHECK check "$WORK/space.jsonl" "order:run_start,loss,continue_offer,continue" "once:continue"

# ---- the themes control and back, then the back key on the menu quits ----
printf '1.5 click ThemesButton\n4.0 key escape\n7.0 key escape\n' > "$WORK/shop.txt"
run shop 12
$CHECK check "$WORK/shop.jsonl" "no:run_start"
python3 - "$WORK/shop.jsonl" <<'PY' || fail "themes and back went wrong"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
scr = [(round(e["t"], 2), e["name"], e["show"]) for e in ev if e["event"] == "screen"]
def first(name, show, after):
    for t, n, s in scr:
        if n == name and s == show and t >= after - 1e-6:
            return t
    raise AssertionError(f"{name} {show} after {after}: {scr}")
click = 1.5 + 1 / 60  # the click lands on the release frame
assert abs(first("ShopMenu", True, click) - click - 0.6) < 0.05, scr
assert abs(first("MainMenu", False, click) - click - 1.1) < 0.05, scr
# The shop goes off once its cells' exit has played: 0.9 s and 0.12 s per row of cells in view.
hide = first("ShopMenu", False, 4.0) - 4.0
assert 0.9 + 0.12 - 0.05 < hide < 0.9 + 0.12 * 6 + 0.05, scr
assert abs(first("MainMenu", True, 4.0) - 4.0 - 0.4) < 0.05, scr
assert ev[-1]["t"] < 7.2, f"the back key on the menu did not quit (last line at {ev[-1]['t']})"
PY
echo "the screen flow played row by row (loss at $L s)"
