#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace glint {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (destroyed_) return;
  activeSelf_ = active;
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : !isTemplateRoot_);
}

void GameObject::RefreshActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !isTemplateRoot_ && !destroyed_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children while we walk.
  if (now) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!activeInHierarchy_) return;  // Awake deactivated us
      }
      if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!c->started_) scene_->QueueStart(c);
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
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || destroyed_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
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
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto* c : children_) {
    if (c->name_ == name && !c->destroyed_) return c;
  }
  return nullptr;
}

Affine GameObject::localToWorld() const {
  Affine local = Affine::Trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  const Vec2 p = parent_->localToWorld().Apply(localPosition_.xy());
  return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  const Vec2 p = parent_->worldToLocal().Apply(world.xy());
  localPosition_ = {p.x, p.y, world.z - parent_->position().z};
}

float GameObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void GameObject::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->Register(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (activeInHierarchy_ && c->enabled_ && !c->destroyed_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
      scene_->QueueStart(c);
    }
  }
}

}  // namespace glint
