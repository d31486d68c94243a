#include "app/AppRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Folders.h"
#include "app/FrameStats.h"
#include "app/InputRecording.h"
#include "autoplay/Autoplayer.h"
#include "app/StartChecks.h"
#include "app/TemporaryFolder.h"
#include "app/WindowMemory.h"
#include "persistence/DataManager.h"
#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FolderLock.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Trace.h"
#include "platform/core/TraceEvents.h"
#include "platform/services/AnalyticsLogger.h"
#include "platform/services/BoardClient.h"
#include "platform/services/HouseAdClient.h"
#include "platform/services/LeaderboardPlugin.h"
#include "platform/services/OnlineLeaderboard.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/StringTablePlugin.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/core/ScreenSpace.h"
#include "platform/ui/UiSystem.h"
#include "scene/DemoScene.h"
#include "scene/GameHarness.h"
#include "scene/GameScene.h"
#include "scene/Showcase.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/LeaderBoardHandler.h"
#include "services/LocalizationManager.h"
#include "services/ServicesConfig.h"
#include "services/ShareHandler.h"
#include "session/FeedbackSettings.h"
#include "themes/ThemeDataManager.h"

namespace glint {

namespace {

constexpr Vec2i kDefaultWindow{540, 960};  // a phone's shape, small enough for any desktop
// How long a minimised window sleeps at most between looks at its events.
constexpr double kMinimisedWaitSeconds = 0.5;
// Name of the scratch folder of a headless run told no data or cache folder.
constexpr const char* kScratchPrefix = "glintrun-";
// How often the close looks again at the runs on their way to the online board.
constexpr auto kBoardDrainPause = std::chrono::milliseconds(10);

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "glintrun: %s\n", message.c_str());
  return code;
}

// The string tables of the language asked for, else of the person's first language that has
// one, else English. A language asked for by name (or recorded) must have its table.
bool LoadStrings(const std::string& assets, const Options& options, bool fromRecording, HostDevice& host,
                 JsonStringTables& strings, std::string& error) {
  const std::string folder = assets + "/strings";
  const std::vector<std::string> available = JsonStringTables::AvailableLanguages(folder);
  std::string language = JsonStringTables::ChooseLanguage(host.PreferredLocales(), available);
  if (!options.language.empty()) {
    if (std::find(available.begin(), available.end(), options.language) == available.end()) {
      std::string have;
      for (const std::string& code : available) have += (have.empty() ? "" : " ") + code;
      const std::string asked = fromRecording ? "the recording's language " + QuoteForMessage(options.language)
                                              : "--lang " + options.language;
      error = asked + ": the game has no texts in that language (it has: " + have + ")";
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

// Everything one run holds, in the order it is made: it goes in the reverse order, so nothing
// outlives what it points at.
struct AppRun::State {
  Options options;
  AppHooks hooks;
  StartFiles files;
  Backend backend;
  JsonStringTables strings;
  std::unique_ptr<TemporaryFolder> scratch;
  std::unique_ptr<FolderLock> dataLock;  // held from before the first file is read to the end
  std::string dataDir;
  std::string cacheDir;
  // Failed saves as the data manager reported them since the last frame began; the trace
  // hears of them once, at the start of the next frame.
  std::optional<std::string> saveFailure;
  std::string lastSaveFailure;
  struct SaveReportGuard {
    ~SaveReportGuard() { DataManager::onSaveFailed = nullptr; }  // it points into this run
  } saveReportGuard;
  // The one trace line for the saves that failed since it was last written.
  void TraceSaveFailure() {
    if (!saveFailure) return;
    Trace::Instance().Emit(trace_events::kSaveFailed).Field("reason", *saveFailure);
    saveFailure.reset();
  }
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<HouseAdClient> ads;
  std::unique_ptr<LocalLeaderboard> leaderboard;
  std::unique_ptr<PlatformBridge> bridge;
  std::optional<JsonLinesAnalyticsLogger> analytics;
  // The online board, when --board-url names one: its own HTTP client, the client of its API
  // (the player, the queue of runs), and the leaderboard that shows it.
  std::unique_ptr<HttpClient> boardHttp;
  std::unique_ptr<BoardClient> board;
  std::unique_ptr<OnlineLeaderboard> onlineBoard;
  // The score of the run that ended in this frame (the trace's "game_over"), sent with the
  // recording once the frame is over.
  std::optional<int> runOverScore;
  struct TraceObserverGuard {
    bool installed = false;
    ~TraceObserverGuard() {
      if (installed) Trace::Instance().SetObserver({});  // it points into this run
    }
  } traceObserverGuard;
  // However the run ends, nothing keeps pointing at the services made above.
  struct ServicesGuard {
    bool installed = false;
    ~ServicesGuard() {
      if (!installed) return;
      AdManager::ResetInstance();
      LeaderBoardHandler::ResetInstance();
      LocalizationManager::ResetInstance();
      AnalyticsManager::ResetInstance();
      OutsideServices::Install({});
    }
  } servicesGuard;
  std::optional<GameHarness> game;  // the scene, its systems and the resources
  // --frame-stats: the frame's thread CPU time, the world's and the interface's drawing timed
  // through these two passes wrapped around the real ones.
  FrameStatsFile frameStats;
  TimedPass drawTimer;
  TimedPass uiTimer;
  std::optional<Autoplayer> autoplayer;
  std::optional<InputReplay> replay;
  std::optional<InputRecorder> recorder;
  long long frame = 0;  // frames run so far: the clock of recordings
  double boardExitWait = 0;
  std::optional<ScriptedInput> scripted;
  std::vector<ScreenshotRequest> shots;
  std::size_t nextShot = 0;
  int result = kExitOk;
  HostInput input;
  bool finished = false;
  bool frameRan = false;
};

namespace {

// One game per data folder: a second one is turned away before it reads or writes anything
// there. With the folder to itself, the game also clears the temporary files a stopped game
// left behind.
int LockDataFolder(AppRun::State& s) {
  std::string error;
  FolderLock::Outcome outcome = FolderLock::Outcome::Failed;
  s.dataLock = FolderLock::Acquire(s.dataDir, outcome, error);
  switch (outcome) {
    case FolderLock::Outcome::Locked:
      break;
    case FolderLock::Outcome::Unsupported:
      LogLine(error);
      break;
    case FolderLock::Outcome::HeldElsewhere:
      return Fail(kExitBadStart, error + "; close it first or give another --data-dir");
    case FolderLock::Outcome::Failed:
      return Fail(kExitBadStart, error);
  }
  if (outcome == FolderLock::Outcome::Locked) {
    RemoveStaleTemporaries(s.dataDir + "/" + SettingsStore::kFileName);
    RemoveStaleTemporaries(s.dataDir + "/" + LocalLeaderboard::kFileName);
  }
  return kExitOk;
}

}  // namespace

AppRun::AppRun() : state_(std::make_unique<State>()) {}
AppRun::~AppRun() = default;
Backend& AppRun::backend() { return state_->backend; }
bool AppRun::lastFrameRan() const { return state_->frameRan; }
bool AppRun::focusMarkShown() const { return state_->game && state_->game->ui().focus().highlightWanted(); }
void AppRun::SetHooks(AppHooks hooks) { state_->hooks = std::move(hooks); }

int AppRun::Start(const Options& given, const AppPlatform& platform) {
  State& s = *state_;
  // Everything that can be wrong with the start is checked before any folder is touched.
  std::string error;
  if (!CheckStartFiles(given, s.files, error)) return Fail(kExitBadStart, error);
  s.options = WithRecording(given, s.files);
  const Options& options = s.options;
  s.boardExitWait = platform.boardExitWaitSeconds;

  BackendOptions bo;
  bo.size = options.size.value_or(kDefaultWindow);
  bo.offscreenDrawsEveryFrame = options.raster;
  s.backend = platform.makeBackend(bo, error);
  if (!s.backend.host) return Fail(kExitFailure, "cannot start: " + error);
  HostDevice& host = *s.backend.host;
  const std::string assets = FindAssetFolder(host.ProgramFolder());
  if (!std::filesystem::is_regular_file(assets + "/sprites.json"))
    return Fail(kExitBadStart, "game assets not found (looked for " + assets + "/sprites.json)");
  host.SetIcon(assets + "/Themes/1/Front.png");
  if (!LoadStrings(assets, options, s.files.replay.has_value(), host, s.strings, error))
    return Fail(kExitBadStart, error);

  // A headless run told no folders keeps its save and settings in a scratch folder that goes
  // at exit: tests and demos never write into a person's own save.
  s.dataDir = options.dataDir;
  s.cacheDir = options.cacheDir;
  if (s.dataDir.empty()) s.dataDir = host.UserDataFolder();
  if (s.cacheDir.empty()) s.cacheDir = host.UserCacheFolder();
  if (s.dataDir.empty() || s.cacheDir.empty()) {
    s.scratch = TemporaryFolder::Make(kScratchPrefix, error);
    if (!s.scratch) return Fail(kExitFailure, error);
    if (s.dataDir.empty()) s.dataDir = s.scratch->path() + "/data";
    if (s.cacheDir.empty()) s.cacheDir = s.scratch->path() + "/cache";
  }
  // Absolute from here on: paths made from them are handed to other programs.
  for (std::string* folder : {&s.dataDir, &s.cacheDir}) {
    if (!MakeAbsoluteFolder(*folder, error)) return Fail(kExitBadStart, error);
  }
  // Now that the folders are known: no file the run writes may be one it reads. The trace
  // is opened (truncated) only after that check.
  const GameFolders folders{s.dataDir, s.cacheDir, assets, {std::string(ShareHandler::kFileName).substr(1)}};
  if (!CheckOutputsReadNothing(options, folders, error)) return Fail(kExitBadStart, error);
  if (!options.tracePath.empty() && !Trace::Instance().Open(options.tracePath, error))
    return Fail(kExitBadStart, error);
  if (!options.frameStatsPath.empty() && !s.frameStats.Open(options.frameStatsPath, error))
    return Fail(kExitBadStart, error);
  if (!MakeFolders(s.dataDir, error)) {
    return Fail(options.dataDir.empty() ? kExitFailure : kExitBadStart, error);
  }
  if (const int failed = LockDataFolder(s); failed != kExitOk) return failed;
  // A replay starts from the files its run started from, in a folder that holds nothing
  // else (a scratch folder, or a new or empty --data-dir); a recording keeps them.
  if (s.files.replay && !WriteStartFiles(s.dataDir, s.files.replay->header.startFiles, error))
    return Fail(kExitFailure, "cannot lay out the recording's start: " + error);
  // Every run sent to an online board goes with its recording, so a board needs one too.
  const bool toBoard = !options.boardUrl.empty() && !options.demoScene && !options.showcase;
  const bool recording = !options.recordPath.empty() || toBoard;
  std::vector<RecordedFile> startFiles;
  if (recording) startFiles = ReadStartFiles(s.dataDir);

  // The outside services' platform side: string tables, the house video, HTTPS, the
  // leaderboard file, opening files and addresses, and analytics when asked for.
  s.http = platform.makeHttp(options, error);
  if (!s.http) return Fail(kExitBadStart, error);
  HouseAdSettings adSettings;
  adSettings.fill = options.adsFill;
  s.ads = std::make_unique<HouseAdClient>(adSettings);
  s.leaderboard = std::make_unique<LocalLeaderboard>(s.dataDir, config::kLeaderboardId);
  s.bridge = platform.makeBridge(options);
  if (options.analytics) {
    s.analytics.emplace(s.dataDir);
    AnalyticsManager::Instance().EnableLogger(&*s.analytics);
  }
  if (toBoard) {
    s.boardHttp = platform.makeBoardHttp ? platform.makeBoardHttp(options, error) : nullptr;
    if (!s.boardHttp) return Fail(kExitBadStart, error.empty() ? "this build cannot reach an online board" : error);
    BoardClientSettings boardSettings;
    boardSettings.url = options.boardUrl;
    boardSettings.dataFolder = s.dataDir;
    s.board = std::make_unique<BoardClient>(boardSettings, *s.boardHttp);
    s.onlineBoard = std::make_unique<OnlineLeaderboard>(*s.leaderboard, *s.board);
    // A run is over when the game says so in its trace, file or not.
    Trace::Instance().SetObserver([&s](std::string_view name, std::string_view line) {
      if (name != "game_over") return;
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_object() && event.contains("score") && event["score"].is_number_integer())
        s.runOverScore = event["score"].get<int>();
    });
    s.traceObserverGuard.installed = true;
  }
  LeaderboardPlugin* leaderboard = s.onlineBoard ? static_cast<LeaderboardPlugin*>(s.onlineBoard.get())
                                                 : static_cast<LeaderboardPlugin*>(s.leaderboard.get());
  // A run without a window asks no server it was not pointed at: tests and demos stay off
  // the network and settle consent the way a failed request does.
  HttpClient* consentClient = options.headless && options.consentUrl.empty() ? nullptr : s.http.get();
  OutsideServices::Install({s.ads.get(), consentClient, leaderboard, &s.strings, s.bridge.get()});
  s.servicesGuard.installed = true;

  const std::uint64_t seed = options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The resources, the settings, the record read from this game's folder (not kept from an
  // earlier game in the process), the seed and the scene with its systems.
  s.game.emplace(GameHarnessOptions{assets, s.dataDir, seed, s.backend.render->OutputSize(), s.backend.render.get(),
                                    s.backend.audio.get()});
  Scene& scene = s.game->scene();
  FeedbackSettings::ApplyAtStart(options.reduceMotion, host.PrefersReducedMotion());
  // The pictures decode on other threads while the rest of the start goes on; the themes not
  // worn are loaded only when the shop shows them, and the worn one's few pictures here.
  s.game->resources().DecodeAhead({ThemeDataManager::themeBaseTexturePath});
  // A window opens where the last one closed; a run without one remembers nothing.
  if (!options.headless) {
    host.ShowWindow(RememberedWindow(SettingsStore::Instance(), options.size));
    if (const std::optional<WindowPlacement> place = host.CurrentPlacement()) {
      Trace::Instance().Emit(trace_events::kWindow).Field("width", place->size.x)
          .Field("height", place->size.y)
          .Field("x", place->position.x).Field("y", place->position.y).Field("fullscreen", place->fullscreen);
    }
  }
  // A save that fails keeps the record in memory and tries again next time; the trace tells
  // at the start of the next frame (see Frame).
  DataManager::onSaveFailed = [&s](const std::string& reason) {
    s.saveFailure = reason;
    s.lastSaveFailure = reason;
  };
  Application::SetFolders(s.dataDir, s.cacheDir);  // the cache folder is made when a file goes there
  HostDevice* hostPtr = &host;
  PlatformBridge* bridge = s.bridge.get();
  Application::Install({[hostPtr] { hostPtr->DisableScreenSleep(); },
                        [bridge](const std::string& url) {
                          std::string why;
                          if (bridge->StartViewIntent(url, why)) return true;
                          LogLine("cannot open " + url + ": " + why);
                          return false;
                        },
                        [&scene] { scene.input().RequestQuit(); }});
  Application::InstallVibration([hostPtr](int milliseconds) { hostPtr->Vibrate(milliseconds); });
  if (s.frameStats.enabled()) {
    s.drawTimer.SetInner(s.game->renderer());
    s.uiTimer.SetInner(&s.game->ui().screenPass());
    scene.SetDrawPass(&s.drawTimer);
    s.game->renderer()->SetScreenPass(&s.uiTimer);
  }
  if (host.TouchFirst()) s.game->ui().focus().HideHighlight();
  // How far a press moves before it drags is measured in points of the screen the game opened
  // on. A headless run (the page's scripted one too) works at the reference density and a
  // replay at the recording's, so either plays the same everywhere; and a headless run ends on
  // the back key where the desktop's would, though a page a person plays never quits.
  const float density = s.files.replay ? s.files.replay->header.density : options.headless ? 1.0f : host.PixelDensity();
  scene.input().SetPixelDensity(density);
  scene.input().SetQuitAllowed(options.headless || host.CanQuit());
  Trace::Instance().SetClock(&scene.clock());

  bool built = false;
  if (options.demoScene) {
    built = BuildDemoScene(scene, s.game->resources(), error);
  } else if (options.showcase) {
    built = BuildShowcase(scene, s.game->resources(), options.showcase->kind, options.showcase->step, error);
  } else {
    GameSceneOptions sceneOptions;
    sceneOptions.consentUrl = options.consentUrl;
    sceneOptions.houseVideo = s.ads.get();
    sceneOptions.leaderboard = s.leaderboard.get();
    sceneOptions.onlineBoard = s.onlineBoard.get();
    built = BuildGameScene(scene, s.game->resources(), error, sceneOptions);
  }
  s.game->resources().FinishDecodingAhead();
  if (!built) return Fail(kExitFailure, error);

  if (options.autoplay) {
    s.autoplayer.emplace(scene);
    if (!s.autoplayer->Ready()) return Fail(kExitFailure, "the built-in player found no creature to play");
    s.autoplayer->SetGiveUpAfter(options.autoplayGates);
  }
  if (s.files.replay) s.replay.emplace(std::move(*s.files.replay));
  if (recording) {
    s.recorder.emplace(RecordingHeader{GameVersion(), seed, s.backend.render->OutputSize(), s.strings.language(),
                                       options.adsFill, scene.input().PixelDensity(), std::move(startFiles)});
  }

  if (!s.files.script.empty()) {
    s.scripted.emplace(std::move(s.files.script),
                       [](const std::string& m) { LogLine("input script: " + m); });
  }
  s.shots = options.screenshots;
  std::sort(s.shots.begin(), s.shots.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return kExitOk;
}

bool AppRun::Frame() {
  State& s = *state_;
  Backend& backend = s.backend;
  Scene& scene = s.game->scene();
  HostInput& input = s.input;
  s.frameRan = false;
  input.ClearEdges();
  // Saves asked for in the frames before this one are reported now. A headless run, whose
  // trace must come out the same run after run, waits for their writes first (the writer
  // has had the rest of a frame), so a failure lands in this frame whatever the writer
  // thread's pace; a window run does not wait, its frames are of the clock's making anyway.
  if (s.options.headless) {
    DataManager::FlushInstance();
  } else {
    DataManager::ReportFinishedSaves();
  }
  s.TraceSaveFailure();
  if (s.replay && s.replay->Finished(s.frame)) return false;
  s.frameStats.BeginFrame();
  backend.host->Poll(input);
  Vec2i size = backend.render->OutputSize();
  auto locate = [&](const std::string& name) { return LocateElement(scene, name, size); };
  double replayDelta = 0;
  if (s.replay) {
    s.replay->Apply(s.frame, input, replayDelta);
  } else {
    if (s.scripted) s.scripted->Apply(scene.clock().FrameTime(), size, input, locate);
    if (s.autoplayer) s.autoplayer->Drive(input, size, locate);
  }
  if (input.resizeRequest) {
    if (!backend.host->SetWindowSize(*input.resizeRequest)) LogLine("the surface cannot take the scripted size");
    size = backend.render->OutputSize();
  }
  if (input.fullscreenToggled) backend.host->SetFullscreen(!backend.host->IsFullscreen());
  if (input.quitRequested) return false;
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
    if (s.recorder) s.recorder->Note(s.frame, input, 0);
    backend.host->WaitForEvents(kMinimisedWaitSeconds);
    return true;
  }
  s.frameRan = true;
  scene.input().BeginFrame(input.pointerHeld, input.pointerPosition, input.backPressed, size,
                           input.wheel);
  scene.input().SetSubmitPressed(input.submitPressed);
  scene.input().SetControls(input.pauseTogglePressed, input.controllerRemoved,
                            {input.nav.up, input.nav.down, input.nav.left, input.nav.right, input.nav.submit});
  const double delta = s.replay ? replayDelta : backend.host->FrameDelta();
  if (s.recorder) s.recorder->Note(s.frame, input, delta);
  // The outside services move on once a frame, without waiting; their callbacks only set
  // what the game's routines read during the frame.
  s.http->Poll();
  if (s.board) {
    s.boardHttp->Poll();
    s.board->Poll();
  }
  s.bridge->Poll();
  s.ads->Advance(delta);
  scene.RunFrame(delta);
  const long long frame = s.frame;
  ++s.frame;
  // A run that ended in this frame goes to the online board with the recording of every
  // frame so far: replayed, it ends with this run's game over.
  if (s.runOverScore) {
    if (const std::optional<std::string> text = s.recorder->Text(s.frame)) {
      s.board->Submit(*s.runOverScore, *text);
    } else {
      LogLine("online board: the session is too long to send as a recording");
    }
    s.runOverScore.reset();
  }
  backend.audio->Advance(delta);
  if (s.autoplayer) s.autoplayer->Observe();
  const int runsFinished = s.autoplayer ? s.autoplayer->RunsFinished() : 0;
  if (s.hooks.afterFrame) s.hooks.afterFrame(scene, runsFinished);

  const double now = scene.clock().FrameTime();
  const bool quitting = (s.options.quitAfter && now + 1e-9 >= *s.options.quitAfter) ||
                        (s.options.runs && runsFinished >= *s.options.runs);
  std::string error;
  while (s.nextShot < s.shots.size() && s.shots[s.nextShot].time <= now + 1e-9) {
    if (!backend.render->SavePng(s.shots[s.nextShot].path, error)) {
      LogLine("screenshot not written: " + error);
      s.result = kExitFailure;
    }
    ++s.nextShot;
  }
  backend.render->Present();
  if (s.frameStats.enabled()) {
    // The world's pass holds the interface's: the world alone is the difference.
    const std::int64_t ui = s.uiTimer.Take();
    s.frameStats.EndFrame(frame, s.drawTimer.Take() - ui, ui);
  }
  if (quitting || scene.input().QuitRequested()) return false;
  backend.host->WaitForNextFrame();
  return true;
}

int AppRun::Finish() {
  State& s = *state_;
  if (s.finished) return s.result;
  s.finished = true;
  // However the game closes, a run in progress gets to keep its best score.
  s.game->scene().BroadcastApplicationQuit();
  if (!s.options.headless) {
    if (const std::optional<WindowPlacement> place = s.backend.host->CurrentPlacement()) {
      RememberWindow(SettingsStore::Instance(), *place);
    }
  }
  for (; s.nextShot < s.shots.size(); ++s.nextShot) {
    LogLine("screenshot not written: the game ended before " + s.shots[s.nextShot].path + " was due");
    s.result = kExitFailure;
  }
  // Last of all, after anything that saves on the way out: the process must not end with
  // a record still on its way to the disk, and a failure still reaches the trace. A run
  // whose last save failed has lost what it changed since the last good one: it says so.
  const bool saved = DataManager::FlushInstance();
  DataManager::ResetInstance();
  s.TraceSaveFailure();
  if (!saved) {
    LogLine("the player record was not saved" +
            (s.lastSaveFailure.empty() ? std::string() : " (" + s.lastSaveFailure + ")") +
            ": what this run changed since its last good save is lost");
    s.result = kExitFailure;
  }
  // The runs still on their way to the online board get a moment; what does not go out now
  // stays queued for the next start.
  if (s.board && s.boardExitWait > 0) {
    s.board->Drain(s.boardExitWait, [] { std::this_thread::sleep_for(kBoardDrainPause); });
  }
  Trace::Instance().SetObserver({});
  s.traceObserverGuard.installed = false;
  std::string error;
  if (s.recorder && !s.options.recordPath.empty() && !s.recorder->Save(s.options.recordPath, s.frame, error)) {
    LogLine("recording not written: " + error);
    s.result = kExitFailure;
  }
  Trace::Instance().Close();
  if (!s.frameStats.Close(error)) {
    LogLine(error);
    s.result = kExitFailure;
  }
  Application::Install({});
  Application::InstallVibration({});
  Application::SetFolders({}, {});
  Resources::SetInstance(nullptr);
  return s.result;
}

}  // namespace glint
