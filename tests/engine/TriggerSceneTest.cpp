// Trigger contacts as the game sees them: reported once per contact to both objects, after
// the physics step's updates, filtered by layers, and quiet for disabled colliders.
#include <gtest/gtest.h>

#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Scene.h"

namespace glint {
namespace {

class ContactLog : public ComponentT<ContactLog> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    log->push_back(gameObject().name() + "<-" + other.gameObject().name());
  }
};

struct TriggerTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports
  Scene scene;
  TriggerSystem triggers{scene};

  GameObject* Make(const std::string& name, Vec3 pos, int layer) {
    GameObject* o = scene.CreateObject(name);
    o->SetActive(false);
    o->SetLocalPosition(pos);
    o->SetLayer(layer);
    o->AddComponent<ContactLog>()->log = &log;
    return o;
  }
  void Activate(GameObject* o) { o->SetActive(true); }
  void Step() { scene.RunFrame(GameClock::kFixedStep); }
};

TEST_F(TriggerTest, ContactReportsOnceToBothAndAgainAfterItEnded) {
  GameObject* player = Make("player", {0, 0, 0}, 11);
  auto* cap = player->AddComponent<CapsuleCollider2D>();
  cap->size = {1, 3};
  GameObject* saw = Make("saw", {0.9f, 0, 0}, 10);
  saw->AddComponent<CircleCollider2D>()->radius = 0.5f;
  Activate(player);
  Activate(saw);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"player<-saw", "saw<-player"}));
  Step();
  EXPECT_EQ(log.size(), 2u) << "a lasting contact reports nothing more";
  saw->SetLocalPosition({5, 0, 0});
  Step();
  saw->SetLocalPosition({0.9f, 0, 0});
  Step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, ContactSeesTransformsAsFixedUpdateLeftThem) {
  struct Mover : ComponentT<Mover> {
    void FixedUpdate() override { gameObject().SetLocalPosition({0, 0, 0}); }
  };
  GameObject* a = Make("a", {10, 0, 0}, 0);
  a->AddComponent<BoxCollider2D>();
  a->AddComponent<Mover>();
  GameObject* b = Make("b", {0, 0, 0}, 0);
  b->AddComponent<BoxCollider2D>();
  Activate(a);
  Activate(b);
  Step();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, LayerMatrixFiltersPairs) {
  triggers.layers().SetCollides(9, 11, false);
  GameObject* a = Make("a", {0, 0, 0}, 9);
  a->AddComponent<BoxCollider2D>();
  GameObject* b = Make("b", {0, 0, 0}, 11);
  b->AddComponent<BoxCollider2D>();
  Activate(a);
  Activate(b);
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, DisabledColliderAndInactiveObjectDoNotTouch) {
  GameObject* a = Make("a", {0, 0, 0}, 0);
  auto* box = a->AddComponent<BoxCollider2D>();
  GameObject* b = Make("b", {0, 0, 0}, 0);
  b->AddComponent<BoxCollider2D>();
  Activate(a);
  Activate(b);
  box->SetEnabled(false);
  Step();
  EXPECT_TRUE(log.empty());
  box->SetEnabled(true);
  Step();
  EXPECT_EQ(log.size(), 2u);
  // Deactivating ends the contact, so touching again after reactivation reports again.
  b->SetActive(false);
  Step();
  b->SetActive(true);
  Step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, MirroredAndRotatedParentsPlaceTheColliderInTheWorld) {
  // A box offset to the right of its object, under a parent mirrored in x, ends up on the
  // left: it touches a probe at x = -2 and not one at x = +2.
  GameObject* parent = scene.CreateObject("parent");
  parent->SetLocalScale({-1, 1, 1});
  GameObject* child = Make("child", {0, 0, 0}, 0);
  child->SetParent(parent, false);
  auto* box = child->AddComponent<BoxCollider2D>();
  box->offset = {2, 0};
  box->size = {0.5f, 0.5f};
  GameObject* left = Make("left", {-2, 0, 0}, 0);
  left->AddComponent<CircleCollider2D>()->radius = 0.1f;
  GameObject* right = Make("right", {2, 0, 0}, 0);
  right->AddComponent<CircleCollider2D>()->radius = 0.1f;
  Activate(child);
  Activate(left);
  Activate(right);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"child<-left", "left<-child"}));
  // A quarter turn of the parent carries the box to (0, -2) (mirrored x, then rotated).
  log.clear();
  parent->SetLocalRotation(90);
  GameObject* below = Make("below", {0, -2, 0}, 0);
  below->AddComponent<CircleCollider2D>()->radius = 0.1f;
  Activate(below);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"child<-below", "below<-child"}));
}

TEST_F(TriggerTest, HandlerThatDeactivatesTheOtherObjectStillCountsOnce) {
  struct Eater : ComponentT<Eater> {
    int eaten = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
      other.gameObject().SetActive(false);
      ++eaten;
    }
  };
  GameObject* a = Make("a", {0, 0, 0}, 11);
  a->AddComponent<BoxCollider2D>();
  auto* eater = a->AddComponent<Eater>();
  GameObject* gate = Make("gate", {0, 0, 0}, 9);
  gate->AddComponent<BoxCollider2D>();
  Activate(a);
  Activate(gate);
  Step();
  Step();
  EXPECT_EQ(eater->eaten, 1);
  EXPECT_FALSE(gate->activeSelf());
}

}  // namespace
}  // namespace glint
