#include "ui/screens/ScreenTexts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace glint {

namespace {
// Each try takes this share off the font size: a few tries bring any of our labels inside.
constexpr float kShrinkStep = 0.92f;
}  // namespace

void SetFittedText(Text* text, const std::string& value, float minFontSize) {
  if (!text) return;
  text->SetText(value);
  if (text->wrap) return;
  const auto* rect = text->gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const float width = rect->size().x;
  while (text->fontSize * kShrinkStep >= minFontSize && text->PreferredSize().x > width)
    text->fontSize *= kShrinkStep;
}

void SetLocalizedText(Text* text, const std::string& key, float minFontSize) {
  SetFittedText(text, LocalizationManager::Instance().GetLocalizedString(key), minFontSize);
}

}  // namespace glint
