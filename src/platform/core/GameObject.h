#pragma once
// A scene object: a name, a layer, an active flag, a place in the hierarchy, a transform and
// the components attached to it. Objects are created and owned by their Scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Affine.h"
#include "platform/core/Component.h"

namespace glint {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Layer number 0..31, used by triggers and by the game to tell kinds of object apart.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // ---- activity ----
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active (templates never are).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Changes the own flag; components get OnEnable/OnDisable (and Awake the first time) as
  /// the activity in the hierarchy changes. Deactivation stops the objects' routines.
  void SetActive(bool active);
  /// True once Scene::Destroy has taken the object; its pointer stays valid for the scene's
  /// life so that holders can notice.
  bool destroyed() const { return destroyed_; }

  // ---- hierarchy ----
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Moves the object under `parent` (null: the scene root). With `worldPositionStays` the
  /// world position, rotation and scale are kept; otherwise the local values are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  /// Makes room for `count` children, so that parenting that many later allocates nothing.
  /// Clones keep the room of their original.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  /// First direct child with that name, or null.
  GameObject* FindChild(const std::string& name) const;

  // ---- transform (z rotation in degrees, counter-clockwise) ----
  // World values are kept with the object and rebuilt on the first read after a local change
  // here or in an ancestor, so a read costs nothing in a still scene and a deep chain is walked
  // once per change rather than once per read.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkWorldDirty();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
  }

  Vec3 position() const {
    const Affine& m = World();
    return {m.tx, m.ty, worldZ_};
  }
  void SetPosition(Vec3 worldPosition);
  /// The sum of the local rotations up the chain.
  float rotation() const {
    World();
    return worldRotation_;
  }
  void SetRotation(float worldDegrees);
  /// The world scale ignoring rotation and shear (product of the local scales up the chain).
  Vec3 lossyScale() const {
    World();
    return worldScale_;
  }
  /// World matrix of this object (local to world), xy only.
  Affine localToWorld() const { return World(); }
  Affine worldToLocal() const { return World().Inverse(); }

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_) {
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    for (auto* child : children_) child->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Attaches a component made elsewhere (cloning); it is woken if the object is active.
  void Attach(std::unique_ptr<Component> component);

 private:
  friend class Scene;
  void RefreshActivity(bool parentActive);
  const Affine& World() const {
    if (worldDirty_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;
  /// A local value or the place in the hierarchy changed: the world values of this object and
  /// of everything under it are stale.
  void MarkWorldDirty() {
    if (!worldDirty_) MarkSubtreeDirty();
  }
  void MarkSubtreeDirty();

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool isTemplateRoot_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  // The world values as of the last rebuild. Stale while worldDirty_; an object that is stale
  // has only stale objects under it, so marking stops where it finds one already marked.
  mutable Affine world_;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable float worldRotation_ = 0;
  mutable float worldZ_ = 0;
  mutable bool worldDirty_ = true;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace glint
