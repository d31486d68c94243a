/*
 * Builds, clones and destroys game objects and drives their components through one frame. Creation
 * and cloning put each object in objects_, which owns its memory, and link it into the hierarchy
 * by raw pointers; Register then numbers a component and SyncLists files it into the lists its
 * state calls for. RunFrame flushes queued starts before it walks those lists, and leaves Destroy
 * requests to the end of the frame. Callbacks may create or destroy things mid-walk, so registry
 * entries are nulled, and compacting and sorting wait until passDepth_ is back at zero.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace glint {

namespace {

// Redirects references that pointed into the original hierarchy to the clone's parts;
// references to anything outside stay as they are.
class CloneRemapper final : public ReferenceVisitor {
 public:
  // Keeps references to both tables, so the remapper must not outlive the Instantiate call that
  // holds them.
  CloneRemapper(const std::vector<std::pair<const GameObject*, GameObject*>>& objects,
                const std::vector<std::pair<const Component*, Component*>>& comps)
      : objects_(objects), comps_(comps) {}
  GameObject* MapObject(GameObject* original) override {
    for (auto& [from, to] : objects_) {
      if (from == original) return to;
    }
    // A null reference also ends up here, as the tables hold no null originals, and stays null.
    return original;
  }
  Component* MapComponent(Component* original) override {
    for (auto& [from, to] : comps_) {
      if (from == original) return to;
    }
    return original;
  }

 private:
  const std::vector<std::pair<const GameObject*, GameObject*>>& objects_;
  const std::vector<std::pair<const Component*, Component*>>& comps_;
};

}  // namespace

Scene::Scene() {
  registry_.reserve(1024);
  pendingStarts_.reserve(256);
  pendingDestroy_.reserve(64);
  routines_.SetClock(&clock_);
  // The template root is owned like other objects but never added to roots_, so Find does not
  // reach templates and the destructor's loop over the roots passes them by.
  objects_.push_back(std::make_unique<GameObject>(*this, "<templates>"));
  templateRoot_ = objects_.back().get();
  templateRoot_->isTemplateRoot_ = true;
  templateRoot_->activeSelf_ = false;
  if (!current_) current_ = this;
}

Scene::~Scene() {
  // Unload like a destroy of everything, so components let go of what they registered
  // (the main camera, event listeners) before their memory goes.
  Scene* previous = current_;
  // Components may ask for Scene::Current() while they are torn down, so it has to name this scene
  // until the last root is gone.
  current_ = this;
  while (!roots_.empty()) DestroyImmediate(roots_.back());
  current_ = previous == this ? nullptr : previous;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  // Nothing here takes entries out of objects_, so a raw pointer to a destroyed object can still
  // be read while the scene lives.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // Activity is inherited, which is how an object made under the inactive template root stays
    // out of play.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
    o->activeInHierarchy_ = true;
  }
  return o;
}

GameObject* Scene::CreateTemplate(std::string name) {
  return CreateObject(std::move(name), templateRoot_);
}

bool Scene::IsTemplate(const GameObject* object) const {
  for (const GameObject* p = object; p; p = p->parent_) {
    if (p == templateRoot_) return true;
  }
  return false;
}

// Copies one object, then recurses into its children, adding an original-to-clone pair for each
// object and component. It leaves activity and references alone; Instantiate settles both once the
// tree is complete.
GameObject* Scene::CloneTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<const GameObject*, GameObject*>>& objects,
                             std::vector<std::pair<const Component*, Component*>>& comps) {
  objects_.push_back(std::make_unique<GameObject>(*this, original.name_));
  GameObject* clone = objects_.back().get();
  clone->layer_ = original.layer_;
  clone->activeSelf_ = original.activeSelf_;
  clone->localPosition_ = original.localPosition_;
  clone->localRotation_ = original.localRotation_;
  clone->localScale_ = original.localScale_;
  clone->parent_ = parent;
  if (parent) parent->children_.push_back(clone);
  clone->children_.reserve(original.children_.capacity());
  objects.emplace_back(&original, clone);
  for (auto& c : original.components_) {
    // A destroyed component gets no pair, so a reference to it is not re-pointed.
    if (c->destroyed_) continue;
    auto copy = c->CloneComponent();
    // Must be set before Register, whose SyncLists call reads the owning object to decide list
    // membership.
    copy->gameObject_ = clone;
    comps.emplace_back(c.get(), copy.get());
    Register(copy.get());
    clone->components_.push_back(std::move(copy));
  }
  for (auto* child : original.children_) {
    if (!child->destroyed_) CloneTree(*child, clone, objects, comps);
  }
  return clone;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  std::vector<std::pair<const GameObject*, GameObject*>> objects;
  std::vector<std::pair<const Component*, Component*>> comps;
  GameObject* clone = CloneTree(original, nullptr, objects, comps);
  CloneRemapper remap(objects, comps);
  // Runs after the whole tree is cloned, because a component may refer to a part that is copied
  // later than itself.
  for (auto& [from, to] : comps) to->VisitReferences(remap);
  // Attach last, so the clone wakes only once it is whole and re-pointed.
  clone->parent_ = parent;
  clone->MarkWorldDirty();
  if (parent) {
    parent->children_.push_back(clone);
  } else {
    roots_.push_back(clone);
  }
  clone->RefreshActivity(parent ? parent->activeInHierarchy_ : true);
  return clone;
}

void Scene::Destroy(GameObject* object) {
  // Null, an already destroyed object and the template root are ignored; the search below keeps a
  // second request for the same object out of the queue.
  if (!object || object->destroyed_ || object == templateRoot_) return;
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) == pendingDestroy_.end())
    pendingDestroy_.push_back(object);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_ || object == templateRoot_) return;
  // Leave the hierarchy first so every component sees OnDisable while its object is whole.
  if (object->activeInHierarchy_) {
    const bool self = object->activeSelf_;
    object->SetActive(false);
    // Deactivating was just a means to send OnDisable, so the object's own flag gets its earlier
    // value back.
    object->activeSelf_ = self;
  }
  DestroyTree(object);
  if (object->parent_) {
    std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
    object->MarkWorldDirty();
  } else {
    RemoveRoot(object);
  }
}

// Works from the leaves up: children go before their parent's components. Only the top object is
// unlinked, by DestroyImmediate; descendants keep their parent pointers.
void Scene::DestroyTree(GameObject* object) {
  for (auto* child : object->children_) DestroyTree(child);
  for (auto& c : object->components_) {
    // Suspended routines end before OnDestroy runs. One that is executing right now, such as the
    // caller of this destroy, is merely marked and ends at its next wait.
    routines_.StopAll(c.get());
    if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    // Has to precede SyncLists, which then sees the component as not alive and removes it from its
    // lists.
    c->destroyed_ = true;
    SyncLists(*c);
  }
  object->destroyed_ = true;
  object->activeInHierarchy_ = false;
  for (auto& c : registry_) {
    if (c && c->gameObject_ == object) {
      // Nulled rather than erased, so the indices of a ForEachRunning walk in progress stay right;
      // SortIfNeeded closes the holes later.
      c = nullptr;
      registryHoles_ = true;
    }
  }
  std::erase_if(pendingStarts_, [object](Component* c) { return c->gameObject_ == object; });
  for (auto& list : families_)
    std::erase_if(list, [object](Component* c) { return c->gameObject_ == object; });
}

void Scene::DestroyPending() {
  // Destroying may queue more (an OnDestroy that destroys); take them in rounds.
  while (!pendingDestroy_.empty()) {
    GameObject* o = pendingDestroy_.front();
    // Dequeued before it is destroyed, since OnDestroy may append to this vector. If a parent and
    // its child were both queued, parent first, the child is already destroyed on its turn and is
    // skipped.
    pendingDestroy_.erase(pendingDestroy_.begin());
    DestroyImmediate(o);
  }
}

GameObject* Scene::Find(const std::string& name) const {
  // Pushed in reverse so the first root is popped first. With roots A and B and a child C under A,
  // the visiting order is A, C, B. An inactive object hides its whole subtree.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) continue;
    if (o->name_ == name) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Scene::Register(Component* component) {
  component->creationIndex_ = nextCreationIndex_++;
  // Cached here so that SyncLists can test hook bits without a virtual call.
  component->hooks_ = component->FrameHooks();
  registry_.push_back(component);
  if (component->family() != ComponentFamily::Plain)
    families_[static_cast<int>(component->family())].push_back(component);
  if (component->executionOrder_ != 0) orderDirty_ = true;
  SyncLists(*component);
}

namespace {
// Which lists a component is in (Component::listed_).
enum Listed : unsigned char {
  kListedUpdate = kHookUpdate,
  kListedFixedUpdate = kHookFixedUpdate,
  kListedLateUpdate = kHookLateUpdate,
  // Shares one byte with the hook bits above, so it must not overlap them.
  kListedInFamily = 8,
};
}  // namespace

// Compares the lists the component belongs in with those it is in, and touches just the
// differences, so repeated calls are harmless. For example, an enabled renderer-like component
// with an Update hook is in its family's list before Start; once started_ is set it joins
// updaters_ too; disabling it removes it from both.
void Scene::SyncLists(Component& c) {
  const bool alive =
      c.enabled_ && !c.destroyed_ && c.gameObject_ && c.gameObject_->activeInHierarchy_;
  const unsigned char passes = alive && c.started_ ? c.hooks_ : 0;
  const unsigned char want = static_cast<unsigned char>(
      passes | (alive && c.family_ != ComponentFamily::Plain ? kListedInFamily : 0));
  if (want == c.listed_) return;
  const unsigned char had = c.listed_;
  // A component joins the passes with the execution order it has now; later changes take
  // effect when the lists are next sorted, as they do for the whole registry.
  if ((had & kAllFrameHooks) == 0 && (want & kAllFrameHooks) != 0)
    c.listedOrder_ = c.executionOrder_;
  auto sync = [&](LiveList& list, unsigned char bit) {
    if ((want & bit) && !(had & bit)) list.Insert(&c);
    if (!(want & bit) && (had & bit)) list.Remove(&c);
  };
  sync(updaters_, kListedUpdate);
  sync(fixedUpdaters_, kListedFixedUpdate);
  sync(lateUpdaters_, kListedLateUpdate);
  if (c.family_ != ComponentFamily::Plain)
    sync(activeFamilies_[static_cast<int>(c.family_)], kListedInFamily);
  c.listed_ = want;
}

void Scene::QueueStart(Component* component) {
  // The flag keeps a component from being queued twice, and started_ limits Start to one call in
  // its life.
  if (component->startQueued_ || component->started_) return;
  component->startQueued_ = true;
  pendingStarts_.push_back(component);
}

void Scene::AddRoot(GameObject* object) { roots_.push_back(object); }
void Scene::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

void Scene::SortIfNeeded() {
  // Moving entries during a walk could skip or repeat components, so the work is left to a later
  // call outside any pass.
  if (passDepth_ > 0) return;
  if (registryHoles_) {
    // Must come before the sort, whose comparison dereferences its entries.
    std::erase(registry_, nullptr);
    registryHoles_ = false;
  }
  if (!orderDirty_) return;
  // Creation indices are unique, so an unstable sort still gives one fixed order.
  std::sort(registry_.begin(), registry_.end(), [](const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->creationIndex_ < b->creationIndex_;
  });
  // Every listed order is refreshed before any pass list is sorted by them.
  for (Component* c : registry_) c->listedOrder_ = c->executionOrder_;
  updaters_.Resort();
  fixedUpdaters_.Resort();
  lateUpdaters_.Resort();
  orderDirty_ = false;
}

void Scene::FlushStarts() {
  // Start may enable further components; they join the same flush.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // Cleared even if the component turns out inactive and is dropped, so QueueStart can accept it
    // again.
    c->startQueued_ = false;
    if (!c->started_ && c->isActiveAndEnabled()) {
      // Set before SyncLists, which admits only started components to the pass lists.
      c->started_ = true;
      SyncLists(*c);
      c->Start();
    }
  }
  pendingStarts_.clear();
}

// Walks the whole registry, since the application callbacks have no pass list of their own.
// Entries nulled by a destroy during the walk are skipped.
template <class Fn>
void Scene::ForEachRunning(Fn fn) {
  SortIfNeeded();
  ++passDepth_;
  const std::size_t count = registry_.size();  // components added during the pass wait
  for (std::size_t i = 0; i < count && i < registry_.size(); ++i) {
    Component* c = registry_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) fn(*c);
  }
  --passDepth_;
}

// Sorts before raising the depth; while it is raised, a nested pass or broadcast cannot re-sort
// the list being walked.
template <class Fn>
void Scene::RunPass(LiveList& list, Fn fn) {
  SortIfNeeded();
  ++passDepth_;
  list.ForEach(fn);
  --passDepth_;
}

void Scene::BroadcastApplicationPause(bool paused) {
  ForEachRunning([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationQuit() {
  ForEachRunning([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::RunFrame(double deltaSeconds) {
  Scene* previous = current_;
  current_ = this;
  clock_.AdvanceFrame(deltaSeconds);
  // Advancing the tick first lets ResumeFrame tell old waits from new: a NextFrame wait begun in
  // this frame's Update carries the current tick and is held until the next frame.
  routines_.BeginFrame();
  FlushStarts();
  if (inputPass_) inputPass_->Run();

  int steps = 0;
  while (clock_.TakeStep(steps)) {
    ++steps;
    clock_.SetInPhysicsStep(true);
    // If the tick goes from 4 to 5 here, a wait begun earlier carries 4 and resumes in this step,
    // while one begun in this FixedUpdate carries 5 and resumes in the next.
    routines_.BeginPhysicsStep();
    RunPass(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
    if (physicsPass_) physicsPass_->Run();
    routines_.ResumePhysicsStep();
    clock_.SetInPhysicsStep(false);
  }
  stepsLastFrame_ = steps;

  // Catches components queued by the input pass or the physics steps, so they start before this
  // frame's Update.
  FlushStarts();
  RunPass(updaters_, [](Component& c) { c.Update(); });
  routines_.ResumeFrame(clock_.FrameTime());
  RunPass(lateUpdaters_, [](Component& c) { c.LateUpdate(); });

  if (drawPass_) drawPass_->Run();
  routines_.ResumeEndOfFrame();
  // Comes after drawing and the end-of-frame routines, so an object given to Destroy during Update
  // still takes part in both.
  DestroyPending();
  SortIfNeeded();
  // With no scene current beforehand, this one stays current.
  current_ = previous ? previous : this;
}

}  // namespace glint
