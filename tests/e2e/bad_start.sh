# Wrong options and unreadable files: one line on stderr, exit code 2, data folder untouched.
source "$(dirname "$0")/lib.sh"
data="$WORK/data"
expect_bad() {
  local out rc=0
  out=$("$GAME" --headless --data-dir "$data" "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || fail "expected exit 2 for '$*', got $rc"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "expected one line for '$*', got: $out"
  [ ! -e "$data" ] || fail "data folder touched by '$*'"
}
expect_bad --bogus
expect_bad --size 12x34
expect_bad --size wide
expect_bad --seed -3
expect_bad --quit-after 0
expect_bad --quit-after
expect_bad --screenshot nocolon.png
expect_bad --showcase 7:1
expect_bad --showcase 2:0
expect_bad --input "$WORK/missing.txt"
printf '1.0 press\n0.5 release\n' > "$WORK/backwards.txt"
expect_bad --input "$WORK/backwards.txt"
printf '1.0 jump\n' > "$WORK/unknown.txt"
expect_bad --input "$WORK/unknown.txt"
expect_bad --trace "$WORK/no/such/folder/trace.jsonl"
echo "bad starts rejected"
# An asset folder without the game's assets is named in the message.
rc=0
out=$(GLINT_ASSETS="$WORK/empty" "$GAME" --headless --data-dir "$data" 2>&1) || rc=$?
[ "$rc" -eq 2 ] || fail "expected exit 2 without assets, got $rc"
case "$out" in *"$WORK/empty"*) ;; *) fail "message does not name the asset folder: $out" ;; esac
[ ! -e "$data" ] || fail "data folder touched without assets"
echo "missing assets reported"
