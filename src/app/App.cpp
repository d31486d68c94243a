#include "app/App.h"

#include "app/AppRun.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopBridge.h"

namespace glint {

namespace {
// A recording of a long session is megabytes: a slow line needs more than a GET's 5 s.
constexpr double kBoardTimeoutSeconds = 30;
// What the close waits at most for the runs on their way to the board.
constexpr double kBoardExitWaitSeconds = 5;
}  // namespace

int RunApp(const Options& options, const AppHooks& hooks) {
  AppPlatform platform;
  platform.makeBackend = [&options](const BackendOptions& bo, std::string& error) {
    return options.headless ? CreateHeadlessBackend(bo, error) : CreateSdlBackend(bo, error);
  };
  platform.makeHttp = [](const Options& o, std::string& error) -> std::unique_ptr<HttpClient> {
    CurlHttpSettings httpSettings;
    httpSettings.extraCaFile = o.caFile;
    return CurlHttpClient::Create(httpSettings, error);
  };
  platform.makeBoardHttp = [](const Options& o, std::string& error) -> std::unique_ptr<HttpClient> {
    CurlHttpSettings httpSettings;
    httpSettings.extraCaFile = o.caFile;
    httpSettings.timeoutSeconds = kBoardTimeoutSeconds;
    // Plain http only for a board on this machine (the command line allows no other), and
    // then only http: redirects are never followed.
    httpSettings.protocols = o.boardUrl.rfind("http://", 0) == 0 ? "http" : "https";
    return CurlHttpClient::Create(httpSettings, error);
  };
  platform.boardExitWaitSeconds = kBoardExitWaitSeconds;
  platform.makeBridge = [](const Options& o) -> std::unique_ptr<PlatformBridge> {
    if (o.headless) return std::make_unique<RecordingBridge>();
    return std::make_unique<DesktopBridge>();
  };
  AppRun run;
  run.SetHooks(hooks);
  if (const int failed = run.Start(options, platform); failed != kExitOk) return failed;
  while (run.Frame()) {
  }
  return run.Finish();
}

}  // namespace glint
