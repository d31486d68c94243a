#pragma once
// A pool of clones of one template object. Clones are made on demand and reused: the clone
// returned last is handed out first. Spawning never changes a clone's activity, parent or
// position; the caller sets those. Returning deactivates the clone and moves it to the scene
// root. The pool never destroys a clone.
#include <memory>
#include <vector>

namespace glint {

class GameObject;

class ObjectPooler {
 public:
  /// `prefab` is the template cloned by this pool (usually made with Scene::CreateTemplate);
  /// it must outlive the pool's use, or read destroyed() once it is gone.
  explicit ObjectPooler(GameObject* prefab);

  /// The template this pool clones; callers read it to measure the template before any spawn.
  GameObject* Prefab = nullptr;

  /// A clone to borrow until Despawn: the most recently returned one that still exists, or a
  /// new clone of Prefab (which starts as the template is). Null when Prefab is null or was
  /// destroyed.
  GameObject* Spawn();
  /// Takes back a clone this pool handed out: deactivates it and detaches it to the scene root
  /// with its local values as its new world values. A null object, one this pool did not hand
  /// out, or one already returned is left as it is.
  void Despawn(GameObject* clone);

  /// Clones handed out and not yet returned, in the order they were handed out.
  const std::vector<GameObject*>& SpawnedClones() const { return spawnedClones; }
  /// Returned clones waiting for reuse (the last one is reused first).
  const std::vector<GameObject*>& DespawnedClones() const { return despawnedClones; }

 private:
  std::vector<GameObject*> spawnedClones;
  std::vector<GameObject*> despawnedClones;
  std::size_t clonesMade_ = 0;
};

/// The element pools handed to obstacle groups: one pool per element template, same order.
using PoolerArray = std::vector<std::shared_ptr<ObjectPooler>>;

}  // namespace glint
