# The shop end to end, headless, from a save prepared by the save tool: the menu, the themes
# control, a tap on a locked theme the credits cover (a purchase, the balance down by its price
# in the trace and in the save file), a tap on one they do not cover (nothing bought), back to
# the menu, and a run in which the creature wears the theme. Screenshots of the shop with
# locked, owned and selected cells before and after a scroll, on a phone and on a tablet.
source "$(dirname "$0")/lib.sh"
SAVE="$(dirname "$GAME")/tools/savetool/glint_save"
[ -x "$SAVE" ] || fail "glint_save not built next to the game"

played_before "$WORK/data"
"$SAVE" set "$WORK/data/info.dat" credits=120 own=2 >/dev/null
cat > "$WORK/buy.txt" <<'IN'
1.0 click ThemesButton
3.5 click ThemeCell4
4.0 click ThemeCell11
4.5 click ShopBackButton
8.0 click PlayButton
IN
"$GAME" --headless --data-dir "$WORK/data" --seed 5 --input "$WORK/buy.txt" --trace "$WORK/buy.jsonl" \
  --quit-after 10 || fail "the shop run failed"
python3 - "$WORK/buy.jsonl" <<'PY' || fail "the purchase went wrong"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
names = [e["event"] for e in ev]
shop = [e for e in ev if e["event"] == "screen" and e["name"] == "ShopMenu"]
assert shop and shop[0]["show"], "the themes control did not open the shop"
buys = [e for e in ev if e["event"] == "purchase"]
assert len(buys) == 1, buys
assert buys[0]["theme"] == 4 and buys[0]["price"] == 100 and buys[0]["credits"] == 20, buys
short = [e for e in ev if e["event"] == "not_enough_credits"]
assert len(short) == 1 and short[0]["theme"] == 11 and short[0]["credits"] == 20, short
assert any(e["event"] == "screen" and e["name"] == "ShopMenu" and not e["show"] for e in ev), "the shop never closed"
runs = [e for e in ev if e["event"] == "run_start"]
assert runs and runs[0]["theme"] == 4 and runs[0]["head"] == "Themes/5/Front", runs
assert names.index("purchase") < names.index("run_start")
PY
"$SAVE" show "$WORK/data/info.dat" > "$WORK/saved.json"
python3 - "$WORK/saved.json" <<'PY' || fail "the save file does not hold the purchase"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["credits"] == 20 and d["theme"] == 4 and 4 in d["owned"] and 2 in d["owned"] and 11 not in d["owned"], d
PY

# Screenshots: theme 2 selected, 0 owned, the rest locked; a wheel turn scrolls to the end.
for size in 1080x1920 1536x2048; do
  played_before "$WORK/shots$size"
  "$SAVE" set "$WORK/shots$size/info.dat" credits=40 own=2 theme=2 >/dev/null
  printf '1.0 click ThemesButton\n4.0 wheel 0.5 0.5 -6\n' > "$WORK/shots.txt"
  "$GAME" --headless --size "$size" --data-dir "$WORK/shots$size" --input "$WORK/shots.txt" --quit-after 6 \
    --screenshot "3.5:$WORK/shop_top_$size.png" --screenshot "5.5:$WORK/shop_end_$size.png" || fail "screenshots at $size"
  for shot in top end; do
    f="$WORK/shop_${shot}_$size.png"
    [ "$(png_size "$f")" = "$size" ] || fail "$f is $(png_size "$f")"
    [ "$(png_colours "$f")" -gt 200 ] || fail "$f looks empty"
  done
  cmp -s "$WORK/shop_top_$size.png" "$WORK/shop_end_$size.png" && fail "the wheel did not scroll the shop at $size"
  if [ -n "${GLINT_SHOTS_DIR:-}" ]; then cp "$WORK"/shop_*_"$size".png "$GLINT_SHOTS_DIR"/; fi
done
echo "bought theme 4 for 100 of 120 credits, wore it in the run; shop screenshots before and after a scroll"
