/*
 * Reports the objects a screen's focus points at, those configured and the one focused now, to a
 * reference visitor.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReferenceVisitor.h"
#include "platform/ui/GridAdapter.h"

namespace glint {

void FocusScope::VisitReferences(ReferenceVisitor& visit) {
  visit(controls);
  visit(grids);
  visit(mainControl);
  visit(focused.control);
  visit(focused.grid);
}

}  // namespace glint
