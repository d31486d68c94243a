# A headless run told no data or cache folder writes into a scratch folder of its own that is
# gone at exit: the person's own save and settings are never touched.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/home" "$WORK/tmp"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" XDG_CACHE_HOME="$WORK/home/cache"
export TMPDIR="$WORK/tmp"
# Playing writes the save (a credit, a game over) and the settings.
# A scratch folder is a first play: the tutorial comes first, and its start control starts the run.
printf '0.5 click PlayButton\n2.0 click TutorialStartButton\n3.0 press\n6.0 release\n' > "$WORK/play.txt"
"$GAME" --headless --seed 3 --quit-after 8 --input "$WORK/play.txt" --trace "$WORK/trace.jsonl" \
  --screenshot "7:$WORK/shot.png" || fail "headless run failed"
grep -q '"run_start"' "$WORK/trace.jsonl" || fail "the run did not start"
[ -s "$WORK/shot.png" ] || fail "no screenshot"
[ -z "$(ls -A "$WORK/home")" ] || fail "the person's folders were touched: $(find "$WORK/home")"
[ -z "$(ls -A "$WORK/tmp")" ] || fail "the scratch folder was left behind: $(find "$WORK/tmp")"
echo "headless run kept to its own scratch folder"
