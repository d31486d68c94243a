// The obstacle showcase: one group of a chosen kind set up for a chosen step, centred in a
// view fitted like the game's (an 18-unit-wide main area), moving, with no run and no player.
#include "scene/Showcase.h"

#include <algorithm>
#include <memory>

#include "obstacles/ObstacleProperties.h"
#include "platform/render/Camera.h"
#include "scene/ObstacleTemplates.h"
#include "session/ObjectPooler.h"

namespace glint {

namespace {

constexpr int kFirstKind = 1;
constexpr int kLastKind = 6;
// The game's fit: at least 16 units above and below the centre, and 9 on each side.
constexpr float kMinHalfHeight = 16;
constexpr float kHalfMainWidth = 9;

// Keeps the pools alive for the scene's life, as the game controller does in a run.
class ShowcasePools : public ComponentT<ShowcasePools> {
 public:
  PoolerArray elementPools;
  std::shared_ptr<ObjectPooler> groupPool;
};

}  // namespace

bool BuildShowcase(Scene& scene, Resources& resources, int kind, int step, std::string& error) {
  if (kind < kFirstKind || kind > kLastKind) {
    error = "showcase kind must be 1 to 6";
    return false;
  }
  if (step < 1) {
    error = "showcase step must be 1 or more";
    return false;
  }
  const std::size_t failuresBefore = resources.failures().size();
  ObstacleTemplates templates = BuildObstacleTemplates(scene, resources);
  if (resources.failures().size() != failuresBefore) {
    error = "missing obstacle art: " + resources.failures().rbegin()->first;
    return false;
  }

  GameObject* root = scene.CreateObject("Showcase");
  root->SetActive(false);
  GameObject* cameraObj = scene.CreateObject("ShowcaseCamera", root);
  auto* camera = cameraObj->AddComponent<Camera>();
  Vec2i pixels{1080, 1920};
  if (resources.render()) pixels = resources.render()->OutputSize();
  camera->SetPixelSize(pixels);
  camera->orthographicSize = std::max(kMinHalfHeight, kHalfMainWidth / camera->aspect());
  const float halfWidth = camera->orthographicSize * camera->aspect();
  GameObject* bottomLeft = scene.CreateObject("CameraBottomLeft", cameraObj);
  bottomLeft->SetLocalPosition({-halfWidth, -camera->orthographicSize, 0});
  GameObject* topRight = scene.CreateObject("CameraTopRight", cameraObj);
  topRight->SetLocalPosition({halfWidth, camera->orthographicSize, 0});

  auto* pools = root->AddComponent<ShowcasePools>();
  for (GameObject* element : templates.multipleHeightPrefabs) {
    pools->elementPools.push_back(std::make_shared<ObjectPooler>(element));
  }
  pools->groupPool = std::make_shared<ObjectPooler>(templates.obstaclePrefabs[kind]);
  root->SetActive(true);

  GameObject* groupObj = pools->groupPool->Spawn();
  auto* group = groupObj->GetComponent<ObstacleProperties>();
  group->SetSpawnIndex(kind);
  group->SetupProperties(pools->elementPools, step, bottomLeft->position().xy(),
                         topRight->position().xy());
  groupObj->SetParent(root, false);
  groupObj->SetLocalPosition({0, 0, 0});
  group->SetPauseGame(false);
  groupObj->SetActive(true);
  group->StartAnimCoroutines();
  return true;
}

}  // namespace glint
