#pragma once
// A screen's declaration for the menu focus: which of its controls the arrows, the D-pad and
// the left stick move between, which of them has the focus when the screen opens, and the
// recycling grids whose items take the focus by their data index (a grid's cells are reused
// for other items as it scrolls, so the focus follows the item, not the cell).
//
// Put it on the screen's own object. The topmost screen that shows, takes the pointer (no
// canvas group above it switched off) and has a control that can take the focus is the one
// the keys act on (see MenuFocus). The focus a screen had is kept while it shows, under
// another screen too, and forgotten when it hides, so each opening starts at its main control.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace glint {

class GridAdapterBase;

/// What a screen's focus stands on: one of its controls, or an item of one of its grids.
struct FocusTarget {
  GameObject* control = nullptr;
  GridAdapterBase* grid = nullptr;
  int item = -1;  ///< the grid's data index

  bool empty() const { return !control && !grid; }
  bool operator==(const FocusTarget&) const = default;
};

class FocusScope : public ComponentT<FocusScope> {
 public:
  // ---- scene-configured ----
  /// The controls, each an object with a RectTransform and the pointer handlers a tap would
  /// reach (a Button and its click sound, a star's listener). Inactive ones and buttons that
  /// do not take the pointer now are passed over.
  std::vector<GameObject*> controls;
  /// Grids whose items take the focus too.
  std::vector<GridAdapterBase*> grids;
  /// Focused when the screen opens.
  GameObject* mainControl = nullptr;
  /// When set, the opening focus goes to this item of the first grid instead (the shop: the
  /// theme worn now), when the grid has it.
  std::function<int()> mainItem;

  // ---- kept by the menu focus ----
  /// Whether the screen has been given its opening focus since it last showed.
  bool open = false;
  FocusTarget focused;

  /// Hiding the screen forgets its focus.
  void OnDisable() override {
    open = false;
    focused = {};
  }
  void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace glint
