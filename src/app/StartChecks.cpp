#include "app/StartChecks.h"

#include <filesystem>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/QuotedText.h"

namespace glint {

namespace fs = std::filesystem;

namespace {

// A folder the game may make: a folder already, or a path whose nearest existing ancestor is
// a folder (so making the missing part can work).
bool CanBeFolder(const std::string& option, const std::string& path, std::string& error) {
  std::error_code ec;
  fs::path at = fs::absolute(path, ec);
  if (ec) at = path;
  for (; !at.empty(); at = at.parent_path()) {
    const fs::file_status status = fs::status(at, ec);
    if (fs::exists(status)) {
      if (fs::is_directory(status)) return true;
      error = option + " " + QuoteForMessage(path) + " is not a folder";
      if (at != fs::absolute(path, ec)) error += " (" + QuoteForMessage(at.string()) + " is a file)";
      return false;
    }
    if (at == at.parent_path()) break;
  }
  return true;
}

bool CheckFileTarget(const std::string& option, const std::string& target, std::string& error) {
  const std::string named = option + " " + QuoteForMessage(target);
  std::error_code ec;
  const fs::path path(target);
  if (!path.has_filename() || fs::is_directory(path, ec)) {
    error = named + " names a folder; give a file to write to";
    return false;
  }
  const fs::path dir = path.parent_path();
  if (!dir.empty() && !fs::is_directory(dir, ec)) {
    error = named + ": folder " + QuoteForMessage(dir.string()) + " does not exist";
    return false;
  }
  return true;
}

bool CheckScreenshotTarget(const ScreenshotRequest& shot, std::string& error) {
  return CheckFileTarget("--screenshot", shot.path, error);
}

// The --ca-file must be a PEM file holding at least one certificate.
bool CheckCaFile(const std::string& path, std::string& error) {
  constexpr std::size_t kMaxCaFileBytes = 4 * 1024 * 1024;
  constexpr std::string_view kPemCertificate = "-----BEGIN CERTIFICATE-----";
  const ReadFileResult file = ReadWholeFile(path, kMaxCaFileBytes);
  if (file.status != ReadFileStatus::Ok) {
    error = "--ca-file " + QuoteForMessage(path) +
            (file.status == ReadFileStatus::Missing ? " does not exist" : " cannot be read");
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  if (text.find(kPemCertificate) == std::string_view::npos) {
    error = "--ca-file " + QuoteForMessage(path) + " holds no PEM certificate";
    return false;
  }
  return true;
}

}  // namespace

bool CheckStartFiles(const Options& options, StartFiles& files, std::string& error) {
  if (!options.dataDir.empty() && !CanBeFolder("--data-dir", options.dataDir, error)) return false;
  if (!options.cacheDir.empty() && !CanBeFolder("--cache-dir", options.cacheDir, error))
    return false;
  for (const ScreenshotRequest& shot : options.screenshots) {
    if (!CheckScreenshotTarget(shot, error)) return false;
  }
  if (!options.caFile.empty() && !CheckCaFile(options.caFile, error)) return false;
  if (!options.recordPath.empty() && !CheckFileTarget("--record", options.recordPath, error)) return false;
  files.replay.reset();
  if (!options.replayPath.empty()) {
    Recording recording;
    if (!LoadRecording(options.replayPath, recording, error)) return false;
    files.replay = std::move(recording);
  }
  files.script.clear();
  return options.inputPath.empty() || LoadInputScript(options.inputPath, files.script, error);
}

}  // namespace glint
