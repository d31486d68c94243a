#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace glint {

namespace {
constexpr float kSpinMax = 360;       // degrees per second either way
constexpr float kShrinkOverLife = 0.6f;  // a particle ends at 40 % of its start size
constexpr float kHalfDiagonal = 0.7072f;  // of a unit square, rounded up
}

void ParticleBurst::Awake() { particles_.reserve(static_cast<std::size_t>(std::max(0, count))); }

void ParticleBurst::Play() {
  particles_.resize(static_cast<std::size_t>(std::max(0, count)));
  const Vec2 origin = gameObject().position().xy();
  for (auto& p : particles_) {
    const float angle = Random::Range(0.0f, 2 * kPi);
    const float speed = Random::Range(speedMin, speedMax);
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0;
    p.life = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
    p.size = Random::Range(sizeMin, sizeMax);
    p.spin = Random::Range(-kSpinMax, kSpinMax);
    p.angle = Random::Range(0.0f, 360.0f);
    p.color = startColor.mode == MinMaxGradient::Mode::Gradient
                  ? startColor.gradient.Evaluate(Random::Value())
                  : startColor.color;
  }
  alive_ = static_cast<int>(particles_.size());
}

void ParticleBurst::Stop() { alive_ = 0; }

void ParticleBurst::Update() {
  if (alive_ == 0) return;
  const float dt = static_cast<float>(scene().clock().DeltaTime());
  int alive = 0;
  for (auto& p : particles_) {
    if (p.age >= p.life) continue;
    p.age += dt;
    p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    if (p.age < p.life) ++alive;
  }
  alive_ = alive;
}

bool ParticleBurst::WorldBounds(Rect& out) {
  bool any = false;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (const auto& p : particles_) {
    if (p.age >= p.life) continue;
    // A turned square reaches at most half its diagonal from its centre.
    const float reach = std::fabs(p.size) * kHalfDiagonal;
    if (!any) {
      x0 = x1 = p.position.x;
      y0 = y1 = p.position.y;
      any = true;
    }
    x0 = std::min(x0, p.position.x - reach);
    x1 = std::max(x1, p.position.x + reach);
    y0 = std::min(y0, p.position.y - reach);
    y1 = std::max(y1, p.position.y + reach);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void ParticleBurst::Draw(Batcher& batch) {
  if (alive_ == 0) return;
  const TextureId tex = sprite ? sprite->texture : kNoTexture;
  for (const auto& p : particles_) {
    if (p.age >= p.life) continue;
    const float t = p.age / p.life;
    const float half = p.size * (1 - kShrinkOverLife * t) / 2;
    Color c = p.color;
    c.a *= 1 - t * t;  // quadratic: stays bright, fades late
    const float r = p.angle * kDegToRad;
    const Vec2 ax{std::cos(r) * half, std::sin(r) * half}, ay{-ax.y, ax.x};
    const Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                             p.position - ax + ay};
    batch.Quad(tex, corners, c, 0, 0, 1, 1);
  }
}

}  // namespace glint
