#pragma once
// The fixed catalogue of the twelve themes and the loader of their sprites. A plain
// singleton built the first time Instance() is read; it lives for the whole process.
#include <string>
#include <vector>

#include "themes/ThemeData.h"

namespace glint {

struct Sprite;

class ThemeDataManager {
 public:
  static constexpr const char* themeBaseTexturePath = "Themes/";
  static constexpr const char* themeHeadTexturePref = "/Front";
  static constexpr const char* themeBodyTexturePref = "/Middle";
  static constexpr const char* themeTailTexturePref = "/Back";
  static constexpr const char* themeHeadTextureExtraPref = "/Extra_";
  /// Catalogue colours are written as 0..255 channels and divided by this.
  static constexpr float division = 255.0f;

  static ThemeDataManager& Instance();

  /// The catalogue, in catalogue order (index 0 is the theme owned from the start).
  std::vector<ThemeData> themesData;

  /// The colours of entry `index` wrapped around the catalogue (12 gives theme 0). A
  /// negative index wraps the same way (-1 gives the last theme).
  const std::vector<Color>& GetThemeColors(int index) const;

  /// The head, body, tail and head-extra sprites of catalogue entry `index` (0..11), loaded
  /// from "Themes/<index+1>/...". A missing sprite comes back null. An index outside the
  /// catalogue gives nulls and no extras.
  static void LoadThemeSpriteParts(int index, Sprite*& head, Sprite*& body, Sprite*& tail,
                                   std::vector<Sprite*>& extrasSprites);
  /// The resource path of one part of theme `index`, e.g. ("Themes/", 0, "/Front") ->
  /// "Themes/1/Front".
  static std::string PartPath(int index, const char* part);

 private:
  ThemeDataManager();
};

}  // namespace glint
