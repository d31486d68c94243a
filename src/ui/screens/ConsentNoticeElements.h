#pragma once
// The consent notice: a pop-up over its own dimming backdrop with a paragraph about the
// advertising terms, the agree control and links to the terms of service and the privacy
// policy. The consent check shows and hides it (ToggleNotice); the scene binds its controls
// to the check's AgreeClicked, OpenTos and OpenPrivacy.
#include "services/ConsentNoticeView.h"
#include "ui/screens/PopUpBaseElement.h"

namespace glint {

class Image;
class Text;

class ConsentNoticeElements : public ComponentT<ConsentNoticeElements, PopUpBaseElement>, public ConsentNoticeView {
 public:
  /// The backdrop's alpha behind the notice, and its fade time, seconds.
  static constexpr float kBackdropAlpha = 0.6f;
  static constexpr float kBackdropFadeTime = 0.3f;
  /// The smallest a one-line label is drawn when its translation is long.
  static constexpr float kMinLabelFont = 30;

  // ---- scene-configured ----
  /// The dimming backdrop behind the notice (its own object, beside the pop-up).
  Image* bgImage = nullptr;
  Text* titleText = nullptr;
  Text* bodyText = nullptr;
  Text* agreeText = nullptr;
  Text* termsText = nullptr;
  Text* privacyText = nullptr;

  /// The pop-up with its slide, and the backdrop faded in (or out, then switched off).
  void ToggleNotice(bool show) override;

  void Awake() override;
  void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace glint
