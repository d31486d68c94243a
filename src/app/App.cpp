/*
 * Runs the game from start to exit code on the desktop. It hands AppRun the factories for its back
 * end, HTTP client and bridge, then takes it through Start, Frame and Finish in that order.
 */
#include "app/App.h"

#include "app/AppRun.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopBridge.h"

namespace glint {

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
  platform.makeBridge = [](const Options& o) -> std::unique_ptr<PlatformBridge> {
    if (o.headless) return std::make_unique<RecordingBridge>();
    return std::make_unique<DesktopBridge>();
  };
  AppRun run;
  run.SetHooks(hooks);
  // A failed start returns its own code and skips Finish, which uses the scene that Start makes.
  if (const int failed = run.Start(options, platform); failed != kExitOk) return failed;
  while (run.Frame()) {
  }
  return run.Finish();
}

}  // namespace glint
