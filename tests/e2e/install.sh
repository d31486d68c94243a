# `cmake --install` gives a runnable game: the installed program prints its version and help,
# finds its installed assets, and the desktop entry starts it in a window.
source "$(dirname "$0")/lib.sh"
build="$(dirname "$GAME")"
DESTDIR="$WORK/root" cmake --install "$build" --prefix /usr > "$WORK/install.log"
installed="$WORK/root/usr/bin/glintrun"
[ -x "$installed" ] || fail "no program installed: $(cat "$WORK/install.log")"
version=$("$installed" --version)
[[ "$version" =~ ^glintrun\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
"$installed" --help | grep -q -- "--version" || fail "--help does not list --version"
desktop="$WORK/root/usr/share/applications/glintrun.desktop"
[ -f "$desktop" ] || fail "no desktop entry installed"
[ -f "$WORK/root/usr/share/icons/hicolor/256x256/apps/glintrun.png" ] || fail "no icon installed"
exec_line=$(grep '^Exec=' "$desktop")
[ "$exec_line" = "Exec=glintrun" ] || fail "the desktop entry does not start the game in a window: $exec_line"
grep -q '^Type=Application$' "$desktop" || fail "the desktop entry is not an application"
# The installed copy runs; it looks for its assets in ../share/glintrun before the build's.
[ -f "$WORK/root/usr/share/glintrun/assets/sprites.json" ] || fail "no assets installed"
env -u GLINT_ASSETS "$installed" --headless --data-dir "$WORK/data" --quit-after 1 \
  --screenshot "0.9:$WORK/shot.png" || fail "the installed game did not run"
[ -s "$WORK/shot.png" ] || fail "the installed game drew nothing"
echo "installed $version runs with its own assets; $exec_line"
