# Screenshots at the largest accepted shapes: the play field at 190 and more pixels per world
# unit once made the software triangle filler read outside its textures and crash.
source "$(dirname "$0")/lib.sh"
for size in 3456x6144 4096x7000 8192x8192; do
  "$GAME" --headless --size "$size" --data-dir "$WORK/data" --seed 3 --quit-after 0.5 \
    --screenshot "0.4:$WORK/shot_$size.png" || fail "the run at $size exited with $?"
  [ "$(png_size "$WORK/shot_$size.png")" = "$size" ] || fail "screenshot size at $size"
  colours=$(png_colours "$WORK/shot_$size.png")
  [ "$colours" -gt 50 ] || fail "screenshot at $size looks empty ($colours colours)"
  echo "$size drawn, $colours colours sampled"
done
