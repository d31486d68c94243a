/*
 * Keeps an object's activity and world transform in step with its place in the hierarchy. Activity
 * is pushed down: SetActive and SetParent pass the parent's state to RefreshActivity, which calls
 * the component hooks and goes on to the children only when the result changed. Transforms are
 * pulled: a change marks the subtree stale, and RefreshWorld rebuilds from the parent on the next
 * read.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace glint {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (destroyed_) return;
  // Stored even under an inactive parent, where it shows no effect until the parent becomes
  // active.
  activeSelf_ = active;
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : !isTemplateRoot_);
}

void GameObject::RefreshActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !isTemplateRoot_ && !destroyed_;
  // Children depend on this object only through activeInHierarchy_, so an unchanged result ends
  // the walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) scene_->SyncLists(*c);
  // Index loops: a hook may add components or children while we walk.
  if (now) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        // Set before the call, so a nested refresh started from Awake does not wake the component
        // twice.
        c->awoken_ = true;
        c->Awake();
        if (!activeInHierarchy_) return;  // Awake deactivated us
      }
      if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!c->started_) scene_->QueueStart(c);
        // OnEnable may have deactivated the object; the nested refresh has then already handled
        // components and children.
        if (!activeInHierarchy_) return;
      }
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      scene_->routines().StopAll(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // Passes the current field rather than `now`, since a hook may have changed it.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || destroyed_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before unlinking, because the world values are computed through the old parent.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    scene_->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene_->AddRoot(this);
  }
  // The reads above left this object fresh, perhaps under a stale new parent; marking it restores
  // the rule that everything below a stale object is stale.
  MarkWorldDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent is 0 takes
    // the world scale undivided.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
  }
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto* c : children_) {
    if (c->name_ == name && !c->destroyed_) return c;
  }
  return nullptr;
}

void GameObject::MarkSubtreeDirty() {
  worldDirty_ = true;
  for (GameObject* child : children_) child->MarkWorldDirty();
}

void GameObject::RefreshWorld() const {
  const Affine local =
      Affine::Trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  if (parent_) {
    // Must come first: it refreshes the parent, whose other world fields are read directly below.
    const Affine& parentWorld = parent_->World();
    world_ = parentWorld * local;
    worldRotation_ = parent_->worldRotation_ + localRotation_;
    const Vec3 ps = parent_->worldScale_;
    worldScale_ = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
    worldZ_ = parent_->worldZ_ + localPosition_.z;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldZ_ = localPosition_.z;
  }
  worldDirty_ = false;
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  const Vec2 p = parent_->worldToLocal().Apply(world.xy());
  // The matrix covers xy only, so z is a plain difference: world 5 under a parent at 2 gives local
  // 3.
  SetLocalPosition({p.x, p.y, world.z - parent_->position().z});
}

void GameObject::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->Register(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have deactivated the object, destroyed the component or, through a nested refresh,
    // already enabled it.
    if (activeInHierarchy_ && c->enabled_ && !c->destroyed_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
      scene_->QueueStart(c);
    }
  }
}

}  // namespace glint
