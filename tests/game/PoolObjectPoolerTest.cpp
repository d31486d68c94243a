// The object pool: reuse order, refusals, and what a spawn and a return do to a clone.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "session/ObjectPooler.h"

namespace glint {
namespace {

// Fixture with one template and its pool. Members are initialised in declaration order, so the
// scene has to come before the template and the template before the pool.
struct PoolTest : ::testing::Test {
  Scene scene;
  GameObject* prefab = scene.CreateTemplate("Piece");
  ObjectPooler pool{prefab};
};

TEST_F(PoolTest, NewCloneStartsAsTheTemplateAndIsAClone) {
  // The template is moved after the pool was built, yet the clone has the new position: it is
  // copied at the spawn.
  prefab->SetLocalPosition({3, 4, 0});
  GameObject* a = pool.Spawn();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, prefab);
  EXPECT_FALSE(scene.IsTemplate(a));
  EXPECT_EQ(a->localPosition(), (Vec3{3, 4, 0}));
  EXPECT_EQ(pool.SpawnedClones().size(), 1u);
}

TEST_F(PoolTest, ReturnDeactivatesDetachesAndKeepsLocalValues) {
  GameObject* parent = scene.CreateObject("Parent");
  // The distant parent tells local from world values: keeping the world position on detaching
  // would give x = 101 instead of 1.
  parent->SetLocalPosition({100, 0, 0});
  GameObject* a = pool.Spawn();
  a->SetParent(parent, false);
  a->SetLocalPosition({1, 2, 0});
  a->SetActive(true);
  pool.Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->position(), (Vec3{1, 2, 0}));
  // A spawn hands it back as it was returned: inactive, parentless, in place.
  GameObject* again = pool.Spawn();
  EXPECT_EQ(again, a);
  EXPECT_FALSE(again->activeSelf());
  EXPECT_EQ(again->parent(), nullptr);
}

TEST_F(PoolTest, LastReturnedIsReusedFirst) {
  GameObject* a = pool.Spawn();
  GameObject* b = pool.Spawn();
  GameObject* c = pool.Spawn();
  // Only a and c go back while b stays out, so the third spawn below finds nothing waiting and has
  // to make a new clone.
  pool.Despawn(a);
  pool.Despawn(c);
  EXPECT_EQ(pool.Spawn(), c);
  EXPECT_EQ(pool.Spawn(), a);
  GameObject* d = pool.Spawn();
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
}

TEST_F(PoolTest, SecondReturnOfTheSameCloneDoesNothing) {
  GameObject* a = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(a);
  EXPECT_EQ(pool.DespawnedClones().size(), 1u);
  EXPECT_EQ(pool.Spawn(), a);
  // The first spawn used up the single entry, so this one needs a new clone.
  EXPECT_NE(pool.Spawn(), a) << "listed once for reuse, so it is not handed out twice";
}

TEST_F(PoolTest, ForeignObjectIsLeftActiveAndInPlace) {
  ObjectPooler other{scene.CreateTemplate("Other")};
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* foreign = other.Spawn();
  foreign->SetParent(parent, false);
  foreign->SetActive(true);
  // The pool refuses a clone that another pool made, and null as well, without touching the object
  // or its own lists.
  pool.Despawn(foreign);
  pool.Despawn(nullptr);
  EXPECT_TRUE(foreign->activeSelf());
  EXPECT_EQ(foreign->parent(), parent);
  EXPECT_TRUE(pool.DespawnedClones().empty());
  // The refused clone still counts as handed out by the pool it came from.
  EXPECT_EQ(other.SpawnedClones().size(), 1u);
}

TEST_F(PoolTest, DestroyedWaitingCloneIsSkipped) {
  GameObject* a = pool.Spawn();
  GameObject* b = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(b);
  // As the last one returned, b would be next in line, so the following spawn has to step past it
  // to reach a.
  scene.DestroyImmediate(b);
  EXPECT_EQ(pool.Spawn(), a) << "an older returned clone serves instead";
  GameObject* fresh = pool.Spawn();
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
  EXPECT_FALSE(fresh->destroyed());
}

TEST_F(PoolTest, DestroyedOrMissingTemplateHandsOutNothing) {
  GameObject* a = pool.Spawn();
  pool.Despawn(a);
  // A waiting clone does not help here: without a living template the pool returns null, so
  // callers must be ready for that.
  scene.DestroyImmediate(prefab);
  EXPECT_EQ(pool.Spawn(), nullptr) << "even with a returned clone waiting";
  // A pool may be built without a template; it then hands out null just the same.
  ObjectPooler empty{nullptr};
  EXPECT_EQ(empty.Spawn(), nullptr);
}

}  // namespace
}  // namespace glint
