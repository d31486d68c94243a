/*
 * Each run rebuilds a world-space proxy for every active collider, lets the pair finder and then
 * the contact tracker reduce them to newly begun contacts, and delivers each of those to both
 * objects. A registry from scene to system lets a collider that is being disabled reach the
 * tracker holding its contacts.
 */
#include "platform/colliders/TriggerSystem.h"

#include <algorithm>

#include "platform/colliders/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WorldShape.h"

namespace glint {

namespace {
// The constructor adds an entry and the destructor removes it, so an entry does not outlive its
// system.
std::vector<std::pair<const Scene*, TriggerSystem*>>& Systems() {
  static std::vector<std::pair<const Scene*, TriggerSystem*>> systems;
  return systems;
}
}  // namespace

void Collider2D::OnDisable() {
  // A scene may have no trigger system, in which case there are no contacts to end.
  if (auto* t = TriggerSystem::For(scene())) t->Forget(*this);
}

TriggerSystem::TriggerSystem(Scene& scene) : scene_(scene) {
  Systems().emplace_back(&scene, this);
  scene.SetPhysicsPass(this);
  proxies_.reserve(512);
  byProxy_.reserve(512);
  began_.reserve(64);
  receivers_.reserve(16);
}

TriggerSystem::~TriggerSystem() {
  std::erase_if(Systems(), [this](auto& p) { return p.second == this; });
  scene_.SetPhysicsPass(nullptr);
}

TriggerSystem* TriggerSystem::For(const Scene& scene) {
  for (auto& [s, t] : Systems()) {
    if (s == &scene) return t;
  }
  return nullptr;
}

// Creation indices are never reused within a scene, so they make stable contact ids.
physics::ColliderId TriggerSystem::IdOf(const Collider2D& c) { return c.creationIndex(); }

void TriggerSystem::Forget(const Collider2D& collider) { tracker_.Forget(IdOf(collider)); }

void TriggerSystem::Run() {
  proxies_.clear();
  byProxy_.clear();
  // Only the colliders in play: a pooled or disabled one is not in the list at all.
  for (Component* c : scene_.ActiveFamily(ComponentFamily::Collider)) {
    // The cast relies on the Collider family holding nothing but Collider2D objects.
    auto* col = static_cast<Collider2D*>(c);
    const physics::WorldShape shape =
        physics::ToWorld(col->LocalShape(), col->gameObject().localToWorld());
    proxies_.push_back({IdOf(*col), col->gameObject().layer(), shape, physics::BoundsOf(shape)});
    // Pushed in step with proxies_, so one index serves both vectors; find depends on this.
    byProxy_.push_back(col);
  }
  const auto pairs = finder_.FindPairs(proxies_, layers_);
  const auto began = tracker_.Update(pairs);
  // Copy out: handlers may disable colliders, which edits the tracker.
  began_.assign(began.begin(), began.end());
  auto find = [this](physics::ColliderId id) -> Collider2D* {
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
      if (proxies_[i].id == id) return byProxy_[i];
    }
    return nullptr;
  };
  auto deliver = [this](Collider2D* self, Collider2D* other) {
    // Checked for each delivery, since a handler run earlier in this pass may have deactivated the
    // object.
    if (!self->gameObject().activeInHierarchy()) return;
    // Receivers are copied first because a handler that changes the object's component list would
    // upset a loop over it. The second check below skips a component that an earlier receiver has
    // just disabled.
    receivers_.clear();
    for (auto& comp : self->gameObject().components()) {
      if (comp->isActiveAndEnabled()) receivers_.push_back(comp.get());
    }
    for (Component* r : receivers_) {
      if (r->isActiveAndEnabled()) r->OnTriggerEnter2D(*other);
    }
  };
  for (const auto& pair : began_) {
    Collider2D* a = find(pair.a);
    Collider2D* b = find(pair.b);
    if (!a || !b) continue;
    deliver(a, b);
    deliver(b, a);
  }
}

}  // namespace glint
