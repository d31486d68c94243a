#pragma once
// A one-shot particle burst: Play throws `count` particles out of the object's position at
// once; each flies, slows under drag and gravity, shrinks and fades over its life. The start
// colour is a fixed colour or a gradient that each particle samples at random.
#include <vector>

#include "platform/core/Gradient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace glint {

/// The start colour of a burst: one colour, or a gradient sampled once per particle.
struct MinMaxGradient {
  enum class Mode { Color, Gradient } mode = Mode::Color;
  Color color{1, 1, 1, 1};
  Gradient gradient;
  static MinMaxGradient FromGradient(const Gradient& g) {
    MinMaxGradient m;
    m.mode = Mode::Gradient;
    m.gradient = g;
    return m;
  }
};

class ParticleBurst : public ComponentT<ParticleBurst, Renderer> {
 public:
  Sprite* sprite = nullptr;  ///< particle picture (a soft dot); null draws squares
  int count = 40;
  float lifetimeMin = 0.5f, lifetimeMax = 1.2f;  ///< seconds
  float speedMin = 2, speedMax = 8;              ///< world units per second
  float sizeMin = 0.2f, sizeMax = 0.6f;          ///< world units
  float gravity = -6;                            ///< world units per second squared (y)
  float drag = 1.5f;                             ///< fraction of speed lost per second
  MinMaxGradient startColor;

  void Awake() override;
  void Play();
  void Stop();
  bool isPlaying() const { return alive_ > 0; }
  int aliveCount() const { return alive_; }

  void Update() override;
  void Draw(Batcher& batch) override;
  bool WorldBounds(Rect& out) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, size = 1, spin = 0, angle = 0;
    Color color;
  };
  std::vector<Particle> particles_;
  int alive_ = 0;
};

}  // namespace glint
