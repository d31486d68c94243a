// Where the focus goes when a direction is pressed, as plain geometry: tables of the game's own
// layouts (the main menu's arc, a pop-up's column, the rate pop-up's row of stars over its
// buttons) and of a grid's steps by item, with the edges where nothing lies that way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/FocusNavigator.h"

namespace glint {
namespace {

using D = NavDirection;

struct Control {
  const char* name;
  Vec2 centre;  // screen units, y up
  float size;
};

Rect RectOf(const Control& c) { return {c.centre.x - c.size / 2, c.centre.y - c.size / 2, c.size, c.size}; }

// The control the navigator picks from `from` among the others, or "" when none.
std::string Pick(const std::vector<Control>& layout, const std::string& from, D direction) {
  Rect origin{};
  std::vector<Rect> rects;
  std::vector<std::string> names;
  for (const Control& c : layout) {
    if (from == c.name) {
      origin = RectOf(c);
      continue;
    }
    rects.push_back(RectOf(c));
    names.push_back(c.name);
  }
  const std::optional<std::size_t> pick = FocusNavigator::Nearest(origin, direction, rects);
  return pick ? names[*pick] : "";
}

struct Case {
  const char* from;
  D direction;
  const char* to;  // "" : the focus stays
};

const char* Name(D d) {
  switch (d) {
    case D::Up: return "up";
    case D::Down: return "down";
    case D::Left: return "left";
    case D::Right: return "right";
  }
  return "?";
}

// The main menu as the game lays it out: the play button, and five buttons on an arc of 395
// under it, 42 degrees apart, symmetric about straight down.
const std::vector<Control> kMainMenu = {
    {"Play", {0, 0}, 340},        {"Sound", {-393, -41}, 160},      {"Share", {-264, -294}, 160},
    {"Themes", {0, -395}, 184},   {"Leaderboard", {264, -294}, 160}, {"Like", {393, -41}, 160},
};

TEST(FocusNavigator, WalksTheMainMenusArc) {
  const Case cases[] = {
      {"Play", D::Down, "Themes"},       {"Play", D::Left, "Sound"},          {"Play", D::Right, "Like"},
      {"Play", D::Up, ""},               {"Themes", D::Up, "Play"},           {"Themes", D::Left, "Share"},
      {"Themes", D::Right, "Leaderboard"}, {"Themes", D::Down, ""},         {"Share", D::Right, "Themes"},
      {"Share", D::Up, "Sound"},         {"Share", D::Left, "Sound"},         {"Sound", D::Down, "Share"},
      {"Sound", D::Right, "Play"},       {"Sound", D::Left, ""},              {"Leaderboard", D::Left, "Themes"},
      {"Leaderboard", D::Up, "Like"},    {"Like", D::Down, "Leaderboard"},    {"Like", D::Right, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pick(kMainMenu, c.from, c.direction), c.to) << c.from << " " << Name(c.direction);
}

TEST(FocusNavigator, PopUpsGoUpAndDownTheirButtonsAndNowhereBeside) {
  // The pause pop-up's column, and the continue offer's close control up and to the right.
  const std::vector<Control> pause = {{"Resume", {0, 0}, 300}, {"Sound", {0, -320}, 150}};
  const std::vector<Control> offer = {{"Continue", {0, -60}, 300}, {"Close", {370, 460}, 120}};
  struct Layout {
    const std::vector<Control>* controls;
    Case c;
  } cases[] = {
      {&pause, {"Resume", D::Down, "Sound"}}, {&pause, {"Sound", D::Up, "Resume"}},
      {&pause, {"Resume", D::Left, ""}},      {&pause, {"Resume", D::Right, ""}},
      {&pause, {"Sound", D::Down, ""}},       {&offer, {"Continue", D::Up, "Close"}},
      {&offer, {"Continue", D::Right, "Close"}}, {&offer, {"Close", D::Down, "Continue"}},
      {&offer, {"Close", D::Left, "Continue"}},  {&offer, {"Continue", D::Left, ""}},
  };
  for (const Layout& l : cases)
    EXPECT_EQ(Pick(*l.controls, l.c.from, l.c.direction), l.c.to) << l.c.from << " " << Name(l.c.direction);
}

TEST(FocusNavigator, TheRatePopUpsStarsRunSidewaysOverItsButtons) {
  std::vector<Control> rate;
  const char* stars[] = {"Star0", "Star1", "Star2", "Star3", "Star4"};
  for (int i = 0; i < 5; ++i) rate.push_back({stars[i], {(static_cast<float>(i) - 2) * 150, -40}, 140});
  rate.push_back({"Submit", {0, -220}, 150});
  rate.push_back({"Later", {0, -365}, 90});
  const Case cases[] = {
      {"Star2", D::Left, "Star1"}, {"Star2", D::Right, "Star3"}, {"Star0", D::Left, ""},
      {"Star4", D::Right, ""},     {"Star0", D::Down, "Submit"}, {"Submit", D::Up, "Star2"},
      {"Submit", D::Down, "Later"}, {"Later", D::Up, "Submit"},  {"Later", D::Down, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pick(rate, c.from, c.direction), c.to) << c.from << " " << Name(c.direction);
}

TEST(FocusNavigator, AControlLevelWithTheFocusIsNeitherAboveNorBelowIt) {
  const std::vector<Control> row = {{"A", {0, 0}, 100}, {"B", {300, 0}, 100}, {"C", {300, 0.5f}, 100}};
  EXPECT_EQ(Pick(row, "A", D::Up), "");
  EXPECT_EQ(Pick(row, "A", D::Down), "");
  EXPECT_EQ(Pick(row, "A", D::Right), "B") << "a tie goes to the earlier control";
  EXPECT_EQ(Pick({}, "A", D::Right), "") << "nothing to go to";
  // Far off to the side is not that way: the shop's back arrow, high above the grid's first
  // column, is not left of it.
  const std::vector<Control> shop = {{"Cell9", {206, 390}, 300}, {"Back", {110, 1800}, 140}};
  EXPECT_EQ(Pick(shop, "Cell9", D::Left), "");
  EXPECT_EQ(Pick(shop, "Cell9", D::Up), "Back");
}

TEST(FocusNavigator, GridStepsGoByRowAndColumnAndStopAtTheEdges) {
  // Twelve items in rows of three, and eleven (a last row of two).
  struct GridCase {
    int item, columns, count;
    D direction;
    std::optional<int> to;
  } cases[] = {
      {4, 3, 12, D::Left, 3},    {4, 3, 12, D::Right, 5},   {4, 3, 12, D::Up, 1},
      {4, 3, 12, D::Down, 7},    {3, 3, 12, D::Left, {}},   {5, 3, 12, D::Right, {}},
      {1, 3, 12, D::Up, {}},     {10, 3, 12, D::Down, {}},  {7, 3, 11, D::Down, 10},
      {8, 3, 11, D::Down, 10},   {10, 3, 11, D::Right, {}}, {9, 3, 11, D::Down, {}},
      {0, 1, 3, D::Down, 1},     {2, 1, 3, D::Down, {}},    {0, 3, 0, D::Down, {}},
      {12, 3, 12, D::Up, {}},    {0, 0, 12, D::Right, {}},
  };
  for (const GridCase& c : cases) {
    EXPECT_EQ(FocusNavigator::GridStep(c.item, c.columns, c.count, c.direction), c.to)
        << c.item << " of " << c.count << " in rows of " << c.columns << " " << Name(c.direction);
  }
}

}  // namespace
}  // namespace glint
