// The obstacle templates hold together: every pool index a group names points at an element
// template carrying the component that group expects, everything that hurts is on the obstacle
// layer, the gate's trigger is on its root; and the showcase builds every kind.
#include "ObstacleTestScene.h"
#include "obstacles/ComposedObstacleElement.h"
#include "obstacles/ComposedSwingObstacleElement.h"
#include "obstacles/MultiRenderersElement.h"
#include "obstacles/MultipleComponentsElement.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleSlideProperties.h"
#include "obstacles/MultipleSwingProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"
#include "obstacles/ObstaclePropertiesScore.h"
#include "platform/render/Camera.h"
#include "player/PlayerController2D.h"
#include "scene/Showcase.h"

namespace glint::testing {
namespace {

constexpr int kObstacleLayer = PlayerController2D::LAYER_OBSTACLE;

// Resolves a pool index to the component a group expects on that element template. The
// expectations here are non-fatal, so a bad index or a missing component is recorded and null
// comes back: callers that go on to dereference the result assert it first, while callers that
// only want the check can ignore it.
template <class T>
T* Element(ObstacleTestScene& t, int index) {
  const auto& e = t.templates.multipleHeightPrefabs;
  EXPECT_GE(index, 0);
  EXPECT_LT(index, static_cast<int>(e.size()));
  // EXPECT records a failure but lets execution continue, so this return is what keeps a bad index
  // from reaching the vector access below.
  if (index < 0 || index >= static_cast<int>(e.size())) return nullptr;
  T* c = e[index]->GetComponent<T>();
  EXPECT_NE(c, nullptr) << "element " << index;
  return c;
}

TEST(ObstacleTemplates, GroupsNameElementsOfTheRightShape) {
  ObstacleTestScene t;
  const auto& g = t.templates.obstaclePrefabs;
  // The Kind values index this vector directly, from kGate = 0 to kStars = 6, so a shorter one
  // must stop the test before any lookup.
  ASSERT_EQ(g.size(), 7u);

  auto* gate = g[kGate]->GetComponent<ObstaclePropertiesScore>();
  ASSERT_NE(gate, nullptr);
  EXPECT_GT(gate->obstacleHeight, 0);
  ASSERT_NE(gate->collider, nullptr);
  EXPECT_EQ(&gate->collider->gameObject(), g[kGate]) << "the touched object is the pooled one";
  // The gate is the one group checked against the score layer; the obstacle-layer test below
  // leaves it out for that reason.
  EXPECT_EQ(g[kGate]->layer(), PlayerController2D::LAYER_SCORE);

  auto* logs = g[kLogs]->GetComponent<MultipleMovingLineObstacleProperties>();
  ASSERT_NE(logs, nullptr);
  // The two indexes have different roles: the first must name a composed element with a capsule,
  // the second any element with an ObstacleElement.
  ASSERT_EQ(logs->prefabIndex.size(), 2u);
  auto* body = Element<ComposedObstacleElement>(t, logs->prefabIndex[0]);
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->Capsule(), nullptr) << "the log body's collider is a capsule";
  Element<ObstacleElement>(t, logs->prefabIndex[1]);
  ASSERT_NE(logs->startPosObj, nullptr);
  EXPECT_EQ(logs->startPosObj->parent(), g[kLogs]);
  EXPECT_EQ(logs->endPosObj->parent(), g[kLogs]);

  auto* saws = g[kSaws]->GetComponent<MultipleMovingSawsProperties>();
  ASSERT_NE(saws, nullptr);
  auto* saw = Element<MultiRenderersElement>(t, saws->prefabIndex);
  ASSERT_NE(saw, nullptr);
  EXPECT_EQ(saw->spriteRenderers.size(), 2u);
  EXPECT_GE(saws->randomSpritesExtras.size(), saws->randomSprites.size());
  EXPECT_GT(saws->elementHeight, 0);

  // The tutorial's slides are a separate template, held to the same rules as the regular group. A
  // failed ASSERT in this loop ends the whole test, not just the current pass.
  for (GameObject* slidesObj : {g[kSlides], t.templates.tutorialObjectsPrefab[0]}) {
    auto* slides = slidesObj->GetComponent<MultipleSlideProperties>();
    ASSERT_NE(slides, nullptr);
    ASSERT_EQ(slides->prefabIndexes.size(), 3u);
    for (int i : slides->prefabIndexes) {
      auto* slider = Element<MultipleComponentsElement>(t, i);
      ASSERT_NE(slider, nullptr);
      EXPECT_GT(slider->height, 0);
    }
  }

  for (GameObject* swingsObj : {g[kSwings], t.templates.tutorialObjectsPrefab[1]}) {
    auto* swings = swingsObj->GetComponent<MultipleSwingProperties>();
    ASSERT_NE(swings, nullptr);
    EXPECT_FALSE(swings->swingCurve.empty());
    auto* frame = Element<ComposedSwingObstacleElement>(t, swings->throwingObjIndex);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->pivotElement, nullptr);
    ASSERT_NE(frame->chainCollider, nullptr);
    ASSERT_NE(frame->pivotMarkerSpriteRenderer, nullptr);
    EXPECT_EQ(frame->chainCollider->gameObject().parent(), &frame->pivotElement->gameObject())
        << "the chain's collider turns with the pivot";
    // A chain link needs no particular component, so it is enough that the template has at least
    // one.
    EXPECT_FALSE(t.templates.multipleHeightPrefabs[swings->chainLinkIndex]->components().empty());
    ASSERT_FALSE(swings->prefabsIndex.empty());
    for (int i : swings->prefabsIndex) Element<ObstacleElement>(t, i);
  }
  EXPECT_TRUE(
      t.templates.tutorialObjectsPrefab[0]->GetComponent<MultipleSlideProperties>()->isTutorial);
  EXPECT_TRUE(
      t.templates.tutorialObjectsPrefab[1]->GetComponent<MultipleSwingProperties>()->isTutorial);

  // Arrows and stars share one component type and differ only in their template data. The cannon
  // is looked up as a plain SpriteRenderer, while the projectile must be an ObstacleElement.
  for (int kind : {kArrows, kStars}) {
    auto* thrower = g[kind]->GetComponent<MultipleThroughingObstacleProperties>();
    ASSERT_NE(thrower, nullptr);
    Element<ObstacleElement>(t, thrower->prefabIndex);
    Element<SpriteRenderer>(t, thrower->cannonIndex);
    EXPECT_FALSE(thrower->randomSprites.empty());
    EXPECT_GT(thrower->unsyncWaitTime, 0);
    EXPECT_GT(thrower->elementHeight, 0);
  }
}

TEST(ObstacleTemplates, EverythingThatHurtsIsOnTheObstacleLayer) {
  ObstacleTestScene t;
  // This is a copy, so adding the group roots below leaves the scene's own template list
  // unchanged.
  std::vector<GameObject*> all = t.templates.multipleHeightPrefabs;
  // Starts at 1 to skip kGate, whose collider belongs on the score layer.
  for (std::size_t i = 1; i < t.templates.obstaclePrefabs.size(); ++i) {
    all.push_back(t.templates.obstaclePrefabs[i]);
  }
  int colliders = 0;
  for (GameObject* root : all) {
    std::vector<Collider2D*> found;
    root->GetComponentsInChildren(found);
    for (Collider2D* c : found) {
      ++colliders;
      EXPECT_EQ(c->gameObject().layer(), kObstacleLayer) << c->gameObject().name();
    }
  }
  // Without this count the test would also pass if the search found no colliders at all.
  EXPECT_GT(colliders, 10);
}

TEST(ObstacleShowcase, BuildsEveryKindInViewAndRefusesOthers) {
  // Kinds 1 to 6 run from kLogs to kStars; each gets a new scene, so the search for "Showcase"
  // cannot find an earlier kind's root.
  for (int kind = 1; kind <= 6; ++kind) {
    Scene scene;
    Scene::SetCurrent(&scene);
    Resources resources(GLINT_TEST_ASSET_DIR, nullptr, nullptr);
    std::string error;
    ASSERT_TRUE(BuildShowcase(scene, resources, kind, 11, error)) << error;
    ASSERT_NE(Camera::main(), nullptr);
    // An orthographic size is half the view's height, so 16 is the least that shows the game's 32
    // units.
    EXPECT_GE(Camera::main()->orthographicSize, 16.0f);
    GameObject* root = scene.Find("Showcase");
    ASSERT_NE(root, nullptr);
    std::vector<ObstacleProperties*> groups;
    root->GetComponentsInChildren(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0]->gameObject().activeInHierarchy());
    // The snapshot holds four floats per object: activity, x, y and rotation. The later comparison
    // therefore differs if any object moves, turns or switches on or off, or if the number of
    // children changes.
    const std::vector<float> before = Snapshot(groups[0]->gameObject());
    for (int i = 0; i < 30; ++i) scene.RunFrame(GameClock::kFixedStep);
    EXPECT_NE(Snapshot(groups[0]->gameObject()), before) << "kind " << kind << " moves";
  }
  Scene scene;
  Resources resources(GLINT_TEST_ASSET_DIR, nullptr, nullptr);
  std::string error;
  // Kind 0 is the gate and 7 lies just past kStars, so these two calls test both ends of the
  // range. The last call passes a valid kind, leaving the 0 after it as the reason for refusal.
  EXPECT_FALSE(BuildShowcase(scene, resources, 0, 1, error));
  // All three calls share this string, so its text is checked only after the first, when it
  // started out empty.
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(BuildShowcase(scene, resources, 7, 1, error));
  EXPECT_FALSE(BuildShowcase(scene, resources, 2, 0, error));
}

}  // namespace
}  // namespace glint::testing
