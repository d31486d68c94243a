#include "ui/widgets/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace glint {

void LocalizedText::Start() {
  Text* text = gameObject().GetComponent<Text>();
  if (!text) return;
  text->SetText(LocalizationManager::Instance().GetLocalizedString(key, text->text()));
}

}  // namespace glint
