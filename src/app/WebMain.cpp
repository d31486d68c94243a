// glintrun in a browser: the page passes the command line (from its address), the browser
// calls one frame per animation frame, and the run never ends on its own unless --quit-after
// or the game quits. The figures of the frames (count, CPU time) are kept for the page.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/AppRun.h"
#include "platform/services/BoardClient.h"
#include "platform/services/PlatformBridge.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebBridge.h"
#include "platform/web/WebHostDevice.h"

namespace {

// A recording of a long session is megabytes: a slow line needs more than a GET's 5 s.
constexpr double kBoardTimeoutSeconds = 30;

glint::AppRun* run = nullptr;
bool stopped = false;
bool drewFirstFrame = false;

// Module.glintFrames: frames run and the CPU time they took, in milliseconds.
EM_JS(void, glint_page_frame, (double ms, int first), {
  var f = Module.glintFrames || (Module.glintFrames = {count: 0, totalMs: 0, maxMs: 0, times: []});
  f.count++;
  f.totalMs += ms;
  if (ms > f.maxMs) f.maxMs = ms;
  if (f.times.length < 100000) f.times.push(ms);
  if (first) {
    Module.glintFirstFrameAt = performance.now();
    console.log("glintrun: first frame");
    if (Module.glintFirstFrame) Module.glintFirstFrame();
  }
});
EM_JS(void, glint_page_stopped, (int code), {
  Module.glintExitCode = code;
  console.log("glintrun: stopped with exit code " + code);
  if (Module.glintStopped) Module.glintStopped(code);
});
// A tab being closed (not one kept for going back to) ends the run as closing the window does.
EM_JS(void, glint_page_watch_close, (), {
  window.addEventListener("pagehide", function(e) { if (!e.persisted) _glint_page_closing(); });
});

void Stop() {
  if (stopped) return;
  stopped = true;
  emscripten_cancel_main_loop();
  glint_page_stopped(run->Finish());
}

void Frame() {
  if (stopped) return;
  const double start = emscripten_get_now();
  const bool more = run->Frame();
  // Only frames that ran the game count (none while the page is hidden).
  if (run->lastFrameRan()) {
    glint_page_frame(emscripten_get_now() - start, drewFirstFrame ? 0 : 1);
    drewFirstFrame = true;
  }
  if (!more) Stop();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glint_page_closing() {
  if (run) Stop();
}

// For the page's tests: whether the menus' focus mark is up (1) or hidden (0).
extern "C" EMSCRIPTEN_KEEPALIVE int glint_focus_shown() { return run && run->focusMarkShown() ? 1 : 0; }

int main(int argc, char** argv) {
  glint::Options options;
  if (const std::optional<int> exit = glint::ReadCommandLine(argc, argv, options)) {
    glint_page_stopped(*exit);
    return *exit;
  }
  // A scripted run (--headless) keeps the desktop's headless clock, one 1/60 s step a frame,
  // so it plays out exactly as the headless desktop run does; --size fixes the surface.
  glint::WebBackendSettings web;
  web.fixedSize = options.size.has_value();
  web.fixedClock = options.headless;
  glint::AppPlatform platform;
  platform.makeBackend = [web](const glint::BackendOptions& bo, std::string& why) {
    return glint::CreateWebBackend(bo, web, why);
  };
  platform.makeHttp = [](const glint::Options&, std::string&) -> std::unique_ptr<glint::HttpClient> {
    return std::make_unique<glint::FetchHttpClient>();
  };
  // The page's own address may name the board ("?board-url=..."); else the build's setting.
  if (options.boardUrl.empty() && *GLINT_WEB_BOARD_URL) {
    std::string why;
    if (glint::IsBoardUrl(GLINT_WEB_BOARD_URL, why)) options.boardUrl = GLINT_WEB_BOARD_URL;
  }
  platform.makeBoardHttp = [](const glint::Options&, std::string&) -> std::unique_ptr<glint::HttpClient> {
    return std::make_unique<glint::FetchHttpClient>(kBoardTimeoutSeconds);
  };
  // The page cannot wait as it closes: unsent runs stay queued for its next visit.
  platform.boardExitWaitSeconds = 0;
  platform.makeBridge = [](const glint::Options& o) -> std::unique_ptr<glint::PlatformBridge> {
    if (o.headless) return std::make_unique<glint::RecordingBridge>();
    return std::make_unique<glint::WebBridge>();
  };
  run = new glint::AppRun();  // lives as long as the page
  if (const int failed = run->Start(options, platform); failed != glint::kExitOk) {
    stopped = true;
    glint_page_stopped(failed);
    return failed;
  }
  // The page going out of sight pauses the run at once, not at the next frame it is shown.
  if (auto* host = dynamic_cast<glint::WebHostDevice*>(run->backend().host.get())) {
    host->SetOnHidden([] {
      if (!stopped && !run->Frame()) Stop();
    });
  }
  glint_page_watch_close();
  emscripten_set_main_loop(Frame, 0, 0);
  return glint::kExitOk;
}
