/*
 * Loads string tables from JSON files, one per language, and looks up keys in them. A caller can
 * list the folder's languages, match them against the preferred locales, and pass the result to
 * Load, which fills the two maps. Every lookup then goes through Find, which tries the chosen
 * language before English.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/services/StringTablePlugin.h"

namespace glint {

namespace {
constexpr std::size_t kMaxTableBytes = 1024 * 1024;
constexpr const char* kTableExtension = ".json";
constexpr const char* kPlaceholder = "%s";

// Cuts at the first separator and lower-cases the rest: "pt-BR" gives "pt", and "C.UTF-8" gives
// "c", which is too short to match a listed language.
std::string LanguagePart(const std::string& locale) {
  std::string out;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}
}  // namespace

bool ReadStringTable(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
  ReadFileResult file = ReadWholeFile(path, kMaxTableBytes);
  if (file.status != ReadFileStatus::Ok) {
    error = file.status == ReadFileStatus::Missing ? "no string table " + path : file.error;
    return false;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next check.
  const nlohmann::json doc = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
  if (!doc.is_object()) {
    error = "string table " + path + " is not a JSON object";
    return false;
  }
  // From here a failure leaves `out` partly filled, so callers must drop it when false is
  // returned.
  out.clear();
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      error = "string table " + path + ": the value of \"" + key + "\" is not a string";
      return false;
    }
    out[key] = value.get<std::string>();
  }
  return true;
}

bool JsonStringTables::IsLanguageCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> JsonStringTables::AvailableLanguages(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that cannot be opened sets `ec` and yields no entries, so the list is empty and
  // ChooseLanguage falls back to English.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto& p = entry.path();
    if (p.extension() == kTableExtension && IsLanguageCode(p.stem().string())) out.push_back(p.stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string JsonStringTables::ChooseLanguage(const std::vector<std::string>& preferredLocales,
                                             const std::vector<std::string>& available) {
  for (const std::string& locale : preferredLocales) {
    const std::string language = LanguagePart(locale);
    if (std::find(available.begin(), available.end(), language) != available.end()) return language;
  }
  return kFallbackLanguage;
}

bool JsonStringTables::Load(const std::string& folder, const std::string& language, std::string& error) {
  std::map<std::string, std::string> fallback, chosen;
  if (!ReadStringTable(folder + "/" + kFallbackLanguage + kTableExtension, fallback, error)) return false;
  // When English is chosen, `chosen` stays empty and Find answers from the fallback map alone.
  if (language != kFallbackLanguage &&
      !ReadStringTable(folder + "/" + language + kTableExtension, chosen, error)) {
    return false;
  }
  // Members change only after both reads succeed, so a failed Load keeps the earlier tables and
  // language.
  fallback_ = std::move(fallback);
  chosen_ = std::move(chosen);
  language_ = language;
  return true;
}

// The pointer refers into the maps, so a later successful Load invalidates it. An empty
// translation still counts as found and hides the English text.
const std::string* JsonStringTables::Find(const std::string& key) const {
  if (auto it = chosen_.find(key); it != chosen_.end()) return &it->second;
  if (auto it = fallback_.find(key); it != fallback_.end()) return &it->second;
  return nullptr;
}

bool JsonStringTables::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::string JsonStringTables::GetString(const std::string& key) const {
  const std::string* found = Find(key);
  return found ? *found : key;
}

std::string JsonStringTables::GetString(const std::string& key, const std::string& argument) const {
  const std::string* found = Find(key);
  if (!found) return argument;
  std::string text = *found;
  // Only the first placeholder is filled: "%s of %s" with "3" becomes "3 of %s". Text without one
  // is returned unchanged and the argument is dropped.
  if (const auto at = text.find(kPlaceholder); at != std::string::npos)
    text.replace(at, std::char_traits<char>::length(kPlaceholder), argument);
  return text;
}

}  // namespace glint
