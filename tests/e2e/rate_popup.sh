# The rate pop-up across real restarts of the game on one data folder: the first start only
# counts its delay down, the second shows it, the third does not. Stars set by tapping, four or
# five of them open the store page, fewer the feedback mail (both "open_url" in the trace).
source "$(dirname "$0")/lib.sh"
data="$WORK/data"
mkdir -p "$data"
setting() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], "absent"))' "$data/settings.json" "$1"; }
shown() { grep -q '"event": "screen", "name": "RatePopUp", "show": true' "$1"; }
expect_counters() {  # START DELAY TRIES RATED
  [ "$(setting exit_rate_delay)" = "$2" ] || fail "start $1: exit_rate_delay $(setting exit_rate_delay), expected $2"
  [ "$(setting exit_rate_no_tries)" = "$3" ] || fail "start $1: exit_rate_no_tries $(setting exit_rate_no_tries), expected $3"
  [ "$(setting has_rated)" = "$4" ] || fail "start $1: has_rated $(setting has_rated), expected $4"
}

"$GAME" --headless --size 540x960 --data-dir "$data" --quit-after 1 --trace "$WORK/start1.jsonl" || fail "start 1 failed"
shown "$WORK/start1.jsonl" && fail "start 1 showed the pop-up"
expect_counters 1 0 absent absent

# Start 2: three stars, a picture, then five stars and submit: the store page.
printf '1.0 click RateStar2\n2.0 click RateStar4\n2.5 click RateSubmitButton\n' > "$WORK/rate.txt"
"$GAME" --headless --size 540x960 --data-dir "$data" --input "$WORK/rate.txt" --quit-after 3.5 \
  --trace "$WORK/start2.jsonl" --screenshot "1.5:$WORK/rate-three-stars.png" || fail "start 2 failed"
shown "$WORK/start2.jsonl" || fail "start 2 did not show the pop-up"
expect_counters 2 5 1 1
grep -q '"event": "rate_submit", "stars": 5' "$WORK/start2.jsonl" || fail "start 2: five stars not submitted"
grep -q '"event": "open_url", "url": "https://play.google.com/store/apps/details?id=com.vostra.glintrun"' \
  "$WORK/start2.jsonl" || fail "start 2: the store page was not opened"
grep -q '"event": "screen", "name": "RatePopUp", "show": false' "$WORK/start2.jsonl" || fail "start 2: it stayed"
[ "$(png_size "$WORK/rate-three-stars.png")" = "540x960" ] || fail "no picture of the pop-up"
if [ -n "${GLINT_SHOTS:-}" ]; then cp "$WORK/rate-three-stars.png" "$GLINT_SHOTS"/; fi

"$GAME" --headless --size 540x960 --data-dir "$data" --quit-after 1 --trace "$WORK/start3.jsonl" || fail "start 3 failed"
shown "$WORK/start3.jsonl" && fail "start 3 showed the pop-up again"
expect_counters 3 5 1 1

# Two stars on another folder whose delay has run out: the feedback mail, subject and body
# in English and encoded for the mail handler.
mail="$WORK/mail"
mkdir -p "$mail"
printf '{"exit_rate_delay": 0}\n' > "$mail/settings.json"
printf '1.0 click RateStar1\n1.5 click RateSubmitButton\n' > "$WORK/mail.txt"
"$GAME" --headless --size 540x960 --data-dir "$mail" --input "$WORK/mail.txt" --quit-after 2.5 \
  --trace "$WORK/mail.jsonl" || fail "the mail start failed"
grep -q '"event": "open_url", "url": "mailto:feedback@glintrun.example?subject=Feedback%20on%20Glint%20Run&body=Tell%20us%20what%20we%20could%20do%20better%3A"' \
  "$WORK/mail.jsonl" || fail "no feedback mail: $(grep open_url "$WORK/mail.jsonl" || true)"
echo "rate pop-up: counted down, shown once, store page for five stars, mail for two"
