#pragma once
// Settles, before any advert loads, whether the player must first accept the advertising
// terms: it asks the advertising service's consent endpoint whether the request comes from
// a region that needs consent, and if so shows a notice; adverts load once the player
// agrees. The answer is remembered in the settings store, so the question is only asked
// until it is settled.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "services/ServicesConfig.h"

namespace glint {

class ConsentNoticeView;

class GDPRCheck : public ComponentT<GDPRCheck> {
 public:
  /// Settings key: 1 once the player has agreed.
  static constexpr const char* prefs_has_agreed = "gdpr_has_agreed";
  /// Settings key: 0 once the endpoint said consent is not needed; absent counts as 1.
  static constexpr const char* prefs_needs_concent = "gdpr_needs_concent";
  /// The reply's member that says whether consent is needed.
  static constexpr const char* kInEeaMember = "is_request_in_eea_or_unknown";

  /// The notice (set by the scene); without one the check still runs and stores nothing
  /// more than it would.
  ConsentNoticeView* popUp = nullptr;
  /// The consent endpoint and the two pages the notice links to (build configuration;
  /// the endpoint may be overridden for tests).
  std::string RequestURL = config::kConsentRequestUrl;
  std::string termsOfServiceUrl = config::kTermsOfServiceUrl;
  std::string privacyPolicyUrl = config::kPrivacyPolicyUrl;

  /// Shows the notice; returns true.
  bool TryShowOnStart();
  void ToggleGDPR(bool show);
  /// The agree control: remembers the agreement, loads adverts, hides the notice.
  void AgreeClicked();
  void OpenTos();
  void OpenPrivacy();

  bool noticeShowing() const { return noticeShowing_; }
  /// The request is under way.
  bool checking() const { return checking_; }

  void Start() override;

 private:
  Routine CheckRoutine();
  static void LoadAds();

  bool noticeShowing_ = false;
  bool checking_ = false;
};

}  // namespace glint
