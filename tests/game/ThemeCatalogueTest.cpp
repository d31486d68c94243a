// The theme catalogue: prices, colours wrapping around the catalogue, and sprite paths.
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "themes/ThemeDataManager.h"

namespace glint {
namespace {

TEST(ThemeCatalogueTest, TwelveThemesWithRisingPricesAndAtLeastTwoColours) {
  const auto& themes = ThemeDataManager::Instance().themesData;
  ASSERT_EQ(themes.size(), 12u);
  const int prices[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 500, 750, 1000};
  for (std::size_t i = 0; i < themes.size(); ++i) {
    EXPECT_EQ(themes[i].Price(), prices[i]);
    EXPECT_GE(themes[i].colors.size(), 2u);
    EXPECT_EQ(themes[i].ExtrasCount(), i == 5 ? 1 : 0);
    for (const Color& c : themes[i].colors) EXPECT_EQ(c.a, 1);
  }
  EXPECT_FLOAT_EQ(themes[8].colors[3].r, 227 / 255.0f);
  EXPECT_FLOAT_EQ(themes[10].colors[2].g, 34 / 255.0f);
}

TEST(ThemeCatalogueTest, ColoursWrapAroundTheCatalogue) {
  const ThemeDataManager& m = ThemeDataManager::Instance();
  struct Case {
    int index, expect;
  } cases[] = {{0, 0}, {11, 11}, {12, 0}, {13, 1}, {25, 1}, {-1, 11}};
  for (const Case& c : cases)
    EXPECT_EQ(&m.GetThemeColors(c.index), &m.themesData[static_cast<std::size_t>(c.expect)].colors)
        << "index " << c.index;
}

TEST(ThemeCatalogueTest, SpritesComeFromFolderIndexPlusOne) {
  Resources resources(GLINT_TEST_ASSET_DIR, nullptr, nullptr);
  Resources::SetInstance(&resources);
  Sprite *head, *body, *tail;
  std::vector<Sprite*> extras;
  ThemeDataManager::LoadThemeSpriteParts(0, head, body, tail, extras);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->name, "Themes/1/Front");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name, "Themes/1/Middle");
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->name, "Themes/1/Back");
  EXPECT_TRUE(extras.empty());

  ThemeDataManager::LoadThemeSpriteParts(5, head, body, tail, extras);
  ASSERT_EQ(extras.size(), 1u);
  ASSERT_NE(extras[0], nullptr);
  EXPECT_EQ(extras[0]->name, "Themes/6/Extra_0");

  // A selected index outside the catalogue (a damaged record) dresses nothing, safely.
  ThemeDataManager::LoadThemeSpriteParts(12, head, body, tail, extras);
  EXPECT_EQ(head, nullptr);
  EXPECT_TRUE(extras.empty());
  Resources::SetInstance(nullptr);
}

}  // namespace
}  // namespace glint
