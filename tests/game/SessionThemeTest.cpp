// The theme the creature wears: the selected one, or theme 0 for the session when the save
// names a theme this build cannot show (outside the catalogue, or not owned). The save keeps
// what it held, and the fallback is traced.
#include <fstream>
#include <sstream>

#include "SessionTestScene.h"
#include "ui/screens/MainMenuElements.h"
#include "ui/screens/ThemePreviewElement.h"
#include "platform/core/Trace.h"
#include "themes/ThemeDataManager.h"

namespace glint {
namespace {

struct ThemeCase {
  const char* name;
  int stored;
  bool owned;
  int worn;
};
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

class SessionThemeTest : public SessionScene, public ::testing::WithParamInterface<ThemeCase> {
 protected:
  void WriteSave(int theme, bool owned) {
    DataManager& data = DataManager::Instance();
    if (owned) data.UnlockTheme(theme);
    data.SetCurrentTheme(theme);
    data.SaveData();
    ASSERT_TRUE(data.Flush());
    DataManager::ResetInstance();
  }
};

TEST_P(SessionThemeTest, CreatureWearsAThemeItCanShowAndTheSaveKeepsItsChoice) {
  const ThemeCase& c = GetParam();
  WriteSave(c.stored, c.owned);
  std::string error;
  ASSERT_TRUE(Trace::Instance().Open(folder + "/trace.jsonl", error)) << error;
  Build();

  Sprite* head = resources.LoadSprite(ThemeDataManager::PartPath(c.worn, ThemeDataManager::themeHeadTexturePref));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(player->headSpriteRenderer->sprite, head);
  EXPECT_NE(player->tailSpriteRenderer->sprite, nullptr);
  EXPECT_EQ(ui->mainMenuElements->selectedThemeButton->head(), head);

  // The loss burst wears the same theme's colours.
  gc->RestartGame();
  Frame();
  player->CheckCollision(scene.CreateObject("Spike"));
  const auto& keys = burst->startColor.gradient.colorKeys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys[0].color, ThemeDataManager::Instance().GetThemeColors(c.worn)[0]);

  // Saves made meanwhile (the best stored at the game-over menu) keep the stored choice.
  RunSeconds(1);
  ui->ContinueElementsAction(false);
  DataManager::ResetInstance();
  EXPECT_EQ(DataManager::Instance().CurrentTheme(), c.stored);

  const std::string trace = ReadTrace();
  const std::string line = "\"event\": \"theme_fallback\", \"stored\": " + std::to_string(c.stored);
  if (c.worn == c.stored)
    EXPECT_EQ(trace.find("theme_fallback"), std::string::npos) << trace;
  else
    EXPECT_NE(trace.find(line), std::string::npos) << trace;
}

INSTANTIATE_TEST_SUITE_P(Saves, SessionThemeTest,
                         ::testing::Values(ThemeCase{"OwnedInCatalogue", 3, true, 3},
                                           ThemeCase{"LastOfTheCatalogue", 11, true, 11},
                                           ThemeCase{"PastTheCatalogue", 12, true, 0},
                                           ThemeCase{"FromALaterVersion", 40, true, 0},
                                           ThemeCase{"Negative", -1, false, 0},
                                           ThemeCase{"NotOwned", 5, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glint
