# Pictures of every screen on phones (9:16 and 9:19.5), a 3:4 tablet and a 16:9 desktop
# window: the menu at the start and as the game-over screen, the display in play, the pause
# pop-up, and the continue offer about 1 s and 3 s into its countdown, whose arc of time left
# must have shrunk in between. The pictures stay in $GLINT_UI_SHOTS when it is set.
source "$(dirname "$0")/lib.sh"
CHECK="python3 $(dirname "$0")/ui_flow.py"
COUNT="python3 $(dirname "$0")/png_count.py"
SHOTS="${GLINT_UI_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"
at() { python3 -c "print(round($1 + $2, 3))"; }
# The arc's colour of time left.
ARC="255 199 56"

for size in 1080x1920 1284x2778 1536x2048 1280x720; do
  play() {  # play NAME QUIT_AFTER SHOTS...
    local name=$1 quit=$2
    shift 2
    local args=()
    for s in "$@"; do args+=(--screenshot "$s"); done
    played_before "$WORK/data-$size-$name"
    "$GAME" --headless --size "$size" --data-dir "$WORK/data-$size-$name" --seed 5 --input "$WORK/$name.txt" \
      --quit-after "$quit" --trace "$WORK/$name-$size.jsonl" "${args[@]}"
  }
  printf '2.0 click PlayButton\n3.5 press\n' > "$WORK/find.txt"
  play find 25
  L=$($CHECK loss "$WORK/find-$size.jsonl")
  printf '2.0 click PlayButton\n3.5 press\n%s release\n' "$(at "$L" 0.1)" > "$WORK/run.txt"
  play run "$(at "$L" 7.2)" "1.9:$SHOTS/menu-$size.png" "3.3:$SHOTS/hud-$size.png" \
    "$(at "$L" 1.8):$SHOTS/continue1s-$size.png" "$(at "$L" 3.8):$SHOTS/continue3s-$size.png" \
    "$(at "$L" 7.1):$SHOTS/gameover-$size.png"
  $CHECK check "$WORK/run-$size.jsonl" "order:run_start,loss,continue_offer,game_over"
  printf '2.0 click PlayButton\n3.3 click PauseButton\n' > "$WORK/pause.txt"
  play pause 4.2 "4.1:$SHOTS/pause-$size.png"
  for shot in menu hud continue1s continue3s gameover pause; do
    [ "$(png_size "$SHOTS/$shot-$size.png")" = "$size" ] || fail "$shot-$size.png is not $size"
  done
  early=$($COUNT "$SHOTS/continue1s-$size.png" $ARC)
  late=$($COUNT "$SHOTS/continue3s-$size.png" $ARC)
  [ "$early" -gt 0 ] || fail "no countdown arc on the offer at $size"
  python3 -c "import sys; sys.exit(0 if $late < 0.7 * $early else 1)" ||
    fail "the countdown arc did not shrink at $size ($early -> $late pixels)"
  echo "$size: arc $early -> $late pixels"
done
echo "every screen pictured at four sizes in $SHOTS"
