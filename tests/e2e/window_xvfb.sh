# The window back end under a virtual X server: it starts, draws the demo, takes a screenshot
# of the window and quits on time.
source "$(dirname "$0")/lib.sh"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
# The test environment picks SDL's dummy video driver; a window wants the real X11 one.
# The X11, D-Bus and GL driver libraries keep a few allocations to the end of the process,
# which the leak checker of a sanitizer build would count as ours; the headless tests check
# our own code for leaks.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$GAME" --size 540x960 --data-dir "$WORK/data" --quit-after 2 \
  --screenshot "1.65:$WORK/window.png" --demo-scene
[ -s "$WORK/window.png" ] || fail "no screenshot from the window"
colours=$(png_colours "$WORK/window.png")
[ "$colours" -gt 50 ] || fail "window screenshot looks empty ($colours colours)"
echo "window drawn under Xvfb, $colours colours sampled"
