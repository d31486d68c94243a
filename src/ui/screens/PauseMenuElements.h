#pragma once
// The pause pop-up: covers the play field while a run is paused. Its close control resumes
// the run (the UI controller sets closeAction); its sound switch shows the sound state.
#include "platform/ui/Image.h"
#include "ui/screens/PopUpBaseElement.h"

namespace glint {

class PauseMenuElements : public ComponentT<PauseMenuElements, PopUpBaseElement> {
 public:
  Image* soundImage = nullptr;

  void VisitReferences(ReferenceVisitor& visit) override {
    PopUpBaseElement::VisitReferences(visit);
    visit(soundImage);
  }
};

}  // namespace glint
