#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/Folders.h"
#include "app/InputRecording.h"
#include "autoplay/Autoplayer.h"
#include "app/StartChecks.h"
#include "app/TemporaryFolder.h"
#include "app/WindowMemory.h"
#include "persistence/DataManager.h"
#include "platform/backend/Backend.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Trace.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/services/AnalyticsLogger.h"
#include "platform/services/HouseAdClient.h"
#include "platform/services/LeaderboardPlugin.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/PlatformBridge.h"
#include "platform/services/StringTablePlugin.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/core/ScreenSpace.h"
#include "platform/ui/UiSystem.h"
#include "scene/DemoScene.h"
#include "scene/GameScene.h"
#include "scene/Showcase.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/LeaderBoardHandler.h"
#include "services/LocalizationManager.h"
#include "services/ServicesConfig.h"

namespace glint {

namespace {

constexpr Vec2i kDefaultWindow{540, 960};  // a phone's shape, small enough for any desktop
// How long a minimised window sleeps at most between looks at its events.
constexpr double kMinimisedWaitSeconds = 0.5;
// Name of the scratch folder of a headless run told no data or cache folder.
constexpr const char* kScratchPrefix = "glintrun-";

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "glintrun: %s\n", message.c_str());
  return code;
}

// The string tables of the language asked for, else of the person's first language that has
// one, else English. A language asked for by name must have its table.
bool LoadStrings(const std::string& assets, const Options& options, HostDevice& host,
                 JsonStringTables& strings, std::string& error) {
  const std::string folder = assets + "/strings";
  const std::vector<std::string> available = JsonStringTables::AvailableLanguages(folder);
  std::string language = JsonStringTables::ChooseLanguage(host.PreferredLocales(), available);
  if (!options.language.empty()) {
    if (std::find(available.begin(), available.end(), options.language) == available.end()) {
      std::string have;
      for (const std::string& code : available) have += (have.empty() ? "" : " ") + code;
      error = "--lang " + options.language + ": the game has no texts in that language (it has: " + have + ")";
      return false;
    }
    language = options.language;
  }
  return strings.Load(folder, language, error);
}

// Centre of a named element in output pixels (top-left origin): UI elements answer through
// the input's locator, world objects through their drawn bounds and the main camera.
std::optional<Vec2> LocateElement(Scene& scene, const std::string& name, Vec2i size) {
  if (auto ui = scene.input().LocateElement(name)) return ui;
  GameObject* o = scene.Find(name);
  Camera* cam = Camera::main();
  if (!o || !cam) return std::nullopt;
  Vec3 centre = o->position();
  if (auto* text = o->GetComponent<TextRenderer>()) {
    const Rect b = text->bounds();
    centre = {b.x + b.width / 2, b.y + b.height / 2, 0};
  } else if (auto* sprite = o->GetComponent<SpriteRenderer>()) {
    const Rect b = sprite->bounds();
    centre = {b.x + b.width / 2, b.y + b.height / 2, 0};
  }
  const Vec3 s = cam->WorldToScreenPoint(centre);
  return ScreenToOutput(s.xy(), size);
}

// A replay runs headless with the seed, size, language and house-video fill it recorded.
Options WithRecording(Options options, const StartFiles& files) {
  if (!files.replay) return options;
  const RecordingHeader& h = files.replay->header;
  options.headless = true;
  options.seed = h.seed;
  options.size = h.size;
  options.language = h.language;
  options.adsFill = h.adsFill;
  return options;
}

}  // namespace

int RunApp(const Options& given, const AppHooks& hooks) {
  // Everything that can be wrong with the start is checked before any folder is touched.
  StartFiles files;
  std::string error;
  if (!CheckStartFiles(given, files, error)) return Fail(kExitBadStart, error);
  const Options options = WithRecording(given, files);
  if (!options.tracePath.empty() && !Trace::Instance().Open(options.tracePath, error))
    return Fail(kExitBadStart, error);

  BackendOptions bo;
  bo.size = options.size.value_or(kDefaultWindow);
  Backend backend = options.headless ? CreateHeadlessBackend(bo, error) : CreateSdlBackend(bo, error);
  if (!backend.host) return Fail(kExitFailure, "cannot start: " + error);
  const std::string assets = FindAssetFolder(backend.host->ProgramFolder());
  if (!std::filesystem::is_regular_file(assets + "/sprites.json"))
    return Fail(kExitBadStart, "game assets not found (looked for " + assets + "/sprites.json)");
  backend.host->SetIcon(assets + "/Themes/1/Front.png");
  JsonStringTables strings;
  if (!LoadStrings(assets, options, *backend.host, strings, error)) return Fail(kExitBadStart, error);

  // A headless run told no folders keeps its save and settings in a scratch folder that goes
  // at exit: tests and demos never write into a person's own save.
  std::unique_ptr<TemporaryFolder> scratch;
  std::string dataDir = options.dataDir;
  std::string cacheDir = options.cacheDir;
  if (dataDir.empty()) dataDir = backend.host->UserDataFolder();
  if (cacheDir.empty()) cacheDir = backend.host->UserCacheFolder();
  if (dataDir.empty() || cacheDir.empty()) {
    scratch = TemporaryFolder::Make(kScratchPrefix, error);
    if (!scratch) return Fail(kExitFailure, error);
    if (dataDir.empty()) dataDir = scratch->path() + "/data";
    if (cacheDir.empty()) cacheDir = scratch->path() + "/cache";
  }
  if (!MakeFolders(dataDir, error)) {
    return Fail(options.dataDir.empty() ? kExitFailure : kExitBadStart, error);
  }

  // The outside services' platform side: string tables, the house video, HTTPS, the
  // leaderboard file, opening files and addresses, and analytics when asked for.
  CurlHttpSettings httpSettings;
  httpSettings.extraCaFile = options.caFile;
  std::unique_ptr<CurlHttpClient> http = CurlHttpClient::Create(httpSettings, error);
  if (!http) return Fail(kExitBadStart, error);
  HouseAdSettings adSettings;
  adSettings.fill = options.adsFill;
  HouseAdClient ads(adSettings);
  LocalLeaderboard leaderboard(dataDir, config::kLeaderboardId);
  std::unique_ptr<PlatformBridge> bridge;
  if (options.headless) {
    bridge = std::make_unique<RecordingBridge>();
  } else {
    bridge = std::make_unique<DesktopBridge>();
  }
  std::optional<JsonLinesAnalyticsLogger> analytics;
  if (options.analytics) {
    analytics.emplace(dataDir);
    AnalyticsManager::Instance().EnableLogger(&*analytics);
  }
  // A run without a window asks no server it was not pointed at: tests and demos stay off
  // the network and settle consent the way a failed request does.
  HttpClient* consentClient = options.headless && options.consentUrl.empty() ? nullptr : http.get();
  OutsideServices::Install({&ads, consentClient, &leaderboard, &strings, bridge.get()});
  // However this function ends, nothing keeps pointing at the services made above.
  struct ServicesGuard {
    ~ServicesGuard() {
      AdManager::ResetInstance();
      LeaderBoardHandler::ResetInstance();
      LocalizationManager::ResetInstance();
      AnalyticsManager::ResetInstance();
      OutsideServices::Install({});
    }
  } servicesGuard;

  Resources resources(assets, backend.render.get(), backend.audio.get());
  Resources::SetInstance(&resources);
  SettingsStore::Instance().Open(dataDir);
  // The record is read from this game's folder, not kept from an earlier game in the process.
  DataManager::ResetInstance();
  // A window opens where the last one closed; a run without one remembers nothing.
  if (!options.headless) {
    backend.host->ShowWindow(RememberedWindow(SettingsStore::Instance(), options.size));
    if (const std::optional<WindowPlacement> place = backend.host->CurrentPlacement()) {
      Trace::Instance().Emit("window").Field("width", place->size.x).Field("height", place->size.y)
          .Field("x", place->position.x).Field("y", place->position.y).Field("fullscreen", place->fullscreen);
    }
  }
  DataManager::SetDataFolder(dataDir);
  // A save that fails keeps the record in memory and tries again next time; the trace tells.
  DataManager::onSaveFailed = [](const std::string& reason) {
    Trace::Instance().Emit("save_failed").Field("reason", reason);
  };
  Application::SetFolders(dataDir, cacheDir);  // the cache folder is made when a file goes there
  const std::uint64_t seed = options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Random::Seed(seed);

  Scene scene;
  Scene::SetCurrent(&scene);
  HostDevice* host = backend.host.get();
  Application::Install({[host] { host->DisableScreenSleep(); },
                        [&bridge](const std::string& url) {
                          std::string why;
                          if (bridge->StartViewIntent(url, why)) return true;
                          LogLine("cannot open " + url + ": " + why);
                          return false;
                        },
                        [&scene] { scene.input().RequestQuit(); }});
  TriggerSystem triggers(scene);
  RenderSystem renderer(scene, backend.render.get());
  scene.SetDrawPass(&renderer);
  // The UI canvas: pointer dispatch first in each frame, drawing after the world.
  UiSystem ui(scene, backend.render.get());
  renderer.SetScreenPass(&ui.screenPass());
  Trace::Instance().SetClock(&scene.clock());

  bool built = false;
  if (options.demoScene) {
    built = BuildDemoScene(scene, resources, error);
  } else if (options.showcase) {
    built = BuildShowcase(scene, resources, options.showcase->kind, options.showcase->step, error);
  } else {
    GameSceneOptions sceneOptions;
    sceneOptions.consentUrl = options.consentUrl;
    sceneOptions.houseVideo = &ads;
    sceneOptions.leaderboard = &leaderboard;
    built = BuildGameScene(scene, resources, error, sceneOptions);
  }
  if (!built) return Fail(kExitFailure, error);

  std::optional<Autoplayer> autoplayer;
  if (options.autoplay) {
    autoplayer.emplace(scene);
    if (!autoplayer->Ready()) return Fail(kExitFailure, "the built-in player found no creature to play");
    autoplayer->SetGiveUpAfter(options.autoplayGates);
  }
  std::optional<InputReplay> replay;
  if (files.replay) replay.emplace(std::move(*files.replay));
  std::optional<InputRecorder> recorder;
  if (!options.recordPath.empty()) {
    recorder.emplace(RecordingHeader{GameVersion(), seed, backend.render->OutputSize(), strings.language(),
                                     options.adsFill});
  }
  long long frame = 0;  // frames run so far: the clock of recordings

  std::optional<ScriptedInput> scripted;
  if (!files.script.empty()) {
    scripted.emplace(std::move(files.script),
                     [](const std::string& m) { LogLine("input script: " + m); });
  }
  std::vector<ScreenshotRequest> shots = options.screenshots;
  std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::size_t nextShot = 0;
  int result = kExitOk;

  HostInput input;
  for (;;) {
    input.ClearEdges();
    if (replay && replay->Finished(frame)) break;
    backend.host->Poll(input);
    Vec2i size = backend.render->OutputSize();
    auto locate = [&](const std::string& name) { return LocateElement(scene, name, size); };
    double replayDelta = 0;
    if (replay) {
      replay->Apply(frame, input, replayDelta);
    } else {
      if (scripted) scripted->Apply(scene.clock().FrameTime(), size, input, locate);
      if (autoplayer) autoplayer->Drive(input, size, locate);
    }
    if (input.resizeRequest) {
      if (!backend.host->SetWindowSize(*input.resizeRequest)) LogLine("the surface cannot take the scripted size");
      size = backend.render->OutputSize();
    }
    if (input.fullscreenToggled) backend.host->SetFullscreen(!backend.host->IsFullscreen());
    if (input.quitRequested) break;
    if (input.focusLost) {
      backend.audio->SetAllPaused(true);
      scene.BroadcastApplicationPause(true);
    }
    if (input.focusGained) {
      backend.audio->SetAllPaused(false);
      scene.BroadcastApplicationPause(false);
    }
    // Nobody sees a minimised window: no frames run and nothing is drawn until it comes back.
    if (input.minimised) {
      if (recorder) recorder->Note(frame, input, 0);
      backend.host->WaitForEvents(kMinimisedWaitSeconds);
      continue;
    }
    scene.input().BeginFrame(input.pointerHeld, input.pointerPosition, input.backPressed, size,
                             input.wheel);
    scene.input().SetSubmitPressed(input.submitPressed);
    scene.input().SetControls(input.pauseTogglePressed, input.controllerRemoved,
                              {input.nav.up, input.nav.down, input.nav.left, input.nav.right, input.nav.submit});
    const double delta = replay ? replayDelta : backend.host->FrameDelta();
    if (recorder) recorder->Note(frame, input, delta);
    // The outside services move on once a frame, without waiting; their callbacks only set
    // what the game's routines read during the frame.
    http->Poll();
    bridge->Poll();
    ads.Advance(delta);
    scene.RunFrame(delta);
    ++frame;
    DataManager::ReportFinishedSaves();
    backend.audio->Advance(delta);
    if (autoplayer) autoplayer->Observe();
    const int runsFinished = autoplayer ? autoplayer->RunsFinished() : 0;
    if (hooks.afterFrame) hooks.afterFrame(scene, runsFinished);

    const double now = scene.clock().FrameTime();
    const bool quitting = (options.quitAfter && now + 1e-9 >= *options.quitAfter) ||
                          (options.runs && runsFinished >= *options.runs);
    while (nextShot < shots.size() && shots[nextShot].time <= now + 1e-9) {
      if (!backend.render->SavePng(shots[nextShot].path, error)) {
        LogLine("screenshot not written: " + error);
        result = kExitFailure;
      }
      ++nextShot;
    }
    backend.render->Present();
    if (quitting || scene.input().QuitRequested()) break;
    backend.host->WaitForNextFrame();
  }
  // However the game closes, a run in progress gets to keep its best score.
  scene.BroadcastApplicationQuit();
  if (!options.headless) {
    if (const std::optional<WindowPlacement> place = backend.host->CurrentPlacement()) {
      RememberWindow(SettingsStore::Instance(), *place);
    }
  }
  for (; nextShot < shots.size(); ++nextShot) {
    LogLine("screenshot not written: the game ended before " + shots[nextShot].path + " was due");
    result = kExitFailure;
  }
  // Last of all, after anything that saves on the way out: the process must not end with
  // a record still on its way to the disk, and a failure still reaches the trace.
  DataManager::FlushInstance();
  DataManager::ResetInstance();
  if (recorder && !recorder->Save(options.recordPath, frame, error)) {
    LogLine("recording not written: " + error);
    result = kExitFailure;
  }
  Trace::Instance().Close();
  Application::Install({});
  Application::SetFolders({}, {});
  Resources::SetInstance(nullptr);
  return result;
}

}  // namespace glint
