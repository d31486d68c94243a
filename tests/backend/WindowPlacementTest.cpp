// Fitting a remembered window to the displays there are now.
#include <gtest/gtest.h>

#include "platform/backend/WindowPlacement.h"

namespace glint {
namespace {

const ScreenRect kLeft{0, 0, 1920, 1050};      // the primary display, less a panel
const ScreenRect kRight{1920, 0, 1280, 1024};  // a second one to its right

TEST(WindowPlacement, FitsTheWindowOnTheDisplaysPresentNow) {
  struct Case {
    const char* name;
    std::vector<ScreenRect> displays;
    WindowPlacement remembered;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"inside: left alone", {kLeft}, {{540, 960}, {100, 50}, false}, {{540, 960}, {100, 50}, false}},
      {"fullscreen is kept", {kLeft}, {{540, 960}, {100, 50}, true}, {{540, 960}, {100, 50}, true}},
      {"on the second display", {kLeft, kRight}, {{540, 960}, {2000, 20}, false},
       {{540, 960}, {2000, 20}, false}},
      {"second display unplugged: centred on the first", {kLeft}, {{540, 960}, {2000, 20}, false},
       {{540, 960}, {690, 45}, false}},
      {"hanging off the right edge: pulled in", {kLeft}, {{540, 960}, {1700, 50}, false},
       {{540, 960}, {1380, 50}, false}},
      {"above the top: pulled down", {kLeft}, {{540, 960}, {10, -300}, false},
       {{540, 960}, {10, 0}, false}},
      {"taller than the screen: shrunk to it", {kLeft}, {{540, 2000}, {10, 10}, false},
       {{540, 1050}, {10, 0}, false}},
      {"mostly on the second display goes there", {kLeft, kRight}, {{540, 960}, {1800, 0}, false},
       {{540, 960}, {1920, 0}, false}},
      {"tiny: at least the smallest window", {kLeft}, {{10, 10}, {5, 5}, false},
       {{kMinWindowSide, kMinWindowSide}, {5, 5}, false}},
      {"no displays known: as remembered", {}, {{540, 960}, {-5000, 0}, false},
       {{540, 960}, {-5000, 0}, false}},
  };
  for (const Case& c : cases) {
    const WindowPlacement got = FitWindowToDisplays(c.remembered, c.displays);
    EXPECT_EQ(got.size, c.expected.size) << c.name;
    EXPECT_EQ(got.position, c.expected.position) << c.name;
    EXPECT_EQ(got.fullscreen, c.expected.fullscreen) << c.name;
  }
}

}  // namespace
}  // namespace glint
