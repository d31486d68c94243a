#pragma once
// Runs the timed routines of one scene: starts them, resumes them at the phase of the frame
// their wait names, and stops them by handle, by name or by owner.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace glint {

class Component;
class RoutineScheduler;

struct RoutineRecord {
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  std::string name;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<> leaf;  // innermost suspended coroutine (a nested routine or the root)
  WaitKind kind = WaitKind::None;
  double wakeTime = 0;           // Seconds: game time at which it may resume
  std::uint64_t waitTick = 0;    // the frame, step or end-of-frame tick the wait began in
  std::uint32_t generation = 0;  // 0 while the slot is free
  std::uint32_t slot = 0;
  bool running = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` at once up to its first wait. Returns a default handle when it finished
  /// without waiting or was not valid.
  RoutineHandle Start(Component* owner, Routine routine, std::string_view name);
  void Stop(RoutineHandle handle);
  /// Stops every routine of `owner` started under `name`.
  void Stop(Component* owner, std::string_view name);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int CountRunning(const Component* owner) const;

  // The frame loop's phases.
  void BeginFrame() { ++frameTick_; }
  void BeginPhysicsStep() { ++stepTick_; }
  void ResumePhysicsStep();
  void ResumeFrame(double now);
  void ResumeEndOfFrame();

  /// Game time as the scene's clock reads it now (step time inside a physics step).
  double Now() const;
  void SetClock(const class GameClock* clock) { clock_ = clock; }

  // Used by the awaiters.
  void NoteWait(RoutineRecord& record, WaitKind kind, float seconds);

 private:
  void Resume(RoutineRecord& record);
  void Finish(RoutineRecord& record);
  template <class Pred>
  void ResumeWhere(Pred pred);
  void Compact();

  const class GameClock* clock_ = nullptr;
  std::vector<std::unique_ptr<RoutineRecord>> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<RoutineRecord*> active_;  // in start order; null where one ended
  std::uint32_t nextGeneration_ = 1;
  std::uint64_t frameTick_ = 0;
  std::uint64_t stepTick_ = 0;
  std::uint64_t endOfFrameTick_ = 0;
  bool inEndOfFrame_ = false;
  int resumeDepth_ = 0;
};

}  // namespace glint
