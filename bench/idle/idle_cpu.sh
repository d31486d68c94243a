#!/usr/bin/env bash
# CPU the windowed game uses while shown and while minimised (unmapped), under a virtual X
# server: bench/idle/idle_cpu.sh build/rel/glintrun
# A minimised window runs no frames and draws nothing; it waits on its events instead.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$game_pid" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$game" --data-dir "$work/data" --size 540x960 --quit-after 60 >/dev/null 2>&1 &
game_pid=$!
sleep 3
cpu() { awk '{print ($14 + $15) / 100}' "/proc/$game_pid/stat"; }
window=$(DISPLAY="$display" xdotool search --sync --pid "$game_pid" | head -1)
a=$(cpu); sleep 4; b=$(cpu)
DISPLAY="$display" xdotool windowunmap "$window"
sleep 0.5
c=$(cpu); sleep 4; d=$(cpu)
echo "shown:     $(echo "$b - $a" | bc) CPU seconds in 4 s"
echo "minimised: $(echo "$d - $c" | bc) CPU seconds in 4 s"
