#include "session/ObjectPooler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace glint {

ObjectPooler::ObjectPooler(GameObject* prefab) : Prefab(prefab) {}

GameObject* ObjectPooler::Spawn() {
  if (!Prefab || Prefab->destroyed()) return nullptr;
  while (!despawnedClones.empty()) {
    GameObject* clone = despawnedClones.back();
    despawnedClones.pop_back();
    // A clone destroyed while it waited is forgotten; an older one may still serve.
    if (clone->destroyed()) continue;
    spawnedClones.push_back(clone);
    return clone;
  }
  GameObject* clone = Prefab->scene().Instantiate(*Prefab);
  // Both lists get room for every clone made, so handing out and taking back never has to
  // grow them later: only making a clone allocates.
  ++clonesMade_;
  spawnedClones.reserve(clonesMade_);
  despawnedClones.reserve(clonesMade_);
  spawnedClones.push_back(clone);
  return clone;
}

void ObjectPooler::Despawn(GameObject* clone) {
  if (!clone) return;
  // Newest first: groups return what they spawned recently.
  for (auto it = spawnedClones.rbegin(); it != spawnedClones.rend(); ++it) {
    if (*it != clone) continue;
    spawnedClones.erase(std::next(it).base());
    despawnedClones.push_back(clone);
    if (!clone->destroyed()) {
      clone->SetActive(false);
      clone->SetParent(nullptr, false);
    }
    return;
  }
}

}  // namespace glint
