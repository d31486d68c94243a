# The window back end under a virtual X server: it starts, draws the demo, takes a screenshot
# of the window and quits on time.
source "$(dirname "$0")/lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
under_x "$GAME" --size 540x960 --data-dir "$WORK/data" --quit-after 2 \
  --screenshot "1.65:$WORK/window.png" --demo-scene
[ -s "$WORK/window.png" ] || fail "no screenshot from the window"
colours=$(png_colours "$WORK/window.png")
[ "$colours" -gt 50 ] || fail "window screenshot looks empty ($colours colours)"
echo "window drawn under Xvfb, $colours colours sampled"
