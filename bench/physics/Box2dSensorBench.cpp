// The same moving scene through Box2D 2.4, for comparison only: sensor fixtures with the same
// shapes, moved to the same transforms, then one world step finds and updates the contacts.
// Box2D only pairs bodies when one of them is dynamic, so the bodies are dynamic, without
// gravity or sleep, and are placed by SetTransform each step exactly like our pass is fed.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "MovingScene.h"
#include "platform/physics/PairFinder.h"
#include "platform/physics/WorldShape.h"

namespace glint::physics::bench {
namespace {

constexpr std::uint32_t kSeed = 1234;
constexpr int kWarmUpSteps = MovingScene::kPeriodSteps;
// Sensors have no contacts to solve: one iteration each is all the solver could use.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

class BeginCounter : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++began; }
  std::size_t began = 0;
};

class Box2dScene {
 public:
  explicit Box2dScene(const MovingScene& scene) : world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(&counter_);
    for (const MovingBody& body : scene.bodies) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.allowSleep = false;
      def.gravityScale = 0.0f;
      def.position = ToB2(body.position);
      def.angle = body.degrees * kDegToRad;
      b2Body* b = world_.CreateBody(&def);
      AddFixtures(b, body, scene.layers);
      bodies_.push_back(b);
    }
  }

  /// One whole world step after placing the bodies; returns the fixture contacts that began.
  std::size_t Step(const MovingScene& scene) {
    const std::size_t before = counter_.began;
    Place(scene);
    world_.Step(MovingScene::kStepSeconds, kVelocityIterations, kPositionIterations);
    return counter_.began - before;
  }

  /// Only what a trigger pass needs of a step: placing the bodies (which moves their
  /// broad-phase proxies), new pairs from the broad phase, and the contacts' overlap update.
  std::size_t UpdateContacts(const MovingScene& scene) {
    const std::size_t before = counter_.began;
    Place(scene);
    // The world hands out its contact manager read-only; these two calls are the ones its
    // own step makes for the broad phase and the contact update.
    auto& contacts = const_cast<b2ContactManager&>(world_.GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    return counter_.began - before;
  }

  /// Pairs of bodies with at least one touching fixture pair (a capsule is three fixtures).
  std::size_t TouchingBodyPairs() const {
    std::vector<std::pair<const b2Body*, const b2Body*>> pairs;
    for (const b2Contact* c = world_.GetContactList(); c != nullptr; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      const b2Body* a = c->GetFixtureA()->GetBody();
      const b2Body* b = c->GetFixtureB()->GetBody();
      pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(pairs.begin(), pairs.end());
    return static_cast<std::size_t>(std::unique(pairs.begin(), pairs.end()) - pairs.begin());
  }

 private:
  void Place(const MovingScene& scene) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      const MovingBody& body = scene.bodies[i];
      bodies_[i]->SetTransform(ToB2(body.position), body.degrees * kDegToRad);
    }
  }

  static void AddFixture(b2Body* body, const b2Shape& shape, int layer, const LayerMatrix& layers) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.filter.categoryBits = static_cast<uint16>(1u << layer);
    def.filter.maskBits = static_cast<uint16>(layers.MaskOf(layer) & 0xFFFFu);
    body->CreateFixture(&def);
  }

  // The body carries position and angle; the scale goes into the fixture's geometry, which is
  // exactly our world shape of an object with that scale at the origin.
  static void AddFixtures(b2Body* body, const MovingBody& source, const LayerMatrix& layers) {
    const Affine scaleOnly = Affine::Trs({}, 0.0f, source.scale);
    const WorldShape local = ToWorld(source.shape, scaleOnly);
    if (const auto* quad = std::get_if<WorldQuad>(&local)) {
      b2Vec2 corners[4];
      for (int i = 0; i < 4; ++i) corners[i] = ToB2(quad->corners[i]);
      b2PolygonShape polygon;
      polygon.Set(corners, 4);
      AddFixture(body, polygon, source.layer, layers);
    } else if (const auto* circle = std::get_if<WorldCircle>(&local)) {
      b2CircleShape disc;
      disc.m_p = ToB2(circle->center);
      disc.m_radius = circle->radius;
      AddFixture(body, disc, source.layer, layers);
    } else {
      const auto& capsule = std::get<WorldCapsule>(local);
      for (Vec2 end : {capsule.a, capsule.b}) {
        b2CircleShape cap;
        cap.m_p = ToB2(end);
        cap.m_radius = capsule.radius;
        AddFixture(body, cap, source.layer, layers);
      }
      const Vec2 spine = capsule.b - capsule.a;
      const float halfLength = Length(spine) * 0.5f;
      if (halfLength > 0.0f) {
        b2PolygonShape middle;
        middle.SetAsBox(halfLength, capsule.radius, ToB2((capsule.a + capsule.b) * 0.5f),
                        std::atan2(spine.y, spine.x));
        AddFixture(body, middle, source.layer, layers);
      }
    }
  }

  b2World world_;
  BeginCounter counter_;
  std::vector<b2Body*> bodies_;
};

std::size_t GlintPairCount(const MovingScene& scene) {
  std::vector<ColliderProxy> proxies;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const MovingBody& body = scene.bodies[i];
    const WorldShape shape = ToWorld(body.shape, body.Transform());
    proxies.push_back({static_cast<ColliderId>(i), body.layer, shape, BoundsOf(shape)});
  }
  PairFinder finder;
  return finder.FindPairs(proxies, scene.layers).size();
}

template <std::size_t (Box2dScene::*kStep)(const MovingScene&)>
void RunBox2d(benchmark::State& state) {
  MovingScene scene = MovingScene::Build(static_cast<int>(state.range(0)), kSeed);
  auto box2d = std::make_unique<Box2dScene>(scene);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Advance();
    ((*box2d).*kStep)(scene);
  }
  std::size_t began = 0;
  for (auto _ : state) {
    scene.Advance();
    began += ((*box2d).*kStep)(scene);
  }
  using benchmark::Counter;
  state.counters["began"] = Counter(static_cast<double>(began), Counter::kAvgIterations);
  // Agreement check on the scene as it stands now: Box2D's polygons carry a thin skin
  // (b2_polygonRadius), so its count may run a little higher than our exact one.
  state.counters["pairs_last_step"] = static_cast<double>(box2d->TouchingBodyPairs());
  state.counters["glint_pairs_last_step"] = static_cast<double>(GlintPairCount(scene));
}

void BM_Box2dSensorStep(benchmark::State& state) { RunBox2d<&Box2dScene::Step>(state); }
BENCHMARK(BM_Box2dSensorStep)->Arg(300)->Arg(1000);

void BM_Box2dContactUpdate(benchmark::State& state) {
  RunBox2d<&Box2dScene::UpdateContacts>(state);
}
BENCHMARK(BM_Box2dContactUpdate)->Arg(300)->Arg(1000);

}  // namespace
}  // namespace glint::physics::bench
