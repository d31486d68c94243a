#pragma once
// Shares a picture of the game screen: the screen as drawn at the end of a frame, at its full
// pixel size, saved as a JPEG in the cache folder (replacing the last one) and handed to
// other applications through the platform's share intent. Also opens the maker's page on a
// social network (the like button): its application address first, its web page when that
// fails.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MulticastAction.h"
#include "services/ServicesConfig.h"

namespace glint {

class ShareHandler : public ComponentT<ShareHandler> {
 public:
  static constexpr const char* kFileName = "/screenshot.jpg";
  static constexpr int kJpegQuality = 75;
  static constexpr const char* kMimeType = "image/*";
  static constexpr const char* kLikeEvent = "like_app";

  /// The cache folder followed by "/screenshot.jpg"; set when the handler wakes.
  std::string savePath;
  std::string PACKAGE_ID;
  std::string APP_NAME;
  /// The score of the last share request; kept, not drawn.
  float score = 0;
  /// The maker's page: the social network application's address and the web address.
  std::string socialPageAppUrl = config::kSocialPageAppUrl;
  std::string socialPageWebUrl = config::kSocialPageWebUrl;

  /// Just before the captured frame, and just after the capture. Nobody in the game listens.
  MulticastAction<> screenShotStartEvent;
  MulticastAction<> screenShotEndEvent;

  /// Stores `score` and starts "UploadPNGAndShare".
  void ScreenshotEncodeAndShare(float score);
  void LikeApp();

  void Awake() override;

 private:
  Routine UploadPNGAndShare();
  Routine ShareImageAndroid();
};

}  // namespace glint
