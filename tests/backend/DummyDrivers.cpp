// The back-end tests run on SDL's dummy video and audio drivers, so they need neither a
// display nor a sound card. A driver already chosen in the environment is kept (to watch the
// window tests under Xvfb, run with SDL_VIDEODRIVER=x11).
#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
