# Closing the game during a run keeps a new best score, and a save naming a theme this build
# does not have still plays (in the first theme) and keeps its choice on disk.
source "$(dirname "$0")/lib.sh"
SAVE="$(dirname "$GAME")/tools/savetool/glint_save"
[ -x "$SAVE" ] || fail "glint_save not built next to the game"
# A climb straight up through the first group; some seeds pass its gate, some hit it.
printf '0.5 click PlayButton\n1.0 press\n4.0 release\n' > "$WORK/input.txt"
scored=0
for seed in 5 7 16 19 21 26 1 2 3 4; do
  data="$WORK/data$seed"
  played_before "$data"
  "$SAVE" set "$data/info.dat" best=0 theme=40 own=0 >/dev/null
  "$GAME" --headless --size 540x960 --data-dir "$data" --seed "$seed" --input "$WORK/input.txt" \
    --quit-after 5 --trace "$WORK/trace$seed.jsonl"
  grep -q '"event": "theme_fallback", "stored": 40, "theme": 0' "$WORK/trace$seed.jsonl" ||
    fail "seed $seed: no theme fallback traced"
  grep -q '"event": "loss"' "$WORK/trace$seed.jsonl" && continue
  score=$(python3 -c '
import json, sys
print(max([json.loads(l).get("score", 0) for l in open(sys.argv[1]) if "\"score\"" in l] or [0]))
' "$WORK/trace$seed.jsonl")
  saved=$("$SAVE" show "$data/info.dat")
  case "$saved" in *'"theme": 40'*) ;; *) fail "seed $seed: the stored theme changed: $saved" ;; esac
  case "$saved" in *"\"best\": $score,"*) ;;
    *) fail "seed $seed: closed at score $score, save holds $saved" ;; esac
  [ "$score" -gt 0 ] && scored=$((scored + 1))
done
[ "$scored" -gt 0 ] || fail "no seed scored a point before the game closed"
echo "closed during $scored scoring runs; each kept its best and the stored theme"
