// Cloning templates: hierarchy, values, and references re-pointed into the clone.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"

namespace glint {
namespace {

class Linker : public ComponentT<Linker> {
 public:
  GameObject* target = nullptr;
  Linker* peer = nullptr;
  std::vector<GameObject*> many;
  int value = 0;
  int awakeCount = 0;
  bool targetSeenAtAwake = false;
  void Awake() override {
    ++awakeCount;
    targetSeenAtAwake = target != nullptr && !scene().IsTemplate(target);
  }
  void VisitReferences(ReferenceVisitor& visit) override {
    visit(target);
    visit(peer);
    visit(many);
  }
};

TEST(Instantiate, RemapsReferencesInsideTheTemplateAndKeepsOutsideOnes) {
  Scene scene;
  GameObject* outside = scene.CreateObject("outside");
  GameObject* tpl = scene.CreateTemplate("tpl");
  GameObject* child = scene.CreateObject("child", tpl);
  child->SetLocalPosition({1, 2, 0});
  child->SetLayer(10);
  auto* rootLink = tpl->AddComponent<Linker>();
  auto* childLink = child->AddComponent<Linker>();
  rootLink->target = child;
  rootLink->peer = childLink;
  rootLink->many = {child, outside, tpl};
  rootLink->value = 7;
  childLink->target = outside;
  EXPECT_EQ(rootLink->awakeCount, 0) << "templates never wake";

  GameObject* parent = scene.CreateObject("parent");
  GameObject* clone = scene.Instantiate(*tpl, parent);
  GameObject* cloneChild = clone->FindChild("child");
  ASSERT_NE(cloneChild, nullptr);
  auto* cloneLink = clone->GetComponent<Linker>();
  EXPECT_EQ(cloneLink->target, cloneChild);
  EXPECT_EQ(cloneLink->peer, cloneChild->GetComponent<Linker>());
  EXPECT_EQ(cloneLink->many, (std::vector<GameObject*>{cloneChild, outside, clone}));
  EXPECT_EQ(cloneLink->value, 7);
  EXPECT_EQ(cloneChild->GetComponent<Linker>()->target, outside);
  EXPECT_EQ(cloneChild->layer(), 10);
  EXPECT_EQ(cloneChild->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(clone->parent(), parent);
  // Awake sees the references already re-pointed.
  EXPECT_EQ(cloneLink->awakeCount, 1);
  EXPECT_TRUE(cloneLink->targetSeenAtAwake);
  // The template is untouched.
  EXPECT_EQ(rootLink->target, child);
}

TEST(Instantiate, InactiveTemplateGivesInactiveCloneThatWakesOnActivation) {
  Scene scene;
  GameObject* tpl = scene.CreateTemplate("tpl");
  tpl->SetActive(false);
  tpl->AddComponent<Linker>();
  GameObject* clone = scene.Instantiate(*tpl);
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_EQ(clone->GetComponent<Linker>()->awakeCount, 0);
  clone->SetActive(true);
  EXPECT_EQ(clone->GetComponent<Linker>()->awakeCount, 1);
}

TEST(Instantiate, CloneOfAPlayingObjectCopiesItsCurrentValues) {
  Scene scene;
  GameObject* live = scene.CreateObject("live");
  live->AddComponent<Linker>()->value = 3;
  live->SetLocalRotation(45);
  GameObject* clone = scene.Instantiate(*live);
  EXPECT_EQ(clone->GetComponent<Linker>()->value, 3);
  EXPECT_FLOAT_EQ(clone->localRotation(), 45);
  EXPECT_NE(clone->GetComponent<Linker>(), live->GetComponent<Linker>());
}

}  // namespace
}  // namespace glint
