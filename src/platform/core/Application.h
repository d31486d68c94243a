#pragma once
// What the game asks of the application as a whole: keep the screen awake, a target frame
// rate, open a URL, quit. The app installs the back end's answers at start; before that (and
// in tests) the calls are remembered but do nothing.
#include <functional>
#include <string>

namespace glint {

class Application {
 public:
  struct Hooks {
    std::function<void()> keepScreenAwake;
    std::function<bool(const std::string&)> openUrl;
    std::function<void()> quit;
  };
  static void Install(Hooks hooks) { hooks_() = std::move(hooks); }

  /// The screen never dims or sleeps while the game runs.
  static void KeepScreenAwake() {
    screenAwake_ = true;
    if (hooks_().keepScreenAwake) hooks_().keepScreenAwake();
  }
  static bool screenKeptAwake() { return screenAwake_; }

  /// Frames per second the game asks for (the desktop back end paces to 60 anyway).
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static int targetFrameRate() { return targetFrameRate_; }

  /// Opens a web address or store page with the system's handler; false when it could not.
  static bool OpenUrl(const std::string& url) { return hooks_().openUrl ? hooks_().openUrl(url) : false; }
  /// Ends the game after the current frame.
  static void Quit() {
    if (hooks_().quit) hooks_().quit();
  }

 private:
  static Hooks& hooks_() {
    static Hooks hooks;
    return hooks;
  }
  static inline bool screenAwake_ = false;
  static inline int targetFrameRate_ = 60;
};

}  // namespace glint
