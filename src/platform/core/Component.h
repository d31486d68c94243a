#pragma once
// The base of every behaviour attached to a scene object. The scene calls the hooks at fixed
// moments of the frame; see Scene for the order.
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/ReferenceVisitor.h"
#include "platform/core/Routine.h"

namespace glint {

class GameObject;
class Scene;
class Collider2D;

/// Families of component that engine systems walk every frame; the scene keeps a list of
/// each so a system never has to search all components.
enum class ComponentFamily : unsigned char { Plain, Renderer, Collider, Canvas, Count };

/// The per-frame hooks a component's class overrides, as bits: the scene lists a component
/// only in the passes whose hook it has.
enum FrameHook : unsigned char {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookLateUpdate = 4,
  kAllFrameHooks = kHookUpdate | kHookFixedUpdate | kHookLateUpdate,
};

class Component {
 public:
  Component() = default;
  ComponentFamily family() const { return family_; }
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Scene& scene() const;

  /// A disabled component gets no Update, FixedUpdate or trigger reports; its routines go on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  /// Order among components in each pass: lower first, then creation order.
  int executionOrder() const { return executionOrder_; }
  void SetExecutionOrder(int order);
  /// Position in the order components were made; fixes ties in every pass.
  unsigned creationIndex() const { return creationIndex_; }

  // ---- hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  /// Another trigger started touching one of this object's triggers.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnDestroy() {}
  /// The application lost (true) or regained (false) the foreground: the window lost focus,
  /// or the phone sent the game to the background.
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// The application is about to close (window closed, quit asked for): the last moment to
  /// keep what must outlive the process.
  virtual void OnApplicationQuit() {}

  // ---- timed routines ----
  /// Runs the routine at once up to its first wait. Ignored (returns a default handle) when
  /// the object is inactive, as a routine never outlives its object's activity.
  RoutineHandle StartCoroutine(Routine routine, std::string_view name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // ---- cloning ----
  /// A copy of this component's configured values, not yet attached to an object.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  /// Presents every reference field to `visit` so clones can be re-pointed.
  virtual void VisitReferences(ReferenceVisitor& /*visit*/) {}

 protected:
  /// The frame hooks this component's class overrides. This default claims them all; the
  /// ComponentT base works out the real set.
  virtual unsigned char FrameHooks() const { return kAllFrameHooks; }

  // Copying takes the configured values only; a copy belongs to no object yet.
  Component(const Component& other)
      : family_(other.family_), enabled_(other.enabled_), executionOrder_(other.executionOrder_) {}
  explicit Component(ComponentFamily family) : family_(family) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class Scene;
  friend class GameObject;
  friend class LiveList;
  GameObject* gameObject_ = nullptr;
  ComponentFamily family_ = ComponentFamily::Plain;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
  bool startQueued_ = false;
  int executionOrder_ = 0;
  unsigned creationIndex_ = 0;
  // Kept by the scene: the hooks it found at registration, the lists it has put this component
  // in, and the execution order those lists sort it by.
  unsigned char hooks_ = 0;
  unsigned char listed_ = 0;
  int listedOrder_ = 0;
};

namespace component_hooks {
// Whether T overrides a hook: &T::Update names the base's own when T does not. An override
// out of reach (private or protected) cannot be named at all, which shows it is one.
template <class T>
constexpr bool HasUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool HasFixedUpdate() {
  if constexpr (requires { &T::FixedUpdate; })
    return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool HasLateUpdate() {
  if constexpr (requires { &T::LateUpdate; })
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  else
    return true;
}
}  // namespace component_hooks

/// Derive from ComponentT<YourType> to get cloning for free (by copy construction).
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  unsigned char FrameHooks() const override {
    // A class derived from Derived without a ComponentT of its own may add hooks unseen here.
    if (typeid(*this) != typeid(Derived)) return kAllFrameHooks;
    constexpr unsigned char hooks =
        (component_hooks::HasUpdate<Derived>() ? kHookUpdate : 0) |
        (component_hooks::HasFixedUpdate<Derived>() ? kHookFixedUpdate : 0) |
        (component_hooks::HasLateUpdate<Derived>() ? kHookLateUpdate : 0);
    return hooks;
  }
};

}  // namespace glint
