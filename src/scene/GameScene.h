#pragma once
// The composition root of the game: builds the game scene with every template and its
// configured values. The app calls it once, after the engine systems exist.
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

class HouseAdClient;
class LocalLeaderboard;
class OnlineLeaderboard;

/// What a test may change in the game scene; the defaults build the game as it ships.
struct GameSceneOptions {
  /// Obstacle group templates ([0] the score gate, then one per kind, made by the caller with
  /// Scene::CreateTemplate) pooled instead of the game's own; empty builds the game's.
  std::vector<GameObject*> obstaclePrefabs;
  /// The consent endpoint to ask instead of the build's (tests point it at their own server).
  std::string consentUrl;
  /// The desktop's house video and leaderboard, when they are the installed services: their
  /// screens show them (without them the video and the board have no screen).
  HouseAdClient* houseVideo = nullptr;
  LocalLeaderboard* leaderboard = nullptr;
  /// The online board the game is pointed at, if any: the board screen shows it, and the
  /// local board when it cannot be reached.
  OnlineLeaderboard* onlineBoard = nullptr;
};

/// Builds the whole game scene into `scene` (camera rig, creature, controller, templates,
/// stand-in or real UI) and activates it. Returns false and fills `error` when something the
/// scene needs (an asset) is missing.
bool BuildGameScene(Scene& scene, Resources& resources, std::string& error,
                    const GameSceneOptions& options = {});

/// The game's contact rules on the scene's trigger system (if it has one): only the creature's
/// layer meets the others; gates, obstacles and credits never meet each other. Part of
/// BuildGameScene; on its own for scenes made of some of the game's parts.
void RestrictContacts(Scene& scene);

}  // namespace glint
