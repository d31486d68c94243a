# The focus highlight on the main menu, the shop and the pause pop-up, reached with keys alone:
# each screenshot is taken again with the mouse moved just before it (which hides the
# highlight), and the two must differ around the focused control and nowhere else. Shots are
# taken at the top of the highlight's breath. With GLINT_SHOTS_DIR set the screenshots are
# copied there as focus-menu.png, focus-shop.png and focus-pause.png.
source "$(dirname "$0")/lib.sh"
SAVE="$(dirname "$GAME")/tools/savetool/glint_save"
[ -x "$SAVE" ] || fail "glint_save not built next to the game"
DIFF="$(dirname "$0")/png_diff_box.py"
SIZE=1080x1920

# shot NAME TIME CONTROL KEYS...: the screen after the key lines, with and without the mouse
# moved at TIME - 0.1 s; checks the highlight sits around CONTROL's ui_rect.
shot() {
  local name=$1 at=$2 control=$3
  shift 3
  printf '%s\n' "$@" > "$WORK/$name.txt"
  { printf '%s\n' "$@"; echo "$(python3 -c "print(round($at - 0.1, 3))") move 0.95 0.05"; } > "$WORK/$name-moved.txt"
  for run in "$name" "$name-moved"; do
    played_before "$WORK/$run"
    "$SAVE" set "$WORK/$run/info.dat" credits=120 own=2 theme=2 >/dev/null
    "$GAME" --headless --size "$SIZE" --data-dir "$WORK/$run" --seed 4 --input "$WORK/$run.txt" \
      --trace "$WORK/$run.jsonl" --screenshot "$at:$WORK/$run.png" --quit-after "$at" || fail "$run did not run"
  done
  [ "$(png_size "$WORK/$name.png")" = "$SIZE" ] || fail "$name.png is $(png_size "$WORK/$name.png")"
  grep -q "\"event\": \"focus\".*\"control\": \"$control\"" "$WORK/$name.jsonl" || fail "$name: $control never had the focus"
  box=$(python3 "$DIFF" "$WORK/$name.png" "$WORK/$name-moved.png")
  [ "$box" != none ] || fail "$name: no highlight drawn"
  python3 - "$WORK/$name.jsonl" "$control" "$box" <<'PY' || fail "$name: the highlight is not around $control ($box)"
import json, sys
rects = [e for e in map(json.loads, open(sys.argv[1])) if e["event"] == "ui_rect" and e["name"] == sys.argv[2] and e["show"]]
r = rects[-1]
x, y, w, h = map(int, sys.argv[3].split())
# Around the control, a ring or frame and its halo: over its edges, and not much further out
# (the play button's ring goes round its turning ring).
reach = 0.5 * max(r["w"], r["h"]) + 160
cx, cy = r["x"] + r["w"] / 2, r["y"] + r["h"] / 2
assert x <= r["x"] and y <= r["y"] and x + w >= r["x"] + r["w"] and y + h >= r["y"] + r["h"], (r, sys.argv[3])
assert x >= cx - reach and y >= cy - reach and x + w <= cx + reach and y + h <= cy + reach, (r, sys.argv[3])
PY
  if [ -n "${GLINT_SHOTS_DIR:-}" ]; then cp "$WORK/$name.png" "$GLINT_SHOTS_DIR/focus-$name.png"; fi
}

# The main menu, its play button focused; the shop, from the worn theme 2 down to theme 5 (the
# cells are settled by 3.3 s); the pause pop-up over a run, on resume. The breath tops out at
# 0.7 s and every 1.4 s after.
shot menu 2.1 PlayButton
shot shop 4.9 ThemeCell5 "1.0 key Down" "1.2 key Return" "3.3 key Down"
shot pause 3.5 ResumeButton "1.0 key Return" "2.0 key Escape"
echo "the focus highlight shows around the play button, theme 5's cell and the resume button"
