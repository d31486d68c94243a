#pragma once
// The themes grid: every catalogue theme as a cell of the recycling grid, with its creature,
// price, lock and the selected border. Tapping a cell buys the theme (when the credits reach
// its price) or selects it (when owned); listeners hear of the change (true: just bought).
// Bound cells play an entry animation after ResetAnimation (up to a page of them, until the
// player scrolls) or, once ExitAnim is set, the exit animation.
//
// For scripts each cell's object is named "ThemeCell" and its catalogue index, renamed on every
// binding, so "ThemeCell7" names the cell showing theme 7 now; a name of a theme scrolled away
// scrolls it into view first.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/MulticastAction.h"
#include "platform/ui/GridAdapter.h"
#include "platform/ui/GridDataHelper.h"
#include "themes/MyGridItemViewsHolder.h"
#include "themes/ThemeData.h"

namespace glint {

class AnimationCurve;
class GUIAnimUtils;
struct Sprite;

namespace Vostra {

class ThemesListAdapter : public ComponentT<ThemesListAdapter, GridAdapter<MyGridItemViewsHolder>> {
 public:
  /// Each further cell of a page starts its animation this much later, shared by a row.
  static constexpr float kCellAnimStep = 0.12f;
  static constexpr const char* kCellNamePrefix = "ThemeCell";
  /// The theme's name in the spend event: this and the catalogue index.
  static constexpr const char* kThemeNamePrefix = "theme_";

  ThemesListAdapter() = default;
  /// A copy takes the configured values; its list and listeners are its own.
  ThemesListAdapter(const ThemesListAdapter& other);

  /// The catalogue shown (null until the themes menu sets it).
  const std::vector<ThemeData>* ThemesData() const { return themesData_; }
  /// Loads the items the first time a catalogue is set once the list exists; stores it.
  void SetThemesData(const std::vector<ThemeData>* data);

  /// The list the grid shows; made at the grid's first frame.
  std::unique_ptr<GridDataHelper<ThemeData>> Data;
  /// From Setup: [0] entry, [1] exit. Owned by the themes menu.
  const AnimationCurve* animCurves = nullptr;
  GUIAnimUtils* UIAnimUtils = nullptr;
  float animDelay = 0;
  /// Cells that fit in the viewport (rows that fit, times cells per row).
  int noVisisbleItems = 0;
  /// Cells that played the entry animation since the last ResetAnimation.
  int noAnimatedItems = 0;
  bool hasScrolled = false;
  /// Raised after a select (false) or a purchase (true).
  MulticastAction<bool> themeChangeEvent;

  bool EnterAnim() const { return enterAnim_; }
  void SetEnterAnim(bool on) { enterAnim_ = on; }
  bool ExitAnim() const { return exitAnim_; }
  void SetExitAnim(bool on) { exitAnim_ = on; }

  void SetItems(const std::vector<ThemeData>& items);
  void Setup(GUIAnimUtils* animUtils, const AnimationCurve* curves, float delay);
  void ResetAnimation();
  /// Every visible cell is bound again (nothing before the list exists).
  void NotifyDataSetChange();
  void AddItemsAt(int index, const std::vector<ThemeData>& items);
  void RemoveItemsFrom(int index, int count);

  /// The tap on a cell: buy, select, or nothing for the selected theme.
  void OnCellTapped(MyGridItemViewsHolder& viewsHolder);
  /// How long the animation of the cell of `itemIndex` lasts, seconds.
  float CellAnimTime(int itemIndex) const;

  void Start() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnScroll(Vec2 delta) override;
  bool RevealNamed(std::string_view name) override;
  /// "ThemeCell" and the catalogue index, bound or not.
  std::string ItemName(int itemIndex) const override;

 protected:
  void UpdateCellViewsHolder(MyGridItemViewsHolder& viewsHolder) override;
  std::unique_ptr<CellViewsHolder> CreateViewsHolder() override;
  void OnLayoutChanged() override { CountVisibleItems(); }

 private:
  /// A theme's sprites, loaded the first time a cell shows it (binding in play loads nothing).
  struct ThemeSprites {
    bool loaded = false;
    Sprite* head = nullptr;
    Sprite* body = nullptr;
    Sprite* tail = nullptr;
    std::vector<Sprite*> extras;
  };
  const ThemeSprites& SpritesFor(int index);
  void CountVisibleItems();

  const std::vector<ThemeData>* themesData_ = nullptr;
  bool enterAnim_ = true;
  bool exitAnim_ = false;
  std::vector<ThemeSprites> sprites_;
};

}  // namespace Vostra
}  // namespace glint
