// Contacts of the creature routed by the other object's layer, through real triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Scene.h"
#include "player/PlayerController2D.h"
#include "scene/GameSceneParts.h"

namespace glint {
namespace {

// Fixture around one creature built at the origin. A test places colliders on it, runs frames and
// reads the reports back from the log as short strings such as "loss:saw".
class PlayerContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root stays inactive until BuildPlayer has returned, so the creature becomes active as a
    // finished whole.
    GameObject* root = scene.CreateObject("Root");
    root->SetActive(false);
    player = BuildPlayer(scene, root, {0, 0, 0});
    root->SetActive(true);
  }
  // The object is given no position, so it is expected to overlap the creature at the origin.
  // Layer and box size are set while it is inactive, so it is complete when switched on.
  GameObject* Touching(int layer, const std::string& name) {
    GameObject* o = scene.CreateObject(name);
    o->SetActive(false);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider2D>()->size = {2, 2};
    o->SetActive(true);
    return o;
  }
  void Step() {
    scene.input().BeginFrame(false, {}, false, {1080, 1920});
    scene.RunFrame(0.02);
  }
  void Listen() {
    // Loss is a single handler that gets assigned, while score and credit are events with
    // subscriptions, which the fixture holds for the length of the test.
    player->gameOverAction = [this](GameObject* o) { log.push_back("loss:" + o->name()); };
    scoreSub = player->onPlayerScoreHit.Add([this](GameObject* o) {
      // The active state is read during the report, so the entry tells whether the gate was
      // already off at that moment.
      log.push_back(std::string("score:") + o->name() + (o->activeSelf() ? ":active" : ":off"));
    });
    creditSub = player->onPlayerCreditHit.Add([this](GameObject* o) { log.push_back("credit:" + o->name()); });
  }

  Scene scene;
  TriggerSystem triggers{scene};
  PlayerController2D* player = nullptr;
  std::vector<std::string> log;
  Subscription scoreSub, creditSub;
};

TEST_F(PlayerContactTest, EachLayerReachesItsReport) {
  Listen();
  Touching(PlayerController2D::LAYER_OBSTACLE, "saw");
  Touching(PlayerController2D::LAYER_CREDIT, "coin");
  Step();
  // Both objects still overlap in the second frame, so a contact reported per frame would leave
  // more than two entries.
  Step();
  // The order of two contacts within one frame is not part of this test, so the log is sorted
  // first.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"credit:coin", "loss:saw"})) << "once per contact";
}

TEST_F(PlayerContactTest, GateIsSwitchedOffBeforeItsReportSoItScoresOnce) {
  Listen();
  GameObject* gate = Touching(PlayerController2D::LAYER_SCORE, "gate");
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"score:gate:off"}));
  EXPECT_FALSE(gate->activeSelf());
  gate->SetActive(true);  // even shown again while still touching, it starts a new contact
  Step();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(gate->activeSelf());
}

TEST_F(PlayerContactTest, OtherLayersAreIgnored) {
  Listen();
  for (int layer : {0, 8, 11, 13}) Touching(layer, "layer" + std::to_string(layer));
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(PlayerContactTest, WithoutListenersContactsDoNothing) {
  GameObject* saw = Touching(PlayerController2D::LAYER_OBSTACLE, "saw");
  GameObject* coin = Touching(PlayerController2D::LAYER_CREDIT, "coin");
  GameObject* gate = Touching(PlayerController2D::LAYER_SCORE, "gate");
  const bool paused = player->IsPaused();
  const bool activated = player->PlayerActivated();
  const bool shown = player->Show();
  Step();
  EXPECT_TRUE(saw->activeSelf());
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_FALSE(gate->activeSelf()) << "the gate is switched off by the contact itself";
  EXPECT_EQ(player->IsPaused(), paused) << "no loss without a loss handler";
  EXPECT_EQ(player->PlayerActivated(), activated);
  EXPECT_EQ(player->Show(), shown);
  // The contacts were handled, not kept for later: listeners added now hear nothing of them.
  Listen();
  // Saw and coin are still active and touching, so this frame also shows that a lasting contact is
  // not reported as a new one.
  Step();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace glint
