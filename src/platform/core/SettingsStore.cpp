#include "platform/core/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

namespace glint {

namespace {
// Far beyond any real settings file; a larger one is not ours.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;
}  // namespace

SettingsStore& SettingsStore::Instance() {
  static SettingsStore store;
  return store;
}

void SettingsStore::Open(const std::string& folder) {
  path_ = folder + "/" + kFileName;
  values_.clear();
  const ReadFileResult file = ReadWholeFile(path_, kMaxSettingsBytes);
  if (file.status == ReadFileStatus::Missing) return;
  bool ok = false;
  try {
    const auto j = nlohmann::json::parse(file.bytes);
    if (j.is_object()) {
      ok = true;
      for (auto& [key, value] : j.items()) {
        if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
            value.get<long long>() <= std::numeric_limits<int>::max()) {
          values_[key] = value.get<int>();
        }
      }
    }
  } catch (const nlohmann::json::exception&) {
    ok = false;
  }
  if (!ok) {
    // Keep the damaged file for inspection instead of overwriting it on the next save.
    std::string error;
    const auto aside = KeepFileAside(path_, error);
    LogLine("settings file " + path_ + " is unreadable; " +
            (aside ? "kept as " + *aside : "could not keep it aside: " + error) + "; starting fresh");
    values_.clear();
  }
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) { values_[key] = value; }

bool SettingsStore::Save() {
  if (path_.empty()) return true;  // in-memory store (no data folder configured)
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  if (!WriteFileAtomically(path_, j.dump(2) + "\n", lastError_)) {
    LogLine("settings not saved: " + lastError_);
    return false;
  }
  return true;
}

}  // namespace glint
