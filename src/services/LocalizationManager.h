#pragma once
// Localized strings by key from the localization plug-in. Before the plug-in is bound (or
// where the platform has none) a lookup answers its own fallback: the second argument, or
// the key.
#include <string>

#include "platform/services/StringTablePlugin.h"

namespace glint {

class LocalizationManager {
 public:
  static LocalizationManager& Instance();
  static void ResetInstance();

  /// Binds the platform's plug-in. Called once at start, before any text is fetched.
  void LoadLocalizedText();
  std::string GetLocalizedString(const std::string& key) const;
  /// With an argument: the string with `r` in place of its "%s"; `r` itself for a key no
  /// table has (a label passes the text it was made with).
  std::string GetLocalizedString(const std::string& key, const std::string& r) const;

  const StringTablePlugin* localizationUtils() const { return localizationUtils_; }

 private:
  StringTablePlugin* localizationUtils_ = nullptr;
};

}  // namespace glint
