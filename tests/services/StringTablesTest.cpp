// The string tables as shipped: every language has every key, keeps the placeholders, and
// every character is one the bundled font draws. And how a language is chosen and looked up.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>

#include "ServicesTestSupport.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/StringTablePlugin.h"
#include "services/LocalizationManager.h"

namespace glint::test {
namespace {

const std::string kStrings = std::string(GLINT_TEST_ASSET_DIR) + "/strings";
const char* const kLanguages[] = {"en", "de", "fr", "es", "pt", "it", "ru"};
const char* const kFonts[] = {"Fonts/DejaVuSans-Bold.ttf", "Fonts/DejaVuSans.ttf"};
// Keys the game's code asks for by name (the rest are the screens' labels).
const char* const kKeysInCode[] = {"app_name", "feedback_title", "feedback_text"};

std::map<std::string, std::string> Table(const std::string& language) {
  std::map<std::string, std::string> table;
  std::string error;
  EXPECT_TRUE(ReadStringTable(kStrings + "/" + language + ".json", table, error)) << error;
  return table;
}

// The code points of a UTF-8 string; an ill-formed byte gives 0xFFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(StringTables, EveryLanguageHasEveryKeyAndKeepsThePlaceholders) {
  const auto english = Table("en");
  ASSERT_FALSE(english.empty());
  for (const char* key : kKeysInCode) EXPECT_TRUE(english.count(key)) << key;
  EXPECT_EQ(JsonStringTables::AvailableLanguages(kStrings).size(), std::size(kLanguages));
  for (const char* language : kLanguages) {
    const auto table = Table(language);
    for (const auto& [key, text] : english) {
      auto it = table.find(key);
      ASSERT_NE(it, table.end()) << language << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << language << " " << key;
      EXPECT_EQ(Count(it->second, "%s"), Count(text, "%s")) << language << " " << key;
    }
    for (const auto& [key, text] : table) EXPECT_TRUE(english.count(key)) << language << " has a key English lacks: " << key;
  }
}

TEST(StringTables, TheBundledFontsDrawEveryCharacter) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const char* fontName : kFonts) {
    const std::string path = std::string(GLINT_TEST_ASSET_DIR) + "/" + fontName;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    ASSERT_TRUE(font) << TTF_GetError();
    for (const char* language : kLanguages) {
      for (const auto& [key, text] : Table(language)) {
        for (char32_t cp : CodePoints(text)) {
          EXPECT_NE(cp, 0xFFFDu) << language << " " << key << " is not UTF-8";
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
              << fontName << " has no glyph U+" << std::hex << static_cast<unsigned>(cp) << " (" << language
              << " " << key << ")";
        }
      }
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

TEST(StringTables, TheLanguageComesFromTheFirstPreferredLocaleWithATable) {
  const std::vector<std::string> have = {"de", "en", "pt", "ru"};
  struct {
    std::vector<std::string> locales;
    const char* language;
  } cases[] = {
      {{"de_DE"}, "de"},         {{"pt-BR", "en_US"}, "pt"}, {{"ja_JP", "ru_RU"}, "ru"},
      {{"ja_JP"}, "en"},         {{}, "en"},                 {{"DE"}, "de"},
      {{"de_DE.UTF-8"}, "de"},   {{"C"}, "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonStringTables::ChooseLanguage(c.locales, have), c.language);
}

TEST(StringTables, EnglishAnswersForWhatALanguageLacks) {
  ScratchFolder folder;
  std::ofstream(folder.File("en.json")) << R"({"a": "Alpha", "b": "Hello %s!", "only_en": "English"})";
  std::ofstream(folder.File("de.json")) << R"({"a": "Alfa", "b": "Hallo %s!"})";
  JsonStringTables tables;
  std::string error;
  ASSERT_TRUE(tables.Load(folder.path(), "de", error)) << error;
  EXPECT_EQ(tables.language(), "de");
  EXPECT_EQ(tables.GetString("a"), "Alfa");
  EXPECT_EQ(tables.GetString("only_en"), "English");
  EXPECT_EQ(tables.GetString("b", "Glint Run"), "Hallo Glint Run!");
  EXPECT_EQ(tables.GetString("missing"), "missing") << "a key nobody has shows as itself";
  EXPECT_EQ(tables.GetString("missing", "As authored"), "As authored") << "a label keeps its own text";
  EXPECT_EQ(tables.GetString("a", "unused"), "Alfa");
}

TEST(StringTables, ABrokenTableIsRefusedWithItsName) {
  ScratchFolder folder;
  std::ofstream(folder.File("en.json")) << R"({"a": "Alpha"})";
  std::ofstream(folder.File("fr.json")) << R"({"a": 3})";
  JsonStringTables tables;
  std::string error;
  EXPECT_FALSE(tables.Load(folder.path(), "fr", error));
  EXPECT_NE(error.find("fr.json"), std::string::npos) << error;
  EXPECT_FALSE(tables.Load(folder.path(), "it", error)) << "a language without a table";
}

TEST(LocalizationManager, LooksUpThroughThePlugInOnceBound) {
  JsonStringTables tables;
  std::string error;
  ASSERT_TRUE(tables.Load(kStrings, "de", error)) << error;
  LocalizationManager::ResetInstance();
  LocalizationManager& manager = LocalizationManager::Instance();
  OutsideServices::Install({nullptr, nullptr, nullptr, &tables, nullptr});
  EXPECT_EQ(manager.GetLocalizedString("hud_paused"), "hud_paused") << "not bound yet";
  EXPECT_EQ(manager.GetLocalizedString("hud_paused", "Paused"), "Paused");
  manager.LoadLocalizedText();
  EXPECT_EQ(manager.GetLocalizedString("hud_paused"), "PAUSE");
  EXPECT_EQ(manager.GetLocalizedString("feedback_title", manager.GetLocalizedString("app_name")),
            "Feedback zu Glint Run");
  OutsideServices::Install({});
  LocalizationManager::ResetInstance();
}

}  // namespace
}  // namespace glint::test
