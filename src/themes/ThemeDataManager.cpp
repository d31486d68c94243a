/*
 * Holds the theme catalogue and turns a theme index into colours or sprites. The two lookups treat
 * an index outside the catalogue differently: GetThemeColors wraps it, while LoadThemeSpriteParts
 * gives nulls. Sprite paths come from PartPath and go to Resources on each call; nothing is cached
 * here.
 */
#include "themes/ThemeDataManager.h"

#include "platform/resources/Resources.h"

namespace glint {

namespace {
Color Rgb(int r, int g, int b) {
  const float d = ThemeDataManager::division;
  return {static_cast<float>(r) / d, static_cast<float>(g) / d, static_cast<float>(b) / d, 1};
}

Sprite* Load(const std::string& path) {
  Resources* resources = Resources::Instance();
  return resources ? resources->LoadSprite(path) : nullptr;
}
}  // namespace

ThemeDataManager& ThemeDataManager::Instance() {
  static ThemeDataManager manager;
  return manager;
}

ThemeDataManager::ThemeDataManager() {
  // An entry's position is its identity: the sprite folder and the player's stored selection both
  // use the index, so a new theme belongs at the end.
  themesData = {
      ThemeData(10, 0, {Rgb(227, 70, 88), Rgb(132, 38, 49)}),
      ThemeData(25, 0, {Rgb(96, 91, 92), Rgb(84, 78, 80)}),
      ThemeData(50, 0, {Rgb(103, 128, 80), Rgb(227, 70, 88), Rgb(90, 111, 70)}),
      ThemeData(75, 0, {Rgb(137, 140, 134), Rgb(161, 164, 159), Rgb(119, 121, 117)}),
      ThemeData(100, 0, {Rgb(97, 98, 93), Rgb(111, 114, 108), Rgb(153, 157, 150)}),
      ThemeData(125, 1, {Rgb(155, 163, 167), Rgb(196, 205, 205)}),
      ThemeData(150, 0, {Rgb(177, 189, 188), Rgb(205, 212, 210)}),
      ThemeData(200, 0, {Rgb(85, 82, 84), Rgb(97, 95, 96), Rgb(169, 167, 168)}),
      ThemeData(300, 0, {Rgb(117, 111, 115), Rgb(133, 129, 132), Rgb(174, 167, 171), Rgb(227, 70, 88)}),
      ThemeData(500, 0, {Rgb(82, 183, 249), Rgb(123, 241, 252)}),
      ThemeData(750, 0, {Rgb(75, 82, 112), Rgb(127, 187, 197), Rgb(34, 34, 34)}),
      ThemeData(1000, 0, {Rgb(103, 52, 112), Rgb(154, 112, 194), Rgb(193, 55, 47)}),
  };
}

const std::vector<Color>& ThemeDataManager::GetThemeColors(int index) const {
  const int n = static_cast<int>(themesData.size());
  // The first % keeps the sign, so n is added before the second: with n = 12, -1 becomes 11 and 12
  // becomes 0. The catalogue must not be empty, as n is the divisor.
  const int wrapped = ((index % n) + n) % n;
  return themesData[static_cast<std::size_t>(wrapped)].colors;
}

std::string ThemeDataManager::PartPath(int index, const char* part) {
  return std::string(themeBaseTexturePath) + std::to_string(index + 1) + part;
}

void ThemeDataManager::LoadThemeSpriteParts(int index, Sprite*& head, Sprite*& body, Sprite*& tail,
                                            std::vector<Sprite*>& extrasSprites) {
  const auto& catalogue = Instance().themesData;
  // Cleared before the range check, so a refused index cannot leave the caller with the sprites of
  // an earlier theme.
  head = body = tail = nullptr;
  extrasSprites.clear();
  if (index < 0 || index >= static_cast<int>(catalogue.size())) return;
  head = Load(PartPath(index, themeHeadTexturePref));
  body = Load(PartPath(index, themeBodyTexturePref));
  tail = Load(PartPath(index, themeTailTexturePref));
  const int extras = catalogue[static_cast<std::size_t>(index)].ExtrasCount();
  extrasSprites.resize(static_cast<std::size_t>(extras), nullptr);
  // Index 5 has one extra, read from "Themes/6/Extra_0": extras count from 0, folders from 1.
  for (int k = 0; k < extras; ++k)
    extrasSprites[static_cast<std::size_t>(k)] =
        Load(PartPath(index, themeHeadTextureExtraPref) + std::to_string(k));
}

}  // namespace glint
