#pragma once
// One live cell of a recycling grid: the cell's root object (a clone of the grid's cell
// template) and the item it shows now. The grid keeps holders for the cells in view and a few
// spare ones, and binds a holder again to another item instead of making a new cell.
namespace glint {

class GameObject;
class RectTransform;

class CellViewsHolder {
 public:
  virtual ~CellViewsHolder() = default;

  /// The cell's root object and its layout.
  GameObject* root = nullptr;
  RectTransform* rootRect = nullptr;
  /// The index of the item the cell is bound to, or -1 while it is spare.
  int ItemIndex = -1;

  /// Finds the parts of the cell the binding writes to (once, when the cell is made). The
  /// base finds the root's layout; derived holders add their own parts after calling it.
  virtual void CollectViews();
};

}  // namespace glint
