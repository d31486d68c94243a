// The menus' focus through the UI's event system: the topmost showing screen takes the keys and
// opens on its main control, controls that cannot be pressed are passed over, a submit reaches
// the control's handlers exactly as a tap does, the pointer hides the highlight until the next
// key, a grid's focus follows its item (not the recycled cell) and keeps it in view, and the
// trace follows every change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "UiFixture.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusHighlight.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/GridAdapter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiSystem.h"

namespace glint {
namespace {

constexpr Vec2i kScreen{1080, 1920};
constexpr double kFrame = 1.0 / 60;
const Vec2 kRestingPointer{540, 1900};  // screen pixels, bottom-left: over no control

// Records what reaches it.
class Recorder : public ComponentT<Recorder, PointerHandler> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }

 private:
  void Note(const char* what, const PointerEvent&) { log->push_back(gameObject().name() + " " + what); }
};

struct CellHolder : CellViewsHolder {};

// Twelve items in rows of three 200-unit cells, two rows in view.
class Grid : public ComponentT<Grid, GridAdapter<CellHolder>> {
 public:
  std::string ItemName(int item) const override { return "Item" + std::to_string(item); }

 protected:
  void UpdateCellViewsHolder(CellHolder& holder) override { holder.root->SetName(ItemName(holder.ItemIndex)); }
};

class MenuFocusTest : public ::testing::Test {
 protected:
  MenuFocusTest() : ui_(kScreen), system_(ui_.scene, nullptr) {}

  GameObject* Screen(const char* name) {
    GameObject* o = &ui_.Stretched(name, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    o->AddComponent<CanvasGroup>();
    return o;
  }
  Button* AddButton(GameObject* screen, const char* name, Vec2 at, Vec2 size = {200, 200}) {
    RectTransform* rt = ui_.Element(name, screen, {0.5f, 0.5f}, at, size);
    rt->gameObject().AddComponent<Image>();
    auto* button = rt->gameObject().AddComponent<Button>();
    button->AddClickListener([this, name] { clicks_.push_back(name); });
    return button;
  }
  FocusScope* Scope(GameObject* screen, std::initializer_list<Button*> controls) {
    auto* scope = screen->AddComponent<FocusScope>();
    for (Button* b : controls) scope->controls.push_back(&b->gameObject());
    scope->mainControl = scope->controls.front();
    return scope;
  }
  FocusHighlight* Highlight() {
    GameObject* o = &ui_.Element("Highlight", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    auto* h = o->AddComponent<FocusHighlight>();
    h->ringLine = ui_.Element("Line", o, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject().AddComponent<Image>();
    h->frame = ui_.Element("Frame", o, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject().AddComponent<Image>();
    return h;
  }
  Grid* MakeGrid(GameObject* screen, int items) {
    GameObject* cell = ui_.scene.CreateTemplate("Cell");
    cell->AddComponent<RectTransform>();
    cell->AddComponent<Image>();
    cell->AddComponent<Button>();
    RectTransform* view = ui_.Element("Grid", screen, {0.5f, 0.5f}, {0, 200}, {640, 420});
    view->gameObject().AddComponent<RectMask>();
    view->gameObject().AddComponent<Image>();
    auto* grid = view->gameObject().AddComponent<Grid>();
    grid->Parameters.cellPrefab = cell;
    grid->Parameters.spacing = 20;
    grid->Parameters.padding = 0;
    grid->Parameters.preferredCellWidth = 200;
    grid->Parameters.maxCellsPerRow = 3;
    grid->Parameters.cellAspect = 1;
    grid->ResetItems(items);
    return grid;
  }

  /// One frame with these presses; the pointer rests where it was unless `at` says.
  void Frame(Input::Nav nav = {}, bool held = false, bool submitFlag = false) {
    ui_.scene.input().BeginFrame(held, ScreenToOutput(pointer_, kScreen), false, kScreen);
    ui_.scene.input().SetSubmitPressed(submitFlag);
    ui_.scene.input().SetControls(false, false, nav);
    ui_.scene.RunFrame(kFrame);
    system_.Draw();
  }
  void Down() { Frame({.down = true}); }
  void Up() { Frame({.up = true}); }
  void Right() { Frame({.right = true}); }
  void Left() { Frame({.left = true}); }
  void Submit() { Frame({.submit = true}); }
  void Tap(Vec2 at) {
    pointer_ = at;
    Frame({}, true);
    Frame({}, false);
  }
  std::string Focused() const { return system_.focus().FocusedName(); }
  std::string ScreenName() const {
    const FocusScope* s = system_.focus().scope();
    return s ? s->gameObject().name() : "";
  }
  static Vec2 Centre(const GameObject& o) {
    Vec2 c[4];
    o.GetComponent<RectTransform>()->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }

  test::UiScene ui_;
  UiSystem system_;
  Vec2 pointer_ = kRestingPointer;
  std::vector<std::string> clicks_;
};

TEST_F(MenuFocusTest, TheTopmostShowingScreenTakesTheKeysAndOpensOnItsMainControl) {
  GameObject* menu = Screen("Menu");
  Button* play = AddButton(menu, "Play", {0, 0});
  Button* shop = AddButton(menu, "Shop", {0, -400});
  Scope(menu, {play, shop});
  GameObject* popUp = Screen("PopUp");
  Button* resume = AddButton(popUp, "Resume", {0, 300});
  Button* quit = AddButton(popUp, "Quit", {0, -300});
  Scope(popUp, {resume, quit})->mainControl = &quit->gameObject();
  popUp->SetActive(false);

  Frame();
  EXPECT_EQ(ScreenName(), "Menu");
  EXPECT_EQ(Focused(), "Play");
  Down();
  EXPECT_EQ(Focused(), "Shop");

  popUp->SetActive(true);  // drawn over the menu
  Frame();
  EXPECT_EQ(ScreenName(), "PopUp");
  EXPECT_EQ(Focused(), "Quit") << "its main control, not the first";
  Up();
  EXPECT_EQ(Focused(), "Resume");

  // A pop-up sliding out no longer takes the pointer: the keys go back to the menu, which kept
  // its focus while covered.
  popUp->GetComponent<CanvasGroup>()->interactable = false;
  Frame();
  EXPECT_EQ(ScreenName(), "Menu");
  EXPECT_EQ(Focused(), "Shop");
  // Shown again, the pop-up opens afresh.
  popUp->GetComponent<CanvasGroup>()->interactable = true;
  Frame();
  EXPECT_EQ(Focused(), "Quit");

  // A screen that hides forgets its focus: it opens on its main control again.
  popUp->SetActive(false);
  menu->SetActive(false);
  Frame();
  EXPECT_EQ(ScreenName(), "");
  EXPECT_EQ(Focused(), "");
  menu->SetActive(true);
  Frame();
  EXPECT_EQ(Focused(), "Play");
}

TEST_F(MenuFocusTest, ControlsThatCannotBePressedArePassedOver) {
  GameObject* menu = Screen("Menu");
  Button* top = AddButton(menu, "Top", {0, 400});
  Button* hidden = AddButton(menu, "Hidden", {0, 150});
  Button* off = AddButton(menu, "Off", {0, -100});
  Button* bottom = AddButton(menu, "Bottom", {0, -400});
  Scope(menu, {top, hidden, off, bottom});
  hidden->gameObject().SetActive(false);
  off->interactable = false;
  top->interactable = false;  // the main control cannot be pressed: the first that can is focused

  Frame();
  EXPECT_EQ(Focused(), "Bottom");
  Up();
  EXPECT_EQ(Focused(), "Bottom") << "nothing that can be pressed lies above";
  top->interactable = true;
  Up();
  EXPECT_EQ(Focused(), "Top");
  Down();
  EXPECT_EQ(Focused(), "Bottom");
  Down();
  EXPECT_EQ(Focused(), "Bottom") << "no control below: the focus stays";
  Left();
  Right();
  EXPECT_EQ(Focused(), "Bottom");
  // The focused control going away moves the focus to the main one.
  bottom->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Top");
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(MenuFocusTest, SubmitReachesTheControlsHandlersAsATapDoes) {
  std::vector<std::string> log;
  GameObject* menu = Screen("Menu");
  Button* play = AddButton(menu, "Play", {0, 0});
  play->gameObject().AddComponent<Recorder>()->log = &log;  // the click sound sits beside the button
  Scope(menu, {play});
  Frame();
  Tap(Centre(play->gameObject()));
  const std::vector<std::string> tapped = log;
  const std::vector<std::string> tapClicks = clicks_;
  log.clear();
  clicks_.clear();
  pointer_ = kRestingPointer;
  Submit();
  EXPECT_EQ(log, tapped);
  EXPECT_EQ(clicks_, tapClicks);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Play"});

  // The frame loop's own submit flag presses too.
  clicks_.clear();
  Frame({}, false, true);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Play"});
}

TEST_F(MenuFocusTest, AKeysHoldPressesTheFocusNotWhatLiesUnderTheMouse) {
  GameObject* menu = Screen("Menu");
  Button* play = AddButton(menu, "Play", {0, 300});
  Button* other = AddButton(menu, "Other", {0, -300});
  Scope(menu, {play, other});
  Frame();
  // Space goes down with the mouse resting on the other control: it holds and submits at once.
  pointer_ = Centre(other->gameObject());
  Frame({.submit = true}, true);
  EXPECT_TRUE(ui_.scene.input().IsPointerOverUI()) << "the menu took the hold: the play field does not climb";
  Frame({}, true);
  Frame({}, false);
  EXPECT_EQ(clicks_, std::vector<std::string>{"Play"});
  // Without a screen to take it (a run), a key's hold is the play field's, wherever the mouse is.
  menu->SetActive(false);
  clicks_.clear();
  Frame({.submit = true}, true);
  EXPECT_FALSE(ui_.scene.input().IsPointerOverUI());
  Frame({}, false);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(MenuFocusTest, ThePointerHidesTheHighlightAndTheNextKeyOnlyBringsItBack) {
  GameObject* menu = Screen("Menu");
  Button* round = AddButton(menu, "Round", {0, 300});
  Button* wide = AddButton(menu, "Wide", {0, -300}, {500, 150});
  Scope(menu, {round, wide});
  FocusHighlight* highlight = Highlight();
  Frame();
  ASSERT_TRUE(highlight->shown());
  EXPECT_TRUE(highlight->roundShown()) << "a ring around a square control";
  const Vec2 at = highlight->ringLine->gameObject().position().xy();
  EXPECT_NEAR(at.x, Centre(round->gameObject()).x, 0.01f);
  EXPECT_NEAR(at.y, Centre(round->gameObject()).y, 0.01f);
  Down();
  EXPECT_FALSE(highlight->roundShown()) << "a frame around a wide one";
  EXPECT_EQ(highlight->frame->gameObject().position().xy(), Centre(wide->gameObject()));

  // A tap on the round control moves the focus there and hides the mark.
  Tap(Centre(round->gameObject()));
  EXPECT_EQ(Focused(), "Round");
  EXPECT_FALSE(highlight->shown());
  // A move of the mouse hides it too; a tremble of the hand does not show up as one.
  Down();
  EXPECT_TRUE(highlight->shown());
  EXPECT_EQ(Focused(), "Round") << "the first key after the pointer only shows where the focus is";
  pointer_ = pointer_ + Vec2{UiSystem::kPointerMoveSlack / 2, 0};
  Frame();
  EXPECT_TRUE(highlight->shown());
  pointer_ = pointer_ + Vec2{40, 0};
  Frame();
  EXPECT_FALSE(highlight->shown());
  Down();
  EXPECT_EQ(Focused(), "Round");
  Down();
  EXPECT_EQ(Focused(), "Wide");
  // The wheel is the pointer's too.
  ui_.scene.input().BeginFrame(false, ScreenToOutput(pointer_, kScreen), false, kScreen, {0, 1});
  ui_.scene.RunFrame(kFrame);
  system_.Draw();
  EXPECT_FALSE(highlight->shown());
  // A submit while hidden presses the focused control and shows the mark.
  Submit();
  EXPECT_TRUE(highlight->shown());
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Round", "Wide"}));
  // No screen: no mark.
  menu->SetActive(false);
  Frame();
  EXPECT_FALSE(highlight->shown());
}

TEST_F(MenuFocusTest, AGridsFocusFollowsItsItemAndKeepsItWhollyInView) {
  GameObject* shop = Screen("Shop");
  Button* back = AddButton(shop, "Back", {-400, 800}, {120, 120});
  Button* below = AddButton(shop, "Below", {0, -400}, {400, 150});
  FocusScope* scope = Scope(shop, {back, below});
  Grid* grid = MakeGrid(shop, 12);
  scope->grids.push_back(grid);
  scope->mainItem = [] { return 1; };
  Frame();
  ASSERT_EQ(grid->CellsPerRowInUse(), 3);
  EXPECT_EQ(Focused(), "Item1") << "the opening goes to the grid's main item";

  const std::string path = [] {
    return (std::filesystem::temp_directory_path() / ("focus_" + std::to_string(::getpid()) + ".jsonl")).string();
  }();
  std::string error;
  ASSERT_TRUE(Trace::Instance().Open(path, error)) << error;
  // Down through the rows: each item scrolled wholly into view, focus on the item whichever
  // cell shows it.
  for (int item : {4, 7, 10}) {
    Down();
    EXPECT_EQ(Focused(), "Item" + std::to_string(item));
    EXPECT_TRUE(grid->IsItemFullyVisible(item)) << item;
    EXPECT_EQ(system_.focus().FocusedObject(), grid->HolderForItem(item)->root);
  }
  EXPECT_GT(grid->ScrollPosition(), 0);
  // Leaving the last row goes on spatially to the control below, and back up into the grid at
  // an item wholly in view.
  Down();
  EXPECT_EQ(Focused(), "Below");
  Up();
  EXPECT_EQ(Focused(), "Item10");
  // Scrolled away by the pointer and recycled, the item keeps the focus; the next key shows it
  // and scrolls it back into view, in its (new) cell.
  grid->SetScrollPosition(0);
  pointer_ = pointer_ + Vec2{0, -50};  // the hand on the mouse
  Frame();
  EXPECT_FALSE(grid->IsItemFullyVisible(10));
  EXPECT_EQ(Focused(), "Item10");
  Left();
  EXPECT_EQ(Focused(), "Item10");
  EXPECT_TRUE(grid->IsItemFullyVisible(10));
  Left();
  EXPECT_EQ(Focused(), "Item9");
  Left();
  EXPECT_EQ(Focused(), "Item9") << "the first column's edge, and nothing to its left";
  // Up the rows to the top, then out of the grid to the back control above it.
  for (int i = 0; i < 4; ++i) Up();
  EXPECT_EQ(Focused(), "Back");
  EXPECT_EQ(grid->ScrollPosition(), 0);
  Submit();
  Trace::Instance().Close();

  std::ifstream in(path);
  std::vector<std::string> focus;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"focus\"") == std::string::npos) continue;
    EXPECT_NE(line.find("\"screen\": \"Shop\""), std::string::npos) << line;
    const auto at = line.find("\"control\": \"");
    ASSERT_NE(at, std::string::npos) << line;
    focus.push_back(line.substr(at + 12, line.find('"', at + 12) - at - 12));
  }
  std::filesystem::remove(path);
  EXPECT_EQ(focus, (std::vector<std::string>{"Item4", "Item7", "Item10", "Below", "Item10", "Item9", "Item6",
                                             "Item3", "Item0", "Back"}))
      << "one line for each change, none for a key that moves nothing";
  EXPECT_EQ(clicks_, std::vector<std::string>{"Back"});
}

}  // namespace
}  // namespace glint
