#pragma once
// The scene: owner of every object, keeper of the component registry, the clock and the
// routines, and the frame loop that calls the components in a fixed order.
//
// One frame (RunFrame):
//   1. the clock advances (frame time clamped) and pending Start calls run, then the input
//      pass (the UI takes the pointer presses that land on it);
//   2. for each physics step the elapsed time owes (at most GameClock::kMaxStepsPerFrame):
//      every FixedUpdate, the physics pass (trigger contacts reported), then the routines
//      waiting for the next physics step;
//   3. pending Start calls, every Update, the routines waiting for the next frame or for
//      seconds, every LateUpdate;
//   4. the draw pass, then the routines waiting for the end of the frame;
//   5. objects given to Destroy are destroyed.
// Within a pass components run by execution order, then by creation order.
//
// Each pass walks a list of the components that take part in it: started, enabled, on an
// active object, and of a class that overrides that pass's hook. The lists change as
// components come and go, also during a pass: one that leaves is not called later in that
// pass; one that joins ahead of the component being called is called in that pass, one that
// joins behind it waits for the next. A component made or enabled for the first time joins
// once its Start has run, at the next frame's start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LiveList.h"
#include "platform/core/RoutineScheduler.h"

namespace glint {

/// A stage of the frame that the scene does not own (triggers, drawing).
class ScenePass {
 public:
  virtual ~ScenePass() = default;
  virtual void Run() = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- objects ----
  /// A new active object under `parent` (null: the scene root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// A new object kept out of play, to be cloned with Instantiate. Its components are not
  /// woken and never run; clones are.
  GameObject* CreateTemplate(std::string name);
  /// Clones `original` with its whole hierarchy under `parent`, keeping local transform
  /// values; references inside the original are re-pointed to the clone's parts. The clone
  /// is woken (Awake, OnEnable) before this returns when it is active in the hierarchy.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame.
  void Destroy(GameObject* object);
  /// Destroys at once (tests, teardown). Pointers stay valid and read destroyed().
  void DestroyImmediate(GameObject* object);
  /// True when `object` is a template or inside one.
  bool IsTemplate(const GameObject* object) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// Objects made in this scene so far, templates and destroyed ones included: it grows only
  /// when something new is created, so a pooled game holds it still once its pools are warm.
  std::size_t ObjectCount() const { return objects_.size(); }
  /// First object with that name anywhere in play (depth first), or null.
  GameObject* Find(const std::string& name) const;

  // ---- services ----
  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  Input& input() { return input_; }

  void SetPhysicsPass(ScenePass* pass) { physicsPass_ = pass; }
  /// Runs at the start of each frame, before any FixedUpdate or Update (UI pointer dispatch).
  void SetInputPass(ScenePass* pass) { inputPass_ = pass; }
  void SetDrawPass(ScenePass* pass) { drawPass_ = pass; }

  // ---- frame loop ----
  /// Runs one frame that advances the game clock by `deltaSeconds`.
  void RunFrame(double deltaSeconds);
  /// Runs pending Start calls now (also done by RunFrame).
  void FlushStarts();
  /// Tells every active component that the application left or regained the foreground.
  void BroadcastApplicationPause(bool paused);
  /// Tells every active component that the application is about to close.
  void BroadcastApplicationQuit();
  int PhysicsStepsLastFrame() const { return stepsLastFrame_; }

  // ---- used by GameObject and Component ----
  void Register(Component* component);
  /// Live components of one family (renderers, colliders), in creation order.
  const std::vector<Component*>& Family(ComponentFamily family) const {
    return families_[static_cast<int>(family)];
  }
  /// Enabled components of one family on active objects, in creation order: what the
  /// systems that draw and collide have to walk.
  const std::vector<Component*>& ActiveFamily(ComponentFamily family) const {
    return activeFamilies_[static_cast<int>(family)].items();
  }
  /// Puts the component in, or takes it out of, the pass lists and its family's active list
  /// after anything their membership depends on changed.
  void SyncLists(Component& component);
  void QueueStart(Component* component);
  void NoteOrderChanged() { orderDirty_ = true; }
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);

  /// The scene the game is running (set by the first scene made; tests may switch it).
  static Scene* Current() { return current_; }
  static void SetCurrent(Scene* scene) { current_ = scene; }

 private:
  template <class Fn>
  void ForEachRunning(Fn fn);
  template <class Fn>
  void RunPass(LiveList& list, Fn fn);
  void SortIfNeeded();
  void DestroyPending();
  void DestroyTree(GameObject* object);
  GameObject* CloneTree(const GameObject& original, GameObject* parent,
                        std::vector<std::pair<const GameObject*, GameObject*>>& objects,
                        std::vector<std::pair<const Component*, Component*>>& comps);

  static inline Scene* current_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  GameObject* templateRoot_ = nullptr;
  std::vector<Component*> registry_;
  std::vector<Component*> families_[static_cast<int>(ComponentFamily::Count)];
  LiveList updaters_{LiveList::Order::Execution};
  LiveList fixedUpdaters_{LiveList::Order::Execution};
  LiveList lateUpdaters_{LiveList::Order::Execution};
  LiveList activeFamilies_[static_cast<int>(ComponentFamily::Count)] = {
      LiveList(LiveList::Order::Creation), LiveList(LiveList::Order::Creation),
      LiveList(LiveList::Order::Creation), LiveList(LiveList::Order::Creation)};
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> pendingDestroy_;
  unsigned nextCreationIndex_ = 0;
  bool orderDirty_ = false;
  bool registryHoles_ = false;
  int passDepth_ = 0;
  int stepsLastFrame_ = 0;

  GameClock clock_;
  RoutineScheduler routines_;
  Input input_;
  ScenePass* physicsPass_ = nullptr;
  ScenePass* inputPass_ = nullptr;
  ScenePass* drawPass_ = nullptr;
};

}  // namespace glint
