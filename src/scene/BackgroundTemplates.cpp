#include "scene/BackgroundTemplates.h"

#include <string>

#include "background/BgBrick.h"
#include "background/BgLava.h"
#include "background/CaveSides.h"
#include "background/ItemsBgSpawner.h"
#include "platform/colliders/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController2D.h"
#include "session/BottomHazard.h"

namespace glint {

namespace {

// ---- drawing order: the wall decoration behind everything, the hazard in front of play ----
constexpr int kBrickOrder = -30;
constexpr int kLavaColumnOrder = -20;
constexpr int kBubbleOrder = -10;
constexpr int kHazardOrder = 40;
// The rock beyond the walls covers everything in play that reaches past a wall, the rising
// lava included; only the screens are drawn over it.
constexpr int kCaveSideOrder = 50;
// It places itself after the game controller has moved the field's markers in the same frame.
constexpr int kCaveSidesExecutionOrder = 100;

// ---- art ----
constexpr const char* kBrickSpriteStem = "Sprites/Background/Brick_";
constexpr int kBrickVariants = 4;
constexpr const char* kLavaColumnSprite = "Sprites/Background/LavaColumn";
constexpr const char* kBubbleSprite = "Sprites/Background/Bubble_2";
constexpr const char* kCaveRockSprite = "Sprites/Background/CaveRock";
/// The rock's tiles are drawn larger than the sprite: it is coarse stone seen up close.
constexpr float kCaveRockTileScale = 2;
constexpr const char* kHazardSurfaceSprite = "Sprites/Lava/Hazard";
constexpr const char* kHazardBodySprite = "Sprites/Lava/Body";

// Bricks are dim shapes on the back wall, kept darker than the play field in front.
constexpr Color kBrickTint{0.8f, 0.8f, 0.85f, 1};

// ---- the hazard ----
/// Width of the lava sheet, world units: wider than any view the camera fit can give, so no
/// side of it is ever seen.
constexpr float kHazardWidth = 64;
/// Depth of the plain lava under the surface sprite, world units: enough to fill the view
/// below a surface that has risen to the top of it.
constexpr float kHazardBodyDepth = 36;
/// The surface sprite is drawn at this scale, so that one tile stays well inside the width of
/// a phone's view.
constexpr float kHazardSurfaceScale = 0.5f;
/// The body tile is drawn at this scale: the same texels per unit as the scaled surface, so
/// the grain does not change where one meets the other.
constexpr float kHazardBodyScale = 1;
/// The trigger's top sits this far under the mean surface line, so the glow above the waves
/// does not kill.
constexpr float kHazardTriggerInset = 0.1f;

// ---- bubbles ----
/// Growth that starts fast and settles at full size; its reverse gives a fade that drops
/// quickly and then trails off.
AnimationCurve BubbleScaleCurve() { return AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}}); }
/// Travel that leaves the lava briskly and slows as the bubble rises.
AnimationCurve BubbleMoveCurve() { return AnimationCurve({{0, 0, 0, 1.6f}, {1, 1, 0.4f, 0}}); }

SpriteRenderer* AddSprite(GameObject* object, Sprite* sprite, int order) {
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingOrder = order;
  return renderer;
}

GameObject* BrickTemplate(Scene& scene, Resources& resources) {
  GameObject* brick = scene.CreateTemplate("BgBrick");
  auto* marker = brick->AddComponent<BgBrick>();
  for (int i = 0; i < kBrickVariants; ++i) {
    if (Sprite* s = resources.LoadSprite(kBrickSpriteStem + std::to_string(i))) marker->variants.push_back(s);
  }
  marker->brickRenderer = AddSprite(brick, marker->variants.empty() ? nullptr : marker->variants[0], kBrickOrder);
  marker->brickRenderer->color = kBrickTint;
  return brick;
}

GameObject* LavaTemplate(Scene& scene, Resources& resources) {
  GameObject* lava = scene.CreateTemplate("BgLava");
  lava->AddComponent<BgLava>()->mainRenderer =
      AddSprite(lava, resources.LoadSprite(kLavaColumnSprite), kLavaColumnOrder);
  return lava;
}

GameObject* BubbleTemplate(Scene& scene, Resources& resources) {
  GameObject* bubble = scene.CreateTemplate("BgBubble");
  AddSprite(bubble, resources.LoadSprite(kBubbleSprite), kBubbleOrder);
  return bubble;
}

}  // namespace

ItemsBgSpawner* BuildBackground(Scene& scene, Resources& resources, GameObject* parent,
                                GameObject* cameraTopRight, GameObject* cameraBottomLeft) {
  GameObject* object = scene.CreateObject("ItemsBgSpawner", parent);
  // Configure before anything wakes: the spawner builds its pools and measures the
  // templates in Awake.
  object->SetActive(false);
  auto* spawner = object->AddComponent<ItemsBgSpawner>();
  spawner->brickPrefab = BrickTemplate(scene, resources);
  spawner->lavaPrefab = LavaTemplate(scene, resources);
  spawner->lavaBubblePrefab = BubbleTemplate(scene, resources);
  spawner->bubbleScaleAnimationCurve = BubbleScaleCurve();
  spawner->bubbleMoveAnimationCurves = {BubbleMoveCurve()};
  spawner->topRightTrans = cameraTopRight;
  spawner->bottomLeftTrans = cameraBottomLeft;
  object->SetActive(true);
  return spawner;
}

CaveSides* BuildCaveSides(Scene& scene, Resources& resources, GameObject* parent,
                          GameObject* cameraTopRight, GameObject* cameraBottomLeft) {
  Sprite* rock = resources.LoadSprite(kCaveRockSprite);
  if (!rock) return nullptr;
  GameObject* object = scene.CreateObject("CaveSides", parent);
  auto* sides = object->AddComponent<CaveSides>();
  sides->SetExecutionOrder(kCaveSidesExecutionOrder);
  sides->bottomLeftTrans = cameraBottomLeft;
  sides->topRightTrans = cameraTopRight;
  auto panel = [&](const char* name) {
    GameObject* o = scene.CreateObject(name, object);
    o->SetLocalScale({kCaveRockTileScale, kCaveRockTileScale, 1});
    SpriteRenderer* sr = AddSprite(o, rock, kCaveSideOrder);
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->SetEnabled(false);  // until the first fit says whether the view has sides
    return sr;
  };
  sides->leftSide = panel("CaveSideLeft");
  sides->rightSide = panel("CaveSideRight");
  return sides;
}

BottomHazard* BuildBottomHazard(Scene& scene, Resources& resources, GameObject* parent) {
  GameObject* object = scene.CreateObject("BottomHazard", parent);
  // Hidden until the game controller's wait runs out.
  object->SetActive(false);
  object->SetLayer(PlayerController2D::LAYER_OBSTACLE);

  // The surface: the sprite's pivot lies on the mean surface line, which is the hazard's
  // height. Tiled across the sheet's width only.
  GameObject* surface = scene.CreateObject("Surface", object);
  surface->SetLocalScale({kHazardSurfaceScale, kHazardSurfaceScale, 1});
  Sprite* surfaceSprite = resources.LoadSprite(kHazardSurfaceSprite);
  auto* surfaceRenderer = AddSprite(surface, surfaceSprite, kHazardOrder);
  surfaceRenderer->drawMode = SpriteDrawMode::Tiled;
  const Vec2 surfaceSize = surfaceSprite ? surfaceSprite->WorldSize() : Vec2{};
  surfaceRenderer->size = {kHazardWidth / kHazardSurfaceScale, surfaceSize.y};
  const float underSurface = surfaceSprite ? surfaceSprite->pivot.y * surfaceSize.y * kHazardSurfaceScale : 0;

  // The plain lava below the surface sprite, down past the bottom of any view.
  GameObject* body = scene.CreateObject("Body", object);
  body->SetLocalScale({kHazardBodyScale, kHazardBodyScale, 1});
  Sprite* bodySprite = resources.LoadSprite(kHazardBodySprite);
  auto* bodyRenderer = AddSprite(body, bodySprite, kHazardOrder);
  bodyRenderer->drawMode = SpriteDrawMode::Tiled;
  bodyRenderer->size = {kHazardWidth / kHazardBodyScale, kHazardBodyDepth / kHazardBodyScale};
  const Vec2 bodyPivot = bodySprite ? bodySprite->pivot : Vec2{0.5f, 0.5f};
  // Top edge of the body on the bottom edge of the surface sprite.
  body->SetLocalPosition({0, -underSurface - (1 - bodyPivot.y) * kHazardBodyDepth, 0});

  // Everything under the surface line kills.
  const float depth = underSurface + kHazardBodyDepth - kHazardTriggerInset;
  auto* trigger = object->AddComponent<BoxCollider2D>();
  trigger->size = {kHazardWidth, depth};
  trigger->offset = {0, -kHazardTriggerInset - depth / 2};

  auto* hazard = object->AddComponent<BottomHazard>();
  hazard->movementSpeed = BottomHazard::kDefaultMovementSpeed;
  return hazard;
}

}  // namespace glint
