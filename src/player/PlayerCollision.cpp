/*
 * Hands trigger contacts to the controller, which passes them on to its listeners; the layer of
 * the object touched decides which call is made.
 */
#include "player/PlayerCollision.h"

#include "platform/colliders/Collider2D.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController2D.h"

namespace glint {

void PlayerCollision::VisitReferences(ReferenceVisitor& visit) { visit(playerController); }

void PlayerCollision::OnTriggerEnter2D(Collider2D& other) {
  // Without a controller the contact is dropped before anything changes, so a score gate stays
  // active.
  if (!playerController) return;
  GameObject* o = &other.gameObject();
  switch (o->layer()) {
    case PlayerController2D::LAYER_CREDIT:
      playerController->CreditHit(o);
      break;
    case PlayerController2D::LAYER_OBSTACLE:
      playerController->CheckCollision(o);
      break;
    case PlayerController2D::LAYER_SCORE:
      // Switched off before the report, so a gate can never score twice.
      o->SetActive(false);
      playerController->PointHit(o);
      break;
    default:
      break;
  }
}

}  // namespace glint
