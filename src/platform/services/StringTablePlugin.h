#pragma once
// The localization plug-in: strings by key in the player's language. `GetString` with an
// argument puts it in place of the string's "%s"; a key no table knows gives the argument
// back (a label keeps the text it was authored with), or the key itself without one.
#include <map>
#include <string>
#include <vector>

namespace glint {

class StringTablePlugin {
 public:
  virtual ~StringTablePlugin() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& argument) const = 0;
  /// The language the strings come from ("en", "de", ...).
  virtual const std::string& language() const = 0;
};

/// The desktop's plug-in: one JSON object of key to string per language under a folder
/// ("strings/en.json", "strings/de.json", ...). English is always read and answers for any
/// key the chosen language lacks.
class JsonStringTables final : public StringTablePlugin {
 public:
  static constexpr const char* kFallbackLanguage = "en";

  /// The language for a list of preferred locales ("de_DE", "pt-BR", "fr"): the first whose
  /// language part has a table in `available`; English when none has.
  static std::string ChooseLanguage(const std::vector<std::string>& preferredLocales,
                                    const std::vector<std::string>& available);
  /// The languages with a table in `folder`, sorted.
  static std::vector<std::string> AvailableLanguages(const std::string& folder);
  /// Whether `code` looks like a language code: two or three lower-case letters.
  static bool IsLanguageCode(const std::string& code);

  /// Reads the English table and the one of `language` from `folder`. Returns false with a
  /// one-line `error` when either cannot be read as an object of strings.
  bool Load(const std::string& folder, const std::string& language, std::string& error);

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& argument) const override;
  const std::string& language() const override { return language_; }

 private:
  const std::string* Find(const std::string& key) const;

  std::string language_ = kFallbackLanguage;
  std::map<std::string, std::string> chosen_;
  std::map<std::string, std::string> fallback_;
};

/// Reads one table file: a JSON object whose every value is a string.
bool ReadStringTable(const std::string& path, std::map<std::string, std::string>& out, std::string& error);

}  // namespace glint
