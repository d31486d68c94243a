# The menus with keys alone, headless: from the main menu the arrows and Enter open the shop,
# buy a theme the saved credits cover, go back and start a run, and the creature wears the
# theme. The script has key lines only: no click, tap, move or wheel.
source "$(dirname "$0")/lib.sh"
SAVE="$(dirname "$GAME")/tools/savetool/glint_save"
[ -x "$SAVE" ] || fail "glint_save not built next to the game"

played_before "$WORK/data"
"$SAVE" set "$WORK/data/info.dat" credits=120 >/dev/null
# Play, down to the themes button, into the shop (open and settled by 3.5 s); from the worn
# theme 0 right and down to theme 4, bought; up twice to the back arrow; back on the menu play.
cat > "$WORK/keys.txt" <<'IN'
1.0 key Down
1.2 key Return
3.5 key Right
3.7 key Down
3.9 key Return
4.3 key Up
4.5 key Up
4.7 key Return
7.0 key Return
IN
grep -Eqv '^[0-9.]+ key ' "$WORK/keys.txt" && fail "the script must hold key lines only"
"$GAME" --headless --data-dir "$WORK/data" --seed 5 --input "$WORK/keys.txt" --trace "$WORK/keys.jsonl" \
  --quit-after 9 || fail "the run failed"
python3 - "$WORK/keys.jsonl" <<'PY' || fail "the keys did not buy a theme and start a run"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
focus = [(e["screen"], e["control"]) for e in ev if e["event"] == "focus"]
want = [("MainMenu", "PlayButton"), ("MainMenu", "ThemesButton"), ("ShopMenu", "ThemeCell0"),
        ("ShopMenu", "ThemeCell1"), ("ShopMenu", "ThemeCell4"), ("ShopMenu", "ThemeCell1"),
        ("ShopMenu", "ShopBackButton"), ("MainMenu", "PlayButton")]
assert focus == want, focus
buys = [e for e in ev if e["event"] == "purchase"]
assert len(buys) == 1 and buys[0]["theme"] == 4 and buys[0]["price"] == 100 and buys[0]["credits"] == 20, buys
screens = [(e["name"], e["show"]) for e in ev if e["event"] == "screen"]
assert ("ShopMenu", True) in screens and ("ShopMenu", False) in screens, screens
runs = [e for e in ev if e["event"] == "run_start"]
assert len(runs) == 1 and runs[0]["theme"] == 4 and runs[0]["head"] == "Themes/5/Front", runs
names = [e["event"] for e in ev]
assert names.index("purchase") < names.index("run_start")
assert runs[0]["t"] > 7.0, "the run started from the menu's play, after the shop"
PY
"$SAVE" show "$WORK/data/info.dat" > "$WORK/saved.json"
python3 - "$WORK/saved.json" <<'PY' || fail "the save file does not hold the purchase"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["credits"] == 20 and d["theme"] == 4 and 4 in d["owned"], d
PY
echo "keys alone: into the shop, theme 4 bought for 100 of 120 credits, back, and a run in it"
