#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/services/LeaderboardPlugin.h"

namespace glint {

namespace {
// Far larger than a table of ten scores ever is; anything bigger is not our file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}  // namespace

LocalLeaderboard::LocalLeaderboard(std::string dataFolder, std::string leaderboardId)
    : path_(std::move(dataFolder) + "/" + kFileName), leaderboardId_(std::move(leaderboardId)) {}

void LocalLeaderboard::SignInSilently() {
  signedIn_ = true;
  Read();
}

void LocalLeaderboard::Read() {
  scores_.clear();
  ReadFileResult file = ReadWholeFile(path_, kMaxFileBytes);
  if (file.status == ReadFileStatus::Missing) return;
  if (file.status == ReadFileStatus::Unreadable) {
    LogLine("leaderboard not read: " + file.error);
    return;
  }
  // A damaged table is started afresh; the next submitted score replaces the file.
  const nlohmann::json doc = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
  if (!doc.is_object() || doc.value("leaderboard", std::string()) != leaderboardId_ ||
      !doc.contains("scores") || !doc["scores"].is_array()) {
    if (!doc.is_object()) LogLine("leaderboard file " + path_ + " is damaged; starting afresh");
    return;
  }
  for (const auto& s : doc["scores"]) {
    if (s.is_number_integer()) scores_.push_back(s.get<int>());
  }
  std::sort(scores_.begin(), scores_.end(), std::greater<>());
  if (scores_.size() > kMaxEntries) scores_.resize(kMaxEntries);
}

void LocalLeaderboard::SubmitScore(int score) {
  // Not signed in: the score goes nowhere, as with a phone's board before sign-in.
  if (!signedIn_) return;
  const bool repeated = lastSubmitted_ == score;
  lastSubmitted_ = score;
  if (score <= 0 || repeated) return;
  if (scores_.size() >= kMaxEntries && score <= scores_.back()) return;
  scores_.insert(std::upper_bound(scores_.begin(), scores_.end(), score, std::greater<>()), score);
  if (scores_.size() > kMaxEntries) scores_.resize(kMaxEntries);
  Write();
}

void LocalLeaderboard::Write() {
  const nlohmann::json doc = {{"leaderboard", leaderboardId_}, {"scores", scores_}};
  std::string error;
  if (!WriteFileAtomically(path_, doc.dump(2) + "\n", error)) LogLine("leaderboard not saved: " + error);
}

void LocalLeaderboard::ShowLeaderboard() {
  if (onShow) onShow(scores_);
}

}  // namespace glint
