#include "platform/ui/GridAdapter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace glint {

namespace {
// Room for the cells of a tall tablet page without growing the lists in play.
constexpr std::size_t kReservedCells = 64;
// A viewport size change smaller than this (units) is no change.
constexpr float kLayoutTolerance = 0.01f;
}  // namespace

void CellViewsHolder::CollectViews() { rootRect = root ? root->GetComponent<RectTransform>() : nullptr; }

// ---- reading ----

Rect GridAdapterBase::ViewportRect() const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->rect() : Rect{};
}

int GridAdapterBase::RowCount() const { return (itemsCount_ + cellsPerRow_ - 1) / cellsPerRow_; }

int GridAdapterBase::CellGroupsCount() const {
  if (live_.empty()) return 0;
  return live_.back()->ItemIndex / cellsPerRow_ - live_.front()->ItemIndex / cellsPerRow_ + 1;
}

CellViewsHolder* GridAdapterBase::HolderForItem(int itemIndex) const {
  for (const auto& h : live_)
    if (h->ItemIndex == itemIndex) return h.get();
  return nullptr;
}

float GridAdapterBase::PixelsToUnits(float pixels) const {
  const Canvas* canvas = Canvas::Of(gameObject());
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  return pixels / scale;
}

bool GridAdapterBase::IsItemFullyVisible(int itemIndex) const {
  if (!HolderForItem(itemIndex)) return false;
  const float rowHeight = cellSize_.y + Parameters.spacing;
  const float top = Parameters.padding + static_cast<float>(itemIndex / cellsPerRow_) * rowHeight;
  const float view = ViewportRect().height;
  const float at = motion.position();
  return top >= at - kLayoutTolerance && top + cellSize_.y <= at + view + kLayoutTolerance;
}

std::string GridAdapterBase::ItemName(int itemIndex) const {
  const CellViewsHolder* holder = HolderForItem(itemIndex);
  return holder && holder->root ? holder->root->name() : std::string();
}

// ---- layout ----

bool GridAdapterBase::RefreshLayout() {
  const Rect view = ViewportRect();
  const Vec2 size{view.width, view.height};
  const bool same = std::abs(size.x - laidOutFor_.x) < kLayoutTolerance &&
                    std::abs(size.y - laidOutFor_.y) < kLayoutTolerance;
  if (!same) {
    laidOutFor_ = size;
    const GridParams& p = Parameters;
    const float inner = std::max(1.0f, size.x - 2 * p.padding);
    const int fit = static_cast<int>(std::floor((inner + p.spacing) / (std::max(1.0f, p.preferredCellWidth) + p.spacing)));
    cellsPerRow_ = std::clamp(fit, std::max(1, p.minCellsPerRow), std::max(1, std::max(p.minCellsPerRow, p.maxCellsPerRow)));
    const float width = std::max(1.0f, (inner - static_cast<float>(cellsPerRow_ - 1) * p.spacing) / static_cast<float>(cellsPerRow_));
    cellSize_ = {width, width * p.cellAspect};
  }
  // The content spans every row; the motion's range is what does not fit in the view.
  const int rows = RowCount();
  const float contentHeight =
      rows > 0 ? 2 * Parameters.padding + static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * Parameters.spacing
               : 0;
  if (content) content->SetSizeDelta({0, contentHeight});
  motion.SetRange(contentHeight - size.y, size.y);
  if (!same && motion.position() > motion.max()) motion.JumpTo(motion.max());
  return !same;
}

void GridAdapterBase::Place(CellViewsHolder& holder) const {
  if (!holder.rootRect) return;
  const int row = holder.ItemIndex / cellsPerRow_;
  const int column = holder.ItemIndex % cellsPerRow_;
  const float s = Parameters.spacing;
  holder.rootRect->SetSizeDelta(cellSize_);
  holder.rootRect->SetAnchoredPosition({Parameters.padding + static_cast<float>(column) * (cellSize_.x + s) + cellSize_.x / 2,
                                        -(Parameters.padding + static_cast<float>(row) * (cellSize_.y + s) + cellSize_.y / 2)});
}

void GridAdapterBase::ApplyScroll() {
  if (content) content->SetAnchoredPosition({0, motion.position()});
}

// ---- cells ----

std::unique_ptr<CellViewsHolder> GridAdapterBase::Acquire() {
  if (!spare_.empty()) {
    std::unique_ptr<CellViewsHolder> h = std::move(spare_.back());
    spare_.pop_back();
    return h;
  }
  std::unique_ptr<CellViewsHolder> h = CreateViewsHolder();
  GameObject* parent = content ? &content->gameObject() : &gameObject();
  h->root = Parameters.cellPrefab ? scene().Instantiate(*Parameters.cellPrefab, parent) : scene().CreateObject("Cell", parent);
  if (!h->root->GetComponent<RectTransform>()) h->root->AddComponent<RectTransform>();
  h->root->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  h->CollectViews();
  ++created_;
  return h;
}

void GridAdapterBase::RefreshVisible(bool rebindAll) {
  const float view = ViewportRect().height;
  const float rowHeight = cellSize_.y + Parameters.spacing;
  const float margin = Parameters.marginRows * rowHeight;
  const float at = motion.position();
  const int rows = RowCount();
  int first = 0, last = -1;  // item indices in view, inclusive
  if (rows > 0 && rowHeight > 0) {
    const int firstRow = std::max(0, static_cast<int>(std::floor((at - margin - Parameters.padding + Parameters.spacing) / rowHeight)));
    const int lastRow = std::min(rows - 1, static_cast<int>(std::floor((at + view + margin - Parameters.padding) / rowHeight)));
    if (lastRow >= firstRow) {
      first = firstRow * cellsPerRow_;
      last = std::min(itemsCount_ - 1, (lastRow + 1) * cellsPerRow_ - 1);
    }
  }
  visibleCount_ = last - first + 1;
  // Cells that left the view are switched off and kept for the rows coming in.
  for (auto& h : live_) {
    if (h->ItemIndex < first || h->ItemIndex > last) {
      h->root->SetActive(false);
      h->ItemIndex = -1;
      spare_.push_back(std::move(h));
    }
  }
  scratch_.clear();
  std::size_t j = 0;
  for (int index = first; index <= last; ++index) {
    while (j < live_.size() && !live_[j]) ++j;
    std::unique_ptr<CellViewsHolder> h;
    bool bind = rebindAll;
    if (j < live_.size() && live_[j]->ItemIndex == index) {
      h = std::move(live_[j++]);
    } else {
      h = Acquire();
      h->ItemIndex = index;
      Place(*h);
      h->root->SetActive(true);  // before the binding, which may start the cell's routines
      bind = true;
    }
    CellViewsHolder& bound = *h;
    scratch_.push_back(std::move(h));
    if (bind) BindCell(bound);
  }
  live_.swap(scratch_);
  scratch_.clear();
}

void GridAdapterBase::ResetItems(int count) {
  itemsCount_ = std::max(0, count);
  if (!started_) return;  // the first frame lays out and binds
  RefreshLayout();
  if (motion.position() > motion.max()) motion.JumpTo(motion.max());
  ApplyScroll();
  // Cells keep their places (an index always sits in the same place for one layout); those
  // past the new end go spare, and every one in view is bound again.
  RefreshVisible(true);
}

void GridAdapterBase::Refresh() {
  if (!started_) return;
  RefreshVisible(true);
}

// ---- scrolling ----

void GridAdapterBase::SetScrollPosition(float position) {
  motion.JumpTo(position);
  ApplyScroll();
  if (started_) RefreshVisible(false);
}

void GridAdapterBase::ScrollItemIntoView(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= itemsCount_) return;
  if (started_) RefreshLayout();
  const float rowHeight = cellSize_.y + Parameters.spacing;
  const float top = static_cast<float>(itemIndex / cellsPerRow_) * rowHeight;  // padding included below
  const float view = ViewportRect().height;
  float at = motion.position();
  if (top < at) at = top;
  if (top + cellSize_.y + 2 * Parameters.padding > at + view) at = top + cellSize_.y + 2 * Parameters.padding - view;
  SetScrollPosition(at);
}

void GridAdapterBase::OnScroll(Vec2 delta) {
  if (motion.dragging()) return;
  // The wheel turned away from the user shows what is above.
  motion.Scroll(-PixelsToUnits(delta.y));
  ApplyScroll();
}

void GridAdapterBase::OnBeginDrag(const PointerEvent&) { motion.BeginDrag(); }

void GridAdapterBase::OnDrag(const PointerEvent&, Vec2 delta) {
  // Screen y grows upward, and so does the scroll position as the content is pushed up.
  motion.Drag(PixelsToUnits(delta.y));
  ApplyScroll();
}

void GridAdapterBase::OnEndDrag(const PointerEvent&) { motion.EndDrag(); }

// ---- frame ----

void GridAdapterBase::Start() {
  if (!content) {
    GameObject* o = scene().CreateObject("Content", &gameObject());
    content = o->AddComponent<RectTransform>();
  }
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  live_.reserve(kReservedCells);
  spare_.reserve(kReservedCells);
  scratch_.reserve(kReservedCells);
  started_ = true;
  RefreshLayout();
  ApplyScroll();
  RefreshVisible(true);
}

void GridAdapterBase::Update() {
  if (RefreshLayout()) {
    // A new screen shape: every cell is placed again for the new columns and size, and bound
    // again (what it draws is sized to the cell).
    for (auto& h : live_) Place(*h);
    OnLayoutChanged();
    ApplyScroll();
    RefreshVisible(true);
    return;
  }
  if (motion.dragging() || motion.moving()) {
    motion.Step(static_cast<float>(scene().clock().DeltaTime()));
    ApplyScroll();
  }
  RefreshVisible(false);
}

void GridAdapterBase::VisitReferences(ReferenceVisitor& visit) {
  visit(Parameters.cellPrefab);
  visit(content);
}

}  // namespace glint
