#pragma once
// Lists of row records that keep their storage from one use of a pooled obstacle group to
// the next: emptying a list keeps its records (and the lists inside them), and adding one
// recycles an old record instead of making a new one. Setting up a reused group therefore
// allocates nothing once it has been as large before.
//
// A record type provides Recycle(), which returns it to its initial values while keeping its
// storage; a list of plain lists needs nothing (an inner list is just emptied).
#include <cstddef>
#include <vector>

namespace glint {

template <class T>
void RecycleRecord(T& record) {
  record.Recycle();
}
template <class U>
void RecycleRecord(std::vector<U>& list) {
  list.clear();
}

template <class T>
class RecycledList {
 public:
  /// Empties the list; the records stay for reuse.
  void clear() { count_ = 0; }
  /// Appends a record in its initial state (a recycled one where there is one).
  T& add() {
    if (count_ == items_.size()) {
      items_.emplace_back();
    } else {
      RecycleRecord(items_[count_]);
    }
    return items_[count_++];
  }
  void reserve(std::size_t n) { items_.reserve(n); }
  /// Makes records until there are `count` (the list stays as it is) and lets `prepare` give
  /// each new one its storage: a group does this once when it is made, so that its first
  /// set-ups in play find everything in place.
  template <class Prepare>
  void Prewarm(std::size_t count, Prepare prepare) {
    items_.reserve(count);
    while (items_.size() < count) {
      items_.emplace_back();
      prepare(items_.back());
    }
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T& front() { return items_[0]; }
  const T& front() const { return items_[0]; }
  T& back() { return items_[count_ - 1]; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + count_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }

 private:
  std::vector<T> items_;
  std::size_t count_ = 0;
};

/// A group's rows: absent before the group is set up and after it is cleaned, otherwise a
/// recycled list. Reads like an optional list (`if (rows)`, `(*rows)[i]`, `rows->size()`).
template <class T>
class RowRecords : public RecycledList<T> {
 public:
  explicit operator bool() const { return present_; }
  bool has_value() const { return present_; }
  RowRecords& operator*() { return *this; }
  const RowRecords& operator*() const { return *this; }
  RowRecords* operator->() { return this; }
  const RowRecords* operator->() const { return this; }

  /// Present with `count` records in their initial state.
  void emplace(std::size_t count = 0) {
    present_ = true;
    this->clear();
    for (std::size_t i = 0; i < count; ++i) this->add();
  }
  /// Absent; the storage stays for the next use.
  void reset() {
    present_ = false;
    this->clear();
  }

 private:
  bool present_ = false;
};

}  // namespace glint
