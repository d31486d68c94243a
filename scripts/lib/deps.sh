# Installs the Debian packages the game needs, only those that are missing, quietly.
# Sourced by scripts/play and scripts/test.

GLINT_BUILD_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-dejavu-core nlohmann-json3-dev libcurl4-openssl-dev libstb-dev
  libhiredis-dev libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev
)
# The online board's store, for scripts/board and the board's tests.
GLINT_BOARD_PACKAGES=(redis-server redis-tools)
GLINT_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  clang-14 libclang-rt-14-dev xvfb xdotool openssl python3
  openbox x11-utils
  "${GLINT_BOARD_PACKAGES[@]}"
)

# The browser build (scripts/web), its compressed assets (WebP, Ogg Vorbis, fonts cut to the
# string tables' letters) and its tests in a real browser.
GLINT_WEB_PACKAGES=(emscripten node-acorn nodejs chromium webp vorbis-tools fonttools)

glint_missing_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

glint_install_packages() {
  local missing
  missing=$(glint_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# Parallel jobs for builds: GLINT_JOBS when set (a machine shared with other builds), else every core.
glint_jobs() {
  echo "${GLINT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}
