# The outside services through the real program: a forced language, the consent check against
# a local HTTPS server (notice, not needed, and a run that asks nothing), the house video's
# fill switch and the analytics lines.
source "$(dirname "$0")/lib.sh"
server_script="$(dirname "$0")/../services/consent_server.py"

# A language without texts is one line and exit code 2, before any folder is touched.
rc=0
out=$("$GAME" --headless --data-dir "$WORK/nolang" --lang xx 2>&1 >/dev/null) || rc=$?
[ "$rc" -eq 2 ] || fail "--lang xx: expected exit 2, got $rc"
case "$out" in *"xx"*"de"*) ;; *) fail "--lang xx: the message should name the code and the languages: $out" ;; esac
[ ! -e "$WORK/nolang" ] || fail "--lang xx touched the data folder"

# The server, with a certificate made here for 127.0.0.1.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WORK/key.pem" -out "$WORK/cert.pem" -days 2 \
  -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
python3 "$server_script" "$WORK/cert.pem" "$WORK/key.pem" > "$WORK/port" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in $(seq 50); do [ -s "$WORK/port" ] && break; sleep 0.1; done
port=$(cat "$WORK/port")
[ -n "$port" ] || fail "the test server did not start"
url() { echo "https://127.0.0.1:$port/$1/getconfig/pubvendors"; }

run() {  # run NAME ARGS...: a short headless run with its own data folder and trace
  local name=$1; shift
  "$GAME" --headless --data-dir "$WORK/$name" --quit-after 3 --trace "$WORK/$name.jsonl" "$@" 2>"$WORK/$name.err" \
    || fail "$name: the run failed: $(cat "$WORK/$name.err")"
}
has() { grep -q "$2" "$WORK/$1.jsonl"; }

# The endpoint says consent is needed: the notice, and no advert until the player agrees.
run notice --consent-url "$(url true)" --ca-file "$WORK/cert.pem"
has notice '"event": "consent", "outcome": "notice", "request": true' || fail "notice: no notice in the trace"
! has notice '"ads_load"' || fail "notice: an advert loaded before agreeing"

# Agreeing loads the video; in the shop the free-credits button plays the house video to its
# end and the balance goes up by 10 (the new balance in the trace).
printf '1.0 click AgreeButton\n2.5 click ThemesButton\n4.5 click FreeCreditsButton\n' > "$WORK/agree.txt"
"$GAME" --headless --data-dir "$WORK/agree" --quit-after 11 --trace "$WORK/agree.jsonl" --input "$WORK/agree.txt" \
  --consent-url "$(url true)" --ca-file "$WORK/cert.pem" 2>"$WORK/agree.err" || fail "agree: the run failed: $(cat "$WORK/agree.err")"
has agree '"event": "consent", "outcome": "agreed"' || fail "agree: the click did not agree"
has agree '"ads_load"' || fail "agree: no advert load after agreeing"
has agree '"video_ready"' || fail "agree: the video never became ready"
has agree '"name": "HouseVideo", "show": true' || fail "free credits: the house video did not show"
has agree '"video_closed", "rewarded": true' || fail "free credits: the video did not run to its end"
has agree '"event": "credit", "credits": 10, "reward": 10' || fail "free credits: the balance did not go up by 10"
[ "$(grep -c '"event": "credit"' "$WORK/agree.jsonl")" -eq 1 ] || fail "free credits: paid more than once"

# Not needed: adverts load, the answer is kept, and the next launch asks nothing.
run notneeded --consent-url "$(url false)" --ca-file "$WORK/cert.pem"
has notneeded '"outcome": "not_needed", "request": true' || fail "not needed: wrong outcome"
has notneeded '"video_ready"' || fail "not needed: the video never became ready"
grep -q '"gdpr_needs_concent": 0' "$WORK/notneeded/settings.json" || fail "not needed: the answer was not kept"
run notneeded --consent-url "$(url true)" --ca-file "$WORK/cert.pem"
has notneeded '"outcome": "not_needed", "request": false' || fail "not needed: the next launch asked again"

# Without the test's authority the server's certificate is refused: a network error, adverts load.
run untrusted --consent-url "$(url true)"
has untrusted '"outcome": "error", "request": true' || fail "untrusted: the certificate was not refused"
has untrusted '"ads_load"' || fail "untrusted: adverts did not load after the error"

# A run without a window that names no endpoint asks nobody; no fill means no video.
run offline --ads nofill --analytics
has offline '"outcome": "error", "request": false' || fail "offline: a headless run asked a server"
has offline '"video_failed"' || fail "nofill: the load did not fail"
! has offline '"video_ready"' || fail "nofill: a video became ready"
grep -q '"name":"app_open"' "$WORK/offline/analytics.jsonl" || fail "analytics: no app_open line"
has offline '"event": "analytics", "name": "app_open"' || fail "analytics: not in the trace"
# Sharing twice from the menu leaves one picture, of the whole screen.
printf '2.5 click ShareButton\n3.5 click ShareButton\n' > "$WORK/share.txt"
"$GAME" --headless --size 600x1000 --data-dir "$WORK/share" --cache-dir "$WORK/sharecache" --quit-after 4.5 \
  --trace "$WORK/share.jsonl" --input "$WORK/share.txt" 2>"$WORK/share.err" || fail "share: the run failed"
[ "$(grep -c '"event": "share", "file": "'"$WORK"'/sharecache/screenshot.jpg", "width": 600, "height": 1000' "$WORK/share.jsonl")" -eq 2 ] \
  || fail "share: expected two full-size shares: $(grep '"share"' "$WORK/share.jsonl")"
[ "$(find "$WORK/sharecache" -type f | wc -l)" -eq 1 ] || fail "share: more than one file in the cache folder"
has share '"open_url", "url": "'"$WORK"'/sharecache/screenshot.jpg"' || fail "share: the picture was not handed on"
echo "services ok"
