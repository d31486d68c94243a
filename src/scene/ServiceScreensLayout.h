#pragma once
// The screens of the outside services, laid out on the game's canvas over every other
// screen: the consent notice over its dimming backdrop, the leaderboard and the house video.
// The scene binds them to the consent check, the leaderboard and the advert client.
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

class Button;
class ConsentNoticeElements;
class GUIAnimUtils;
class HouseVideoElements;
class LeaderboardElements;

struct ServiceScreens {
  ConsentNoticeElements* consentNotice = nullptr;
  Button* agree = nullptr;
  Button* terms = nullptr;
  Button* privacy = nullptr;
  LeaderboardElements* leaderboard = nullptr;
  HouseVideoElements* houseVideo = nullptr;
};

/// Builds the three screens on `canvas` (drawn over what is already there), set up with the
/// animation runner; the leaderboard's and the video's close controls are already bound.
ServiceScreens BuildServiceScreens(Scene& scene, Resources& resources, GameObject* canvas, GUIAnimUtils* runner);

}  // namespace glint
