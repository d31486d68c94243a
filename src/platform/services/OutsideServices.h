#pragma once
// Where the game's service wrappers find the platform's side of each outside service. The
// app installs the back end's choices at start; tests install their own. A service left
// null is absent: its wrapper does nothing.
namespace glint {

class AdClient;
class HttpClient;
class LeaderboardPlugin;
class PlatformBridge;
class StringTablePlugin;

struct OutsideServices {
  AdClient* ads = nullptr;
  HttpClient* http = nullptr;
  LeaderboardPlugin* leaderboard = nullptr;
  StringTablePlugin* strings = nullptr;
  PlatformBridge* bridge = nullptr;

  static OutsideServices& Installed() {
    static OutsideServices services;
    return services;
  }
  static void Install(const OutsideServices& services) { Installed() = services; }
};

}  // namespace glint
