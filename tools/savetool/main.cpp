// glint_save: reads and edits a player's save file, for testing and support.
//   glint_save show FILE                       the record as one JSON line
//   glint_save set FILE [credits=N] [best=N] [theme=N] [own=N ...]
// `set` starts from the file's record (or a fresh one when there is no file) and writes the
// whole file again the way the game does (a temporary file renamed over the old one).
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "platform/core/AtomicFile.h"

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kExitOk = 0, kExitUsage = 2, kExitFailed = 1;

int Usage() {
  std::fputs("usage: glint_save show FILE\n"
             "       glint_save set FILE [credits=N] [best=N] [theme=N] [own=N ...]\n",
             stderr);
  return kExitUsage;
}

bool ParseInt(std::string_view text, int32_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

std::string Json(const glint::PlayerData& d) {
  std::string owned;
  if (const auto& themes = d.PlayerUnlockedThemes()) {
    for (const auto& e : themes->Entries()) owned += (owned.empty() ? "" : ", ") + std::to_string(e.key);
  }
  return "{\"best\": " + std::to_string(d.BestScore()) + ", \"credits\": " +
         std::to_string(d.CurrentCredits()) + ", \"theme\": " + std::to_string(d.CurrentItem()) +
         ", \"owned\": [" + owned + "]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1], path = argv[2];
  if (command != "show" && command != "set") return Usage();

  glint::PlayerData data = glint::PlayerData::InitializePlayerLvlData();
  const auto file = glint::ReadWholeFile(path, kMaxFileBytes);
  if (file.status == glint::ReadFileStatus::Ok) {
    auto decoded = glint::DecodePlayerData(file.bytes);
    if (decoded.status != glint::DecodeStatus::Ok) {
      std::fprintf(stderr, "glint_save: %s is not a readable save: %s\n", path.c_str(), decoded.error.c_str());
      return kExitFailed;
    }
    data = std::move(decoded.data);
  } else if (command == "show" || file.status == glint::ReadFileStatus::Unreadable) {
    std::fprintf(stderr, "glint_save: cannot read %s%s%s\n", path.c_str(), file.error.empty() ? "" : ": ",
                 file.error.c_str());
    return kExitFailed;
  }

  if (command == "show") {
    std::printf("%s\n", Json(data).c_str());
    return kExitOk;
  }
  for (int i = 3; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto eq = arg.find('=');
    int32_t value = 0;
    if (eq == std::string_view::npos || !ParseInt(arg.substr(eq + 1), value)) return Usage();
    const auto key = arg.substr(0, eq);
    if (key == "credits") {
      data.SetCurrentCredits(value);
    } else if (key == "best") {
      data.SetBestScore(value);
    } else if (key == "theme") {
      data.SetCurrentItem(value);
    } else if (key == "own") {
      if (!data.PlayerUnlockedThemes()) data.PlayerUnlockedThemes().emplace();
      data.PlayerUnlockedThemes()->Add(value, glint::PlayerThemeData{});
    } else {
      return Usage();
    }
  }
  std::string error;
  if (!glint::WriteFileAtomically(path, glint::EncodePlayerData(data), error)) {
    std::fprintf(stderr, "glint_save: %s\n", error.c_str());
    return kExitFailed;
  }
  std::printf("%s\n", Json(data).c_str());
  return kExitOk;
}
