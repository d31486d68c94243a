// World transforms are kept with each object and rebuilt when read after a change. These tests
// check that what is read always equals what a rebuild from the local values gives, bit for
// bit, whatever was read or changed before, and that the hierarchy operations keep it so.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Scene.h"

namespace glint {
namespace {

// The world values rebuilt from scratch from the local values up the parent chain.
struct Pose {
  Affine m;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  float z = 0;
};

Pose Reference(const GameObject& o) {
  const Vec3 lp = o.localPosition();
  const Vec3 ls = o.localScale();
  const Affine local = Affine::Trs(lp.xy(), o.localRotation(), {ls.x, ls.y});
  if (!o.parent()) return {local, o.localRotation(), ls, lp.z};
  const Pose p = Reference(*o.parent());
  return {p.m * local, p.rotation + o.localRotation(),
          {p.scale.x * ls.x, p.scale.y * ls.y, p.scale.z * ls.z}, p.z + lp.z};
}

void ExpectMatchesReference(const GameObject& o, const std::string& where) {
  SCOPED_TRACE(where + ": object " + o.name());
  const Pose want = Reference(o);
  const Affine got = o.localToWorld();
  EXPECT_EQ(got.a, want.m.a);
  EXPECT_EQ(got.b, want.m.b);
  EXPECT_EQ(got.c, want.m.c);
  EXPECT_EQ(got.d, want.m.d);
  EXPECT_EQ(got.tx, want.m.tx);
  EXPECT_EQ(got.ty, want.m.ty);
  EXPECT_EQ(o.position(), (Vec3{want.m.tx, want.m.ty, want.z}));
  EXPECT_EQ(o.rotation(), want.rotation);
  EXPECT_EQ(o.lossyScale(), want.scale);
}

void ExpectNear(Vec3 got, Vec3 want) {
  constexpr float kTolerance = 1e-4f;
  EXPECT_NEAR(got.x, want.x, kTolerance);
  EXPECT_NEAR(got.y, want.y, kTolerance);
  EXPECT_NEAR(got.z, want.z, kTolerance);
}

TEST(TransformCache, ChildSeesEveryChangeAboveItReadBeforeAndAfter) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* mid = scene.CreateObject("mid", root);
  GameObject* leaf = scene.CreateObject("leaf", mid);
  mid->SetLocalPosition({2, 0, 1});
  leaf->SetLocalPosition({1, 0, 0.5f});
  ExpectNear(leaf->position(), {3, 0, 1.5f});  // caches now clean down the chain

  root->SetLocalPosition({10, 5, 0});
  ExpectNear(leaf->position(), {13, 5, 1.5f});
  root->SetLocalRotation(90);
  ExpectNear(leaf->position(), {10, 8, 1.5f});
  EXPECT_EQ(leaf->rotation(), 90);
  root->SetLocalScale({-2, 1, 1});  // mirrored after the turn: x local maps to -2 * y world
  ExpectNear(leaf->position(), {10, -1, 1.5f});
  EXPECT_EQ(leaf->lossyScale(), (Vec3{-2, 1, 1}));
  mid->SetLocalRotation(-90);  // a change in the middle reaches the leaf and not the root
  ExpectMatchesReference(*leaf, "after mid turned");
  ExpectNear(root->position(), {10, 5, 0});
}

TEST(TransformCache, ShearUnderATurnedChildOfAStretchedParent) {
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  parent->SetLocalScale({2, 1, 1});
  GameObject* child = scene.CreateObject("child", parent);
  child->SetLocalRotation(45);
  GameObject* point = scene.CreateObject("point", child);
  point->SetLocalPosition({1, 1, 0});
  // (1, 1) turned 45 degrees is (0, 1.414); stretching x leaves it there.
  ExpectNear(point->position(), {0, 1.41421356f, 0});
  const Affine m = child->localToWorld();
  EXPECT_NE(m.a * m.c + m.b * m.d, 0.0f);  // the axes are no longer perpendicular
  ExpectMatchesReference(*point, "sheared");
}

TEST(TransformCache, ReparentingKeepsTheWorldPoseThenFollowsTheNewParent) {
  Scene scene;
  GameObject* from = scene.CreateObject("from");
  from->SetLocalPosition({1, 2, 0});
  from->SetLocalRotation(30);
  GameObject* to = scene.CreateObject("to");
  to->SetLocalPosition({-4, 3, 2});
  to->SetLocalRotation(90);
  to->SetLocalScale({-1, 2, 1});
  GameObject* o = scene.CreateObject("o", from);
  o->SetLocalPosition({3, 0, 1});
  GameObject* under = scene.CreateObject("under", o);
  under->SetLocalPosition({0, 1, 0});

  const Vec3 before = o->position();
  const float rotationBefore = o->rotation();
  const Vec3 underBefore = under->position();
  o->SetParent(to, true);
  ExpectNear(o->position(), before);
  EXPECT_NEAR(o->rotation(), rotationBefore, 1e-4f);
  ExpectMatchesReference(*under, "kept pose");

  to->SetLocalPosition(to->localPosition() + Vec3{0, 10, 0});
  ExpectNear(o->position(), before + Vec3{0, 10, 0});
  from->SetLocalPosition({100, 100, 0});  // the old parent no longer moves it
  ExpectNear(o->position(), before + Vec3{0, 10, 0});
  EXPECT_NE(under->position(), underBefore);
  ExpectMatchesReference(*under, "new parent moved");

  o->SetParent(nullptr, false);  // local values kept: now they are world values
  ExpectNear(o->position(), o->localPosition());
  ExpectMatchesReference(*under, "unparented");
}

TEST(TransformCache, CloneTakesItsNewParentsPlaceAndLeavesTheOriginal) {
  Scene scene;
  GameObject* holder = scene.CreateObject("holder");
  holder->SetLocalPosition({5, 0, 0});
  GameObject* original = scene.CreateObject("original", holder);
  original->SetLocalPosition({1, 1, 0});
  GameObject* part = scene.CreateObject("part", original);
  part->SetLocalPosition({0, 2, 0});
  ExpectNear(part->position(), {6, 3, 0});  // the original's caches are clean

  GameObject* elsewhere = scene.CreateObject("elsewhere");
  elsewhere->SetLocalPosition({-10, 0, 0});
  elsewhere->SetLocalRotation(180);
  GameObject* clone = scene.Instantiate(*original, elsewhere);
  ExpectNear(clone->FindChild("part")->position(), {-11, -3, 0});
  ExpectNear(part->position(), {6, 3, 0});
  GameObject* rootClone = scene.Instantiate(*part);  // a root clone keeps its local values
  ExpectNear(rootClone->position(), {0, 2, 0});
}

TEST(TransformCache, DestroyedObjectLeavesItsParentAndReadsAsARoot) {
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  parent->SetLocalPosition({7, 0, 0});
  GameObject* child = scene.CreateObject("child", parent);
  child->SetLocalPosition({1, 0, 0});
  ExpectNear(child->position(), {8, 0, 0});
  scene.DestroyImmediate(child);
  ExpectNear(child->position(), {1, 0, 0});
}

// Random edits and reads over a small forest with a deep chain: whatever mix of stale and
// fresh caches they leave, every read must equal a rebuild from scratch.
TEST(TransformCache, RandomEditsAndReadsAlwaysAgreeWithARebuild) {
  Scene scene;
  std::vector<GameObject*> objects;
  GameObject* chain = nullptr;
  for (int i = 0; i < 12; ++i) {
    chain = scene.CreateObject("chain" + std::to_string(i), chain);
    objects.push_back(chain);
  }
  for (int i = 0; i < 6; ++i) {
    GameObject* r = scene.CreateObject("root" + std::to_string(i));
    objects.push_back(r);
    objects.push_back(scene.CreateObject("kid" + std::to_string(i), r));
  }

  std::mt19937 rng(20240611u);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto real = [&](float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() % 10001u) / 10000.0f;
  };
  // Quarter turns, ordinary angles and a large accumulated one.
  const float angles[] = {0, 90, 180, -90, 270, 30, -45.5f, 1000, 12.25f};
  // Mirrors, stretches and the odd flattened axis.
  const Vec3 scales[] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {2, 0.5f, 1}, {-3, 2, 1},
                         {0.25f, 0.25f, 2}, {0, 1, 1}};
  auto any = [&]() { return objects[pick(objects.size())]; };
  auto live = [&]() {
    GameObject* o = any();
    return o->destroyed() ? nullptr : o;
  };

  for (int step = 0; step < 600; ++step) {
    GameObject* o = any();
    switch (pick(9)) {
      case 0: o->SetLocalPosition({real(-20, 20), real(-20, 20), real(-2, 2)}); break;
      case 1: o->SetLocalRotation(angles[pick(std::size(angles))]); break;
      case 2: o->SetLocalScale(scales[pick(std::size(scales))]); break;
      case 3: o->SetPosition({real(-20, 20), real(-20, 20), real(-2, 2)}); break;
      case 4: o->SetRotation(angles[pick(std::size(angles))]); break;
      case 5: o->SetParent(pick(4) == 0 ? nullptr : live(), pick(2) == 0); break;
      case 6:
        if (objects.size() < 60 && !o->destroyed()) {
          GameObject* clone = scene.Instantiate(*o, pick(3) ? live() : nullptr);
          objects.push_back(clone);
          for (GameObject* part : clone->children()) objects.push_back(part);
        }
        break;
      case 7:
        if (pick(4) == 0) scene.DestroyImmediate(o);
        break;
      default: break;  // a step of reads only
    }
    // Read a few, so that some caches are fresh and some stale at the next edit.
    for (int r = 0; r < 3; ++r) (void)any()->position();
    if (step % 25 == 0 || step == 599) {
      for (GameObject* each : objects) ExpectMatchesReference(*each, "step " + std::to_string(step));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace glint
