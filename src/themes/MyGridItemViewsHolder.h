#pragma once
// The holder of one themes-grid cell: the cell's ListThemeItem, and the adapter its tap goes to.
#include "platform/ui/CellViewsHolder.h"

namespace glint {

class ListThemeItem;

namespace Vostra {

class ThemesListAdapter;

class MyGridItemViewsHolder : public CellViewsHolder {
 public:
  ListThemeItem* listThemeItem = nullptr;
  ThemesListAdapter* adapter = nullptr;

  /// The grid's own collection, then the ListThemeItem on the root.
  void CollectViews() override;
};

}  // namespace Vostra
}  // namespace glint
