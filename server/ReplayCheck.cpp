#include "server/ReplayCheck.h"

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/AppRun.h"
#include "app/InputRecording.h"
#include "app/TemporaryFolder.h"
#include "platform/backend/Backend.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/TraceEvents.h"
#include "platform/services/PlatformBridge.h"
#include "server/OfflineHttpClient.h"
#include "server/Secrets.h"

namespace glint::board {

namespace {

constexpr const char* kScratchPrefix = "glint-board-replay-";
constexpr const char* kRecordingName = "/run.rec";

// Why the board refuses `text` before any replay, with `recording` read from it; empty when
// it can be replayed.
std::string ProblemOf(const std::string& text, const ReplayLimits& limits, Recording& recording) {
  std::string why;
  if (!ParseRecording(text, recording, why)) return why;
  if (recording.header.version != GameVersion()) {
    return "recorded by Glint Run " + recording.header.version + ", the board replays " + GameVersion() +
           "; a recording replays only on the version that made it";
  }
  if (recording.frames > limits.maxFrames) {
    return "the recording has " + std::to_string(recording.frames) + " frames, more than the board replays (" +
           std::to_string(limits.maxFrames) + ")";
  }
  return {};
}

}  // namespace

std::string RecordingProblem(const std::string& text, const ReplayLimits& limits) {
  Recording recording;
  return ProblemOf(text, limits, recording);
}

std::string RunFingerprint(const std::string& text, long long gameOverFrame) {
  Recording recording;
  std::string why;
  if (!ParseRecording(text, recording, why) || gameOverFrame < 0) return {};
  std::erase_if(recording.events, [gameOverFrame](const RecordedEvent& e) { return e.frame > gameOverFrame; });
  recording.frames = gameOverFrame + 1;
  return Sha256Hex(FormatRecording(recording));
}

ReplayOutcome ReplayRecordingText(const std::string& text, const ReplayLimits& limits) {
  ReplayOutcome outcome;
  Recording recording;
  outcome.reason = ProblemOf(text, limits, recording);
  if (!outcome.reason.empty()) return outcome;
  std::string error;
  std::unique_ptr<TemporaryFolder> scratch = TemporaryFolder::Make(kScratchPrefix, error);
  if (!scratch || !WriteFileAtomically(scratch->path() + kRecordingName, text, error)) {
    outcome.reason = "the replay could not be laid out: " + error;
    return outcome;
  }

  // The replay runs as --replay does: headless, in fresh folders, from the recorded files.
  Options options;
  options.replayPath = scratch->path() + kRecordingName;
  options.dataDir = scratch->path() + "/data";
  options.cacheDir = scratch->path() + "/cache";
  options.headless = true;
  options.quitAfter = limits.maxGameSeconds;
  AppPlatform platform;
  platform.makeBackend = [](const BackendOptions& bo, std::string& why) { return CreateHeadlessBackend(bo, why); };
  platform.makeHttp = [](const Options&, std::string&) -> std::unique_ptr<HttpClient> {
    return std::make_unique<OfflineHttpClient>();
  };
  platform.makeBridge = [](const Options&) -> std::unique_ptr<PlatformBridge> {
    return std::make_unique<RecordingBridge>();
  };

  // Each run's start and game over the game announces, with the frame and clock they came
  // in (the clock as the frame before left it: within a frame of the event).
  long long frames = 0;
  std::optional<double> runStartedAt;
  Trace::Instance().SetObserver([&](std::string_view name, std::string_view line) {
    if (name == trace_events::kRunStart) {
      runStartedAt = outcome.gameSeconds;
      return;
    }
    if (name != trace_events::kGameOver) return;
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("score") || !event["score"].is_number_integer()) return;
    outcome.score = event["score"].get<int>();
    outcome.gameOverFrame = frames;
    outcome.runSeconds = outcome.gameSeconds - runStartedAt.value_or(0);
    runStartedAt.reset();
  });
  AppHooks hooks;
  hooks.afterFrame = [&](Scene& scene, int) {
    ++frames;
    outcome.gameSeconds = scene.clock().FrameTime();
  };

  AppRun run;
  run.SetHooks(hooks);
  int exit = run.Start(options, platform);
  if (exit == kExitOk) {
    while (frames < limits.maxFrames && run.Frame()) {
    }
    exit = run.Finish();
  }
  Trace::Instance().SetObserver({});
  outcome.frames = frames;
  if (exit != kExitOk && exit != kExitFailure) {
    outcome.reason = "the replay would not start (exit code " + std::to_string(exit) + ")";
    return outcome;
  }
  outcome.played = true;
  outcome.cappedAtLimit = frames < recording.frames;
  // Only the run that ends the recording is judged: a long run earlier in the session does not
  // keep the later ones off the board.
  outcome.runTooLong = outcome.score && outcome.runSeconds > limits.maxRunSeconds;
  return outcome;
}

}  // namespace glint::board
