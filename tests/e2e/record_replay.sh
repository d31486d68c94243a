# A person's session (play, hold, release, pause, resume, a loss and its continue, a second
# loss and the game over, play again) is recorded and replayed: the replay's trace is the same
# byte for byte and its screenshots the same pixel for pixel. Damaged recordings, and one from
# another version, are refused with one line and exit code 2.
source "$(dirname "$0")/lib.sh"
script="$WORK/session.txt"
{
  echo "0.5 click PlayButton"
  echo "1.2 key escape"
  echo "2.0 press"; echo "2.3 release"
  echo "3.0 press"; echo "3.2 release"
  echo "3.6 key escape"
  echo "4.5 click ResumeButton"
  echo "5.0 press"; echo "9.0 release"
  for t in 9.5 10 10.5 11 11.5 12 12.5; do echo "$t click ContinueButton"; done
  echo "13.0 press"; echo "18.0 release"
  for t in 19 19.5 20 20.5 21 21.5 22 22.5 23; do echo "$t click PlayButton"; done
  echo "24.0 press"; echo "24.4 release"
} > "$script"
shots=(--screenshot 4:"$WORK/REPL-4.png" --screenshot 8.4:"$WORK/REPL-8.png" --screenshot 16:"$WORK/REPL-16.png"
       --screenshot 25:"$WORK/REPL-25.png")
"$GAME" --headless --seed 7 --data-dir "$WORK/d1" --input "$script" --quit-after 26 --trace "$WORK/rec.jsonl" \
  --record "$WORK/run.rec" "${shots[@]//REPL/rec}" 2>/dev/null || fail "the recorded run failed"
for e in pause resume loss continue_offer '"continue"' game_over; do
  grep -q "$e" "$WORK/rec.jsonl" || fail "the recorded session has no $e"
done
[ "$(grep -c run_start "$WORK/rec.jsonl")" -eq 2 ] || fail "the recorded session did not play twice"
"$GAME" --replay "$WORK/run.rec" --data-dir "$WORK/d2" --trace "$WORK/rep.jsonl" "${shots[@]//REPL/rep}" \
  || fail "the replay failed"
cmp "$WORK/rec.jsonl" "$WORK/rep.jsonl" || fail "the replay's trace differs from the recorded run's"
for t in 4 8 16 25; do
  cmp "$WORK/rec-$t.png" "$WORK/rep-$t.png" || fail "the replay's picture at $t s differs"
done
echo "replay matches the recorded session"

# Refusals: one line, exit 2, nothing written in the data folder.
expect_refused() {
  local file=$1 what=$2 out rc=0
  out=$("$GAME" --replay "$file" --data-dir "$WORK/none" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || fail "$what: expected exit 2, got $rc"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$what: expected one line, got: $out"
  [ ! -e "$WORK/none" ] || fail "$what: data folder touched"
}
rec="$WORK/run.rec"
head -n -1 "$rec" > "$WORK/cut.rec"; expect_refused "$WORK/cut.rec" "a recording cut short"
sed '0,/^pointer 3/s/^pointer 3/pointer 4/' "$rec" > "$WORK/edited.rec"; expect_refused "$WORK/edited.rec" "an edited recording"
sed 's/^seed 7$/seed 8/' "$rec" > "$WORK/seed.rec"; expect_refused "$WORK/seed.rec" "a recording with another seed"
# Another version, with a checksum that matches: refused for the version alone.
python3 - "$rec" "$WORK/other.rec" <<'PY'
import sys
text = open(sys.argv[1]).read()
body = text[:text.rindex("\nend ") + 1].replace("\nversion ", "\nversion 9.", 1)
h = 1469598103934665603
for b in body.encode():
    h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
end = "end " + text[text.rindex("\nend ") + 1:].split()[1]
for b in end.encode():
    h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
open(sys.argv[2], "w").write(body + end + " %016x\n" % h)
PY
out=$("$GAME" --replay "$WORK/other.rec" --data-dir "$WORK/none" 2>&1 >/dev/null) && fail "another version replayed"
case "$out" in *version*|*"Glint Run"*) ;; *) fail "the refusal does not name the version: $out" ;; esac
expect_refused "$WORK/other.rec" "a recording from another version"
printf 'hello\n' > "$WORK/garbage.rec"; expect_refused "$WORK/garbage.rec" "a file that is no recording"
: > "$WORK/empty.rec"; expect_refused "$WORK/empty.rec" "an empty file"
expect_refused "$WORK/missing.rec" "a missing file"
expect_refused "$WORK" "a folder"
out=$("$GAME" --replay "$rec" --seed 3 2>&1 >/dev/null) && fail "--replay with --seed was taken"
echo "damaged recordings refused"
