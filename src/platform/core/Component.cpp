/*
 * Passes a component's changes on to its scene: execution order and enabled state to the scene's
 * lists, routines to its routine runner. Calls that may come before the component is attached
 * check gameObject_ first, because scene() dereferences it.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace glint {

Scene& Component::scene() const { return gameObject_->scene(); }

void Component::SetExecutionOrder(int order) {
  executionOrder_ = order;
  if (gameObject_) scene().NoteOrderChanged();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Done before the early return below, so the lists also follow changes on inactive or not yet
  // awoken components, which get no hook here.
  if (gameObject_) scene().SyncLists(*this);
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_ || !awoken_) return;
  if (enabled && !enabledCalled_) {
    // Set before the hook runs, so that if OnEnable disables the component again, the nested call
    // still delivers the matching OnDisable.
    enabledCalled_ = true;
    OnEnable();
    if (!started_) scene().QueueStart(this);
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string_view name) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
  return scene().routines().Start(this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (gameObject_) scene().routines().Stop(handle);
}

void Component::StopCoroutine(std::string_view name) {
  if (gameObject_) scene().routines().Stop(this, name);
}

void Component::StopAllCoroutines() {
  if (gameObject_) scene().routines().StopAll(this);
}

}  // namespace glint
