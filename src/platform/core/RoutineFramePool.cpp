#include "platform/core/RoutineFramePool.h"

#include <array>
#include <new>

#include "platform/core/Routine.h"

namespace glint {

namespace {

struct FreeFrame {
  FreeFrame* next;
};

constexpr std::size_t kClasses = RoutineFramePool::kLargest / RoutineFramePool::kGranule;

// Free lists per size class; frames are never given back to the heap, their number is the
// most routines of that size that ever ran at once.
std::array<FreeFrame*, kClasses + 1>& Lists() {
  static std::array<FreeFrame*, kClasses + 1> lists{};
  return lists;
}

std::size_t ClassOf(std::size_t size) {
  return (size + RoutineFramePool::kGranule - 1) / RoutineFramePool::kGranule;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c > kClasses) return ::operator new(size);
  FreeFrame*& head = Lists()[c];
  if (head) {
    FreeFrame* f = head;
    head = f->next;
    return f;
  }
  return ::operator new(c * kGranule);
}

void RoutineFramePool::Release(void* frame, std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c > kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = Lists()[c];
  Lists()[c] = f;
}

std::size_t RoutineFramePool::FreeFrames() {
  std::size_t n = 0;
  for (FreeFrame* head : Lists()) {
    for (FreeFrame* f = head; f; f = f->next) ++n;
  }
  return n;
}

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
  RoutineFramePool::Release(frame, size);
}

}  // namespace glint
