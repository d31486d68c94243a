#include "ui/widgets/MenuButtonListener.h"

#include "audio/AudioManager.h"

namespace glint {

void MenuButtonListener::OnPointerDown(const PointerEvent& /*event*/) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClick();
}

void MenuButtonListener::OnPointerUp(const PointerEvent& /*event*/) {}

}  // namespace glint
