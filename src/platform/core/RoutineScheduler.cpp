#include "platform/core/RoutineScheduler.h"

#include "platform/core/GameClock.h"

namespace glint {

// ---- coroutine plumbing -------------------------------------------------------------------

RoutineRecord* Routine::promise_type::Root() {
  promise_type* p = this;
  while (p->parent) p = p->parent;
  return p->record;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A nested routine hands control back to the one that awaited it; the outermost one just
  // stops, and the scheduler notices it is done.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> awaiting) noexcept {
  handle_.promise().parent = &awaiting.promise();
  handle_.promise().continuation = awaiting;
  return handle_;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  RoutineRecord* record = h.promise().Root();
  record->leaf = h;
  record->scheduler->NoteWait(*record, kind, seconds);
}

// ---- scheduler ----------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() {
  active_.reserve(64);
  slots_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : slots_) {
    if (slot->generation != 0 && slot->root) slot->root.destroy();
  }
}

double RoutineScheduler::Now() const { return clock_ ? clock_->Time() : 0.0; }

void RoutineScheduler::NoteWait(RoutineRecord& record, WaitKind kind, float seconds) {
  record.kind = kind;
  switch (kind) {
    case WaitKind::NextPhysicsStep:
      record.waitTick = stepTick_;
      break;
    case WaitKind::EndOfFrame:
      // A wait begun during the end-of-frame pass belongs to the next frame's pass.
      record.waitTick = endOfFrameTick_ + (inEndOfFrame_ ? 1 : 0);
      break;
    default:
      record.waitTick = frameTick_;
      break;
  }
  record.wakeTime = Now() + seconds;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string_view name) {
  if (!routine.Valid()) return {};
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<RoutineRecord>());
    // Room for every slot to be free or running at once: ending and starting routines
    // later never grows these lists.
    freeSlots_.reserve(slots_.size());
    active_.reserve(slots_.size());
  }
  RoutineRecord& r = *slots_[slot];
  r.scheduler = this;
  r.slot = slot;
  r.owner = owner;
  r.name.assign(name);
  r.root = routine.Release();
  r.root.promise().record = &r;
  r.leaf = r.root;
  r.kind = WaitKind::None;
  r.generation = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  r.stopRequested = false;
  active_.push_back(&r);
  const RoutineHandle handle{slot, r.generation};
  Resume(r);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineRecord& r) {
  r.kind = WaitKind::None;
  r.running = true;
  ++resumeDepth_;
  r.leaf.resume();
  --resumeDepth_;
  r.running = false;
  if (r.root.done() || r.stopRequested) Finish(r);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
  if (r.running) {  // stopped from inside itself: end it at its next wait
    r.stopRequested = true;
    return;
  }
  auto root = r.root;
  r.root = {};
  r.leaf = {};
  r.owner = nullptr;
  r.kind = WaitKind::None;
  r.generation = 0;
  for (auto& a : active_) {
    if (a == &r) a = nullptr;
  }
  freeSlots_.push_back(r.slot);
  if (root) root.destroy();
  if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  std::erase(active_, nullptr);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle || handle.slot >= slots_.size()) return;
  RoutineRecord& r = *slots_[handle.slot];
  if (r.generation != handle.generation) return;
  Finish(r);
}

void RoutineScheduler::Stop(Component* owner, std::string_view name) {
  // Hold compaction off so the walk does not skip entries.
  ++resumeDepth_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineRecord* r = active_[i];
    if (r && r->owner == owner && r->name == name) Finish(*r);
  }
  if (--resumeDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
  ++resumeDepth_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineRecord* r = active_[i];
    if (r && r->owner == owner) Finish(*r);
  }
  if (--resumeDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.slot >= slots_.size()) return false;
  const RoutineRecord& r = *slots_[handle.slot];
  return r.generation == handle.generation && !r.stopRequested;
}

int RoutineScheduler::CountRunning(const Component* owner) const {
  int n = 0;
  for (const RoutineRecord* r : active_) {
    if (r && r->owner == owner && !r->stopRequested) ++n;
  }
  return n;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
  ++resumeDepth_;
  // Routines started during this pass are appended and have not yet waited a full tick,
  // so the predicate skips them; the size is read each time because starts may grow it.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineRecord* r = active_[i];
    if (r && !r->running && !r->stopRequested && pred(*r)) Resume(*r);
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::ResumePhysicsStep() {
  const auto tick = stepTick_;
  ResumeWhere([tick](const RoutineRecord& r) {
    return r.kind == WaitKind::NextPhysicsStep && r.waitTick < tick;
  });
}

void RoutineScheduler::ResumeFrame(double now) {
  const auto tick = frameTick_;
  ResumeWhere([tick, now](const RoutineRecord& r) {
    if (r.waitTick >= tick) return false;
    if (r.kind == WaitKind::NextFrame) return true;
    // Waits are given in float seconds; allow for their rounding.
    return r.kind == WaitKind::Seconds && now + 1e-5 >= r.wakeTime;
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  inEndOfFrame_ = true;
  const auto tick = endOfFrameTick_;
  ResumeWhere([tick](const RoutineRecord& r) {
    return r.kind == WaitKind::EndOfFrame && r.waitTick <= tick;
  });
  inEndOfFrame_ = false;
  ++endOfFrameTick_;
}

}  // namespace glint
