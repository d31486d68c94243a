#pragma once
// One run of the game from start to close, cut into its start, its frames and its close, so
// a loop of the program's own (the desktop) or the browser's (one call per animation frame)
// can drive it. The platform's own pieces (the back end, HTTPS, the phone's intents) come in
// from the program that picks them.
#include <functional>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/backend/Backend.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PlatformBridge.h"

namespace glint {

/// What a program hands the run: how to make its back end and its outside-service pieces.
/// Each maker returns null and fills `error` when it cannot; the run then ends at its start.
struct AppPlatform {
  std::function<Backend(const BackendOptions&, std::string& error)> makeBackend;
  std::function<std::unique_ptr<HttpClient>(const Options&, std::string& error)> makeHttp;
  std::function<std::unique_ptr<PlatformBridge>(const Options&)> makeBridge;
  /// The client the online board is reached through (--board-url); only asked for when one
  /// is named. It may take plain http, as --board-url allows it for this machine only.
  std::function<std::unique_ptr<HttpClient>(const Options&, std::string& error)> makeBoardHttp;
  /// How long the close may wait for the runs still on their way to the online board
  /// (they stay queued for the next start otherwise); 0 where the close cannot wait.
  double boardExitWaitSeconds = 0;
};

class AppRun {
 public:
  AppRun();
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  /// What a caller inside the process watches after each frame (before Start).
  void SetHooks(AppHooks hooks);

  /// Checks the options, starts the back end and builds the scene. Returns kExitOk, or the
  /// exit code of a failed start (its one line already on stderr).
  int Start(const Options& options, const AppPlatform& platform);
  /// Runs one frame: events, the scene's steps and updates, drawing and presenting. Returns
  /// false once the run is over (window closed, --quit-after reached, the game quit).
  /// A minimised window runs no frame and returns true.
  bool Frame();
  /// Ends the run: a run in progress keeps its best score, the save reaches the disk, the
  /// screenshots still due are reported. Returns the program's exit code.
  int Finish();

  /// Whether the last Frame ran the scene (false while minimised or hidden).
  bool lastFrameRan() const;
  /// Whether the menus' focus mark is up (false before Start).
  bool focusMarkShown() const;

  /// The back end the run started (valid between Start and the destructor).
  Backend& backend();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace glint
