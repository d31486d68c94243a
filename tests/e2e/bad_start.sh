# The real program turns a refused start into one line on stderr and exit code 2, with the data
# folder untouched. Every kind of bad start is in the table of tests/app (StartTest); here one
# refusal of each stage stands for the rest: the options, the files they name, the trace, the
# assets.
source "$(dirname "$0")/lib.sh"
data="$WORK/data"
expect_bad() {
  local out rc=0
  out=$("$GAME" --headless --data-dir "$data" "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || fail "expected exit 2 for '$*', got $rc"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "expected one line for '$*', got: $out"
  case "$out" in *$'\e'*) fail "raw escape byte in the message for '$*'" ;; esac
  [ ! -e "$data" ] || fail "data folder touched by '$*'"
}
expect_bad --size 12x34
expect_bad --input "$WORK"  # a folder: once an uncaught exception
printf '1.0 \e[2Jhop\n' > "$WORK/escape.txt"
expect_bad --input "$WORK/escape.txt"
expect_bad --quit-after 1 --screenshot "2:$WORK/late.png"
expect_bad --trace "$WORK/no/such/folder/trace.jsonl"
touch "$WORK/file"
rc=0
"$GAME" --headless --data-dir "$WORK/file" 2>/dev/null || rc=$?
[ "$rc" -eq 2 ] || fail "expected exit 2 for a data folder that is a file, got $rc"
echo "bad starts rejected"
# An asset folder without the game's assets is named in the message.
rc=0
out=$(GLINT_ASSETS="$WORK/empty" "$GAME" --headless --data-dir "$data" 2>&1) || rc=$?
[ "$rc" -eq 2 ] || fail "expected exit 2 without assets, got $rc"
case "$out" in *"$WORK/empty"*) ;; *) fail "message does not name the asset folder: $out" ;; esac
[ ! -e "$data" ] || fail "data folder touched without assets"
echo "missing assets reported"
