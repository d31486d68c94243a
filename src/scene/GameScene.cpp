#include "scene/GameScene.h"

#include <iterator>
#include <string>

#include "audio/AudioManager.h"
#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController2D.h"
#include "scene/BackgroundTemplates.h"
#include "scene/FeedbackScene.h"
#include "scene/GameSceneParts.h"
#include "scene/ObstacleTemplates.h"
#include "session/AnimUtils.h"
#include "session/BottomHazard.h"
#include "session/CameraFit.h"
#include "session/CreditProperties.h"
#include "session/GameController.h"
#include "session/ObjectFollow.h"
#include "session/TutorialPoint.h"
#include "platform/ui/Button.h"
#include "scene/UiLayout.h"
#include "services/GDPRCheck.h"
#include "services/ServicesManager.h"
#include "services/ShareHandler.h"
#include "services/UiServicesLink.h"
#include "ui/UIController.h"
#include "ui/screens/MainMenuElements.h"
#include "ui/screens/ConsentNoticeElements.h"
#include "ui/screens/HouseVideoElements.h"
#include "ui/screens/LeaderboardElements.h"

namespace glint {

namespace {

// ---- scene values ----
// The creature starts here; the camera rig starts kCameraAbovePlayer above it and keeps that
// distance once it has caught up, so the creature climbs in the lower part of the view.
constexpr Vec3 kPlayerStart{0, 0, 0};
constexpr float kCameraAbovePlayer = 10;
constexpr float kFollowSmoothing = 5;
// The main area that must stay visible: 18 units wide, 32 high (a 9:16 phone shows exactly
// that). Taller screens show more above it (the area is pinned to the bottom edge, so the
// creature keeps its place); wider ones show more on both sides, where the play field widens
// up to a 3:4 tablet's and the cave's rock fills what lies beyond (the game controller's
// fieldMaxHalfWidth).
constexpr float kMainHalfWidth = 9;
constexpr float kMainHalfHeight = 16;
constexpr int kCameraFitOrder = -100;  // fits the view before anyone reads its corners
// The back wall: world size covering the widest play field with room to spare (beyond it the
// cave's rock covers the view) and the view of a window five times as tall as wide, its tiles
// drawn larger than the sprite (it is only texture), and below the bricks (-30) and lava
// columns (-20).
constexpr const char* kBackWallSprite = "Sprites/Background/Wall";
constexpr Vec2 kBackWallSize{32, 160};
constexpr float kBackWallTileScale = 3;
constexpr int kBackWallOrder = -40;

// The tutorial: its slider group and its pendulum stand above the creature's start, and the
// demonstration climbs in three hops: under the slider's row, between the two groups, over the
// pendulum. The waits are timed to the groups' own motion (both restart with every pass), so
// the creature crosses the slider's row while the slider is withdrawn and the pendulum's
// reach while its ball is swung away to the left: the first wait fits the slider's withdrawal,
// the two waits together (about 2.1 to 3.5 s works) the pendulum's swing to the left.
constexpr float kTutorialSlidesY = 5;
constexpr float kTutorialSwingY = 15;
struct TutorialStop {
  float height;
  float waitTime;
};
constexpr TutorialStop kTutorialStops[] = {{3.0f, 0.45f}, {8.5f, 1.95f}, {19.5f, 1.0f}};

constexpr float kCreditRadius = 0.4f;
constexpr int kCreditSortingOrder = 15;
constexpr int kParticleSortingOrder = 30;
constexpr int kBurstCount = 48;
constexpr float kBurstAlphaEnd = 0.2f;

GameObject* BuildCreditTemplate(Scene& scene, Sprite* sprite) {
  GameObject* credit = scene.CreateTemplate("Credit");
  credit->SetLayer(PlayerController2D::LAYER_CREDIT);
  auto* renderer = credit->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingOrder = kCreditSortingOrder;
  credit->AddComponent<CircleCollider2D>()->radius = kCreditRadius;
  credit->AddComponent<CreditProperties>()->renderer = renderer;
  return credit;
}

}  // namespace

void RestrictContacts(Scene& scene) {
  TriggerSystem* triggers = TriggerSystem::For(scene);
  if (!triggers) return;
  // Only the creature needs contacts: gates, obstacles and credits never report to each other.
  const int others[] = {PlayerController2D::LAYER_SCORE, PlayerController2D::LAYER_OBSTACLE,
                        PlayerController2D::LAYER_CREDIT};
  for (int a : others)
    for (int b : others) triggers->layers().SetCollides(a, b, false);
}

bool BuildGameScene(Scene& scene, Resources& resources, std::string& error, const GameSceneOptions& options) {
  Sprite* creditSprite = resources.LoadSprite("Sprites/Credit");
  Sprite* particleSprite = resources.LoadSprite("Sprites/Particle");
  if (!creditSprite || !particleSprite) {
    error = "game sprites missing under " + resources.folder();
    return false;
  }
  RestrictContacts(scene);

  GameObject* game = scene.CreateObject("Game");
  game->SetActive(false);

  // The outside services wake first: the launch is counted and the string tables bound
  // before any screen asks for a text. The consent check settles at the first frame.
  GameObject* servicesObject = scene.CreateObject("ServicesManager", game);
  auto* services = servicesObject->AddComponent<ServicesManager>();
  auto* consent = scene.CreateObject("GDPRCheck", game)->AddComponent<GDPRCheck>();
  if (!options.consentUrl.empty()) consent->RequestURL = options.consentUrl;
  auto* share = scene.CreateObject("ShareHandler", game)->AddComponent<ShareHandler>();
  // The screens reach the services through one link: sharing, the board, the video, scores.
  auto* link = servicesObject->AddComponent<UiServicesLink>();
  link->services = services;
  link->shareHandler = share;

  // Camera rig: the camera, its fit and its follow on one object, and the view-corner markers
  // riding with it.
  GameObject* rig = scene.CreateObject("CameraRig", game);
  rig->SetLocalPosition(kPlayerStart + Vec3{0, kCameraAbovePlayer, 0});
  auto* camera = rig->AddComponent<Camera>();
  camera->orthographicSize = kMainHalfHeight;
  if (resources.render()) camera->SetPixelSize(resources.render()->OutputSize());
  auto* fit = rig->AddComponent<CameraFit>();
  fit->SetExecutionOrder(kCameraFitOrder);
  fit->_adjustMode = CameraFit::Mode::Dynamic;
  fit->_verticalSnapMode = CameraFit::VecticalSnapMode::Bottom;
  fit->_horizontalSnapMode = CameraFit::HorizontalSnapMode::Center;
  fit->_mainAreaWidth = 2 * kMainHalfWidth;
  fit->_mainAreaHeight = 2 * kMainHalfHeight;
  fit->_horizontalSize = kMainHalfWidth;
  fit->_verticalSize = kMainHalfHeight;
  GameObject* topRight = scene.CreateObject("CameraTopRight", rig);
  GameObject* bottomLeft = scene.CreateObject("CameraBottomLeft", rig);

  // The cave wall behind everything rides with the camera, so the bricks and lava columns
  // slide past it as the view climbs and the shaft reads as deep.
  if (Sprite* wall = resources.LoadSprite(kBackWallSprite)) {
    GameObject* back = scene.CreateObject("BackWall", rig);
    back->SetLocalScale({kBackWallTileScale, kBackWallTileScale, 1});
    auto* sr = back->AddComponent<SpriteRenderer>();
    sr->sprite = wall;
    sr->sortingOrder = kBackWallOrder;
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->size = {kBackWallSize.x / kBackWallTileScale, kBackWallSize.y / kBackWallTileScale};
  }

  scene.CreateObject("AudioManager", game)->AddComponent<AudioManager>();

  PlayerController2D* player = BuildPlayer(scene, game, kPlayerStart);
  auto* follow = rig->AddComponent<ObjectFollow>();
  follow->target = &player->gameObject();
  follow->smoothing = kFollowSmoothing;
  follow->topOffset = kCameraAbovePlayer;

  GameObject* particles = scene.CreateObject("DestroyParticles", game);
  auto* burst = particles->AddComponent<ParticleBurst>();
  burst->sprite = particleSprite;
  burst->count = kBurstCount;
  burst->sortingOrder = kParticleSortingOrder;
  particles->SetActive(false);

  ItemsBgSpawner* background = BuildBackground(scene, resources, game, topRight, bottomLeft);
  BuildCaveSides(scene, resources, game, topRight, bottomLeft);
  BottomHazard* hazard = BuildBottomHazard(scene, resources, game);
  if (hazard) {
    hazard->bottomLeftTrans = bottomLeft;
    hazard->topRightTrans = topRight;
  }

  GameObject* obstacles = scene.CreateObject("Obstacles", game);
  ObstacleTemplates templates;
  if (options.obstaclePrefabs.empty())
    templates = BuildObstacleTemplates(scene, resources);
  else
    templates.obstaclePrefabs = options.obstaclePrefabs;

  auto* animUtils = scene.CreateObject("AnimUtils", game)->AddComponent<AnimUtils>();
  const UiControls controls = BuildUi(scene, resources, game);
  UIController* ui = controls.controller;
  ui->services = link;
  ui->shareHandler = link;
  ui->mainMenuElements->services = link;
  const ServiceScreens& screens = controls.services;
  consent->popUp = screens.consentNotice;
  screens.agree->AddClickListener([consent] { consent->AgreeClicked(); });
  screens.terms->AddClickListener([consent] { consent->OpenTos(); });
  screens.privacy->AddClickListener([consent] { consent->OpenPrivacy(); });
  screens.leaderboard->Bind(options.leaderboard, options.onlineBoard);
  screens.houseVideo->Bind(options.houseVideo);

  auto* controller = scene.CreateObject("GameController", game)->AddComponent<GameController>();
  controller->animUtils = animUtils;
  controller->creditPrefab = BuildCreditTemplate(scene, creditSprite);
  controller->obstaclePrefabs = templates.obstaclePrefabs;
  controller->multipleHeightPrefabs = templates.multipleHeightPrefabs;
  controller->tutorialObjectsPrefab = templates.tutorialObjectsPrefab;
  controller->cameraTopRight = topRight;
  controller->cameraBottomLeft = bottomLeft;
  controller->uiController = ui;
  controller->obstaclesParent = obstacles;
  controller->player = player;
  controller->destroyParticles = particles;
  controller->destroyParticlesSystem = burst;
  controller->particleGradient.SetAlphaKeys({{1, 0}, {kBurstAlphaEnd, 1}});
  controller->camObjFollow = follow;
  controller->bgItemSpawner = background;
  controller->bottomHazard = hazard;
  for (int i = 0; i < static_cast<int>(controller->tutorialObjectsPrefab.size()); ++i) {
    GameObject* at = scene.CreateObject("TutorialObstaclePoint" + std::to_string(i), game);
    at->SetLocalPosition({0, i == 0 ? kTutorialSlidesY : kTutorialSwingY, 0});
    controller->tutorialObstaclePoint.push_back(at);
  }
  for (std::size_t i = 0; i < std::size(kTutorialStops); ++i) {
    GameObject* at = scene.CreateObject("TutorialPoint" + std::to_string(i), game);
    at->SetLocalPosition({0, kTutorialStops[i].height, 0});
    auto* point = at->AddComponent<TutorialPoint>();
    point->waitTime = kTutorialStops[i].waitTime;
    controller->tutorialPoints.push_back(point);
  }
  // The controls that reach play go through the game controller's public operations.
  if (controls.play) controls.play->AddClickListener([controller] { controller->RestartGame(); });
  if (controls.pause) controls.pause->AddClickListener([controller] { controller->ToggleGame(); });
  if (controls.tutorialStart)
    controls.tutorialStart->AddClickListener([controller] { controller->QuitTutorialStartGame(); });
  // Watching the tutorial again from the menu: the back key brings the player back there.
  if (controls.howToPlay) controls.howToPlay->AddClickListener([controller] { controller->StartTutorial(false); });
  BuildFeedback(scene, resources, game, *controller, *camera);

  game->SetActive(true);
  return true;
}

}  // namespace glint
