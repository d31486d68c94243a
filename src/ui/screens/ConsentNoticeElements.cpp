/*
 * Fills the consent pop-up's labels and shows or hides it together with a backdrop that fades
 * separately. ToggleNotice must toggle the pop-up first and start the fade after, so that the fade
 * joins the new toggle's routines.
 */
#include "ui/screens/ConsentNoticeElements.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/anim/GUIAnimUtils.h"
#include "ui/screens/ScreenTexts.h"

namespace glint {

void ConsentNoticeElements::Awake() {
  PopUpBaseElement::Awake();
  SetLocalizedText(titleText, "consent_title", kMinLabelFont);
  SetLocalizedText(bodyText, "consent_text", kMinLabelFont);
  SetLocalizedText(agreeText, "consent_agree", kMinLabelFont);
  SetLocalizedText(termsText, "consent_terms", kMinLabelFont);
  SetLocalizedText(privacyText, "consent_privacy", kMinLabelFont);
}

void ConsentNoticeElements::ToggleNotice(bool show) {
  Toggle(show, true, 0, nullptr);
  if (!bgImage) return;
  GameObject* backdrop = &bgImage->gameObject();
  // The backdrop is switched on before the fade so that the fade can be seen.
  if (show) backdrop->SetActive(true);
  GUIAnimUtils* runner = UIAnimUtils();
  if (!runner) {
    backdrop->SetActive(show);
    return;
  }
  // Hiding deactivates the backdrop only in the end callback, after alpha reaches 0. A new toggle
  // that stops the fade also drops that callback, so a reopened notice keeps its backdrop.
  Anim(runner->AnimateGUIAlphaCoroutine(bgImage, show ? 0.0f : kBackdropAlpha, show ? kBackdropAlpha : 0.0f,
                                        show ? Action{} : Action{[backdrop] { backdrop->SetActive(false); }},
                                        kBackdropFadeTime));
}

void ConsentNoticeElements::VisitReferences(ReferenceVisitor& visit) {
  PopUpBaseElement::VisitReferences(visit);
  visit(bgImage);
  visit(titleText);
  visit(bodyText);
  visit(agreeText);
  visit(termsText);
  visit(privacyText);
}

}  // namespace glint
