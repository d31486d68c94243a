#include "Box2dScene.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "platform/physics/WorldShape.h"

namespace glint::physics::bench {
namespace {

// Sensors have no contacts to solve: one iteration each is all the solver could use.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

void AddFixture(b2Body* body, const b2Shape& shape, int layer, const LayerMatrix& layers) {
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.filter.categoryBits = static_cast<uint16>(1u << layer);
  def.filter.maskBits = static_cast<uint16>(layers.MaskOf(layer) & 0xFFFFu);
  body->CreateFixture(&def);
}

// The body carries position and angle; the scale goes into the fixture's geometry, which is
// exactly our world shape of an object with that scale at the origin.
void AddFixtureFor(b2Body* body, const MovingBody& source, const LayerMatrix& layers) {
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
    const Vec2 spine = capsule.b - capsule.a;
    const float halfLength = Length(spine) * 0.5f;
    if (halfLength > 0.0f) {
      // A box one slop thick along the spine, rounded out to the capsule's radius: within
      // a fraction of the slop of the true capsule, and one convex shape to test.
      b2PolygonShape rounded;
      rounded.SetAsBox(halfLength, b2_linearSlop, ToB2((capsule.a + capsule.b) * 0.5f),
                       std::atan2(spine.y, spine.x));
      rounded.m_radius = std::max(capsule.radius - b2_linearSlop, 0.0f);
      AddFixture(body, rounded, source.layer, layers);
    } else {
      b2CircleShape disc;
      disc.m_p = ToB2(capsule.a);
      disc.m_radius = capsule.radius;
      AddFixture(body, disc, source.layer, layers);
    }
  }
}

}  // namespace

Box2dScene::Box2dScene(const MovingScene& scene) : world_(b2Vec2(0.0f, 0.0f)) {
  world_.SetContactListener(&counter_);
  for (const MovingBody& body : scene.bodies) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = false;
    def.gravityScale = 0.0f;
    def.position = ToB2(body.position);
    def.angle = body.degrees * kDegToRad;
    b2Body* b = world_.CreateBody(&def);
    AddFixtureFor(b, body, scene.layers);
    bodies_.push_back(b);
  }
}

std::size_t Box2dScene::Step(const MovingScene& scene) {
  const std::size_t before = counter_.began;
  Place(scene);
  world_.Step(MovingScene::kStepSeconds, kVelocityIterations, kPositionIterations);
  return counter_.began - before;
}

std::size_t Box2dScene::UpdateContacts(const MovingScene& scene) {
  const std::size_t before = counter_.began;
  Place(scene);
  // The world hands out its contact manager read-only; these two calls are the ones its own
  // step makes for the broad phase and the contact update.
  auto& contacts = const_cast<b2ContactManager&>(world_.GetContactManager());
  contacts.FindNewContacts();
  contacts.Collide();
  return counter_.began - before;
}

std::size_t Box2dScene::TouchingBodyPairs() const {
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

void Box2dScene::Place(const MovingScene& scene) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const MovingBody& body = scene.bodies[i];
    bodies_[i]->SetTransform(ToB2(body.position), body.degrees * kDegToRad);
  }
}

}  // namespace glint::physics::bench
