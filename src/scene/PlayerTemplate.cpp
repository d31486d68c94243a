#include "platform/colliders/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerCollision.h"
#include "player/PlayerController2D.h"
#include "scene/GameSceneParts.h"

namespace glint {

PlayerController2D* BuildPlayer(Scene& scene, GameObject* parent, Vec3 start) {
  constexpr int kLayer = PlayerController2D::LAYER_PLAYER;
  GameObject* root = scene.CreateObject("Player", parent);

  // The head carries the controller, the capsule and the contact router: the capsule's
  // offset is measured from the head, and the loss burst appears where the head is.
  GameObject* head = scene.CreateObject("Head", root);
  head->SetLayer(kLayer);
  head->SetLocalPosition(start);
  GameObject* headContainer = scene.CreateObject("HeadContainer", head);
  GameObject* headSprite = scene.CreateObject("HeadSprite", headContainer);
  auto* headRenderer = headSprite->AddComponent<SpriteRenderer>();
  headRenderer->sortingOrder = PlayerLook::kHeadSortingOrder;
  GameObject* extra = scene.CreateObject("HeadExtra0", headSprite);
  extra->SetLocalPosition({0, PlayerLook::kExtraHeight, 0});
  auto* extraRenderer = extra->AddComponent<SpriteRenderer>();
  extraRenderer->sortingOrder = PlayerLook::kExtraSortingOrder;
  extra->SetActive(false);
  GameObject* movingDot = scene.CreateObject("MovingDot", head);

  GameObject* tail = scene.CreateObject("Tail", root);
  tail->SetLayer(kLayer);
  tail->SetLocalPosition(start);
  GameObject* tailSprite = scene.CreateObject("TailSprite", tail);
  auto* tailRenderer = tailSprite->AddComponent<SpriteRenderer>();
  tailRenderer->sortingOrder = PlayerLook::kTailSortingOrder;

  GameObject* band = scene.CreateObject("Band", root);
  auto* line = band->AddComponent<LineRenderer>();
  line->widthMultiplier = PlayerLook::kBandWidth;
  line->sortingOrder = PlayerLook::kBodySortingOrder;

  auto* capsule = head->AddComponent<CapsuleCollider2D>();
  capsule->size = {PlayerLook::kBandWidth, PlayerLook::kBandWidth};

  auto* player = head->AddComponent<PlayerController2D>();
  player->headContainer = headContainer;
  player->headSpriteRenderer = headRenderer;
  player->tailSpriteRenderer = tailRenderer;
  player->headExtraSpritesRenderer = {extraRenderer};
  player->capsuleCollider2D = capsule;
  player->lineRenderer = line;
  player->headObj = head;
  player->tailObj = tail;
  player->movingDot = movingDot;
  head->AddComponent<PlayerCollision>()->playerController = player;
  return player;
}

}  // namespace glint
