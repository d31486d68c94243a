/*
 * Each enabling picks the brick's next variant, wrapping at the end; a null entry leaves the old
 * sprite showing.
 */
#include "background/BgBrick.h"

#include "platform/render/SpriteRenderer.h"

namespace glint {

void BgBrick::OnEnable() {
  if (!brickRenderer || variants.empty()) return;
  Sprite* next = variants[(creationIndex() + showings_++) % variants.size()];
  if (next) brickRenderer->sprite = next;
}

void BgBrick::VisitReferences(ReferenceVisitor& visit) { visit(brickRenderer); }

}  // namespace glint
