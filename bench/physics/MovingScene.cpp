/*
 * Generates a reproducible crowd of moving colliders for the physics benchmarks. Build draws each
 * body's shape, layer and motion from one seeded generator and fills the layer matrix, then
 * Advance computes the first poses. Later Advance calls only move the step counter on and rewrite
 * position and degrees from the values fixed at build time, so a pose depends on the step alone
 * and not on the path to it.
 */
#include "MovingScene.h"

#include <cmath>
#include <numbers>
#include <random>

namespace glint::physics::bench {

namespace {

// Layers as the game uses them: score gates, obstacles, the player, credits.
constexpr int kLayerScore = 9;
constexpr int kLayerObstacle = 10;
constexpr int kLayerPlayer = 11;
constexpr int kLayerCredit = 12;

constexpr float kMinSize = 0.3f;
constexpr float kMaxSize = 1.6f;
constexpr float kMaxAmplitude = 4.0f;
constexpr int kMaxSways = 3;
constexpr int kMaxTurns = 2;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

float MovingScene::HeightFor(int count) {
  // Multiplies as floats, so part views count: 100 shapes give 32 * 100 / 300, about 10.7 units,
  // and 3000 give 320.
  return kViewHeight * static_cast<float>(count) / static_cast<float>(kShapesPerView);
}

MovingScene MovingScene::Build(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> x(0.0f, kWidth);
  std::uniform_real_distribution<float> y(0.0f, HeightFor(count));
  std::uniform_real_distribution<float> size(kMinSize, kMaxSize);
  std::uniform_real_distribution<float> amplitude(0.0f, kMaxAmplitude);
  std::uniform_real_distribution<float> phase(0.0f, kTwoPi);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::uniform_int_distribution<int> sways(1, kMaxSways);
  std::uniform_int_distribution<int> turns(-kMaxTurns, kMaxTurns);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> variant(0, 3);
  const int layerChoices[] = {kLayerObstacle, kLayerObstacle, kLayerPlayer, kLayerScore,
                              kLayerCredit};
  // The bounds must match the indices of layerChoices. Obstacle is listed twice, so it is drawn
  // two times in five and each other layer once.
  std::uniform_int_distribution<int> layer(0, 4);

  MovingScene scene;
  // As in the game: everything meets the player, and nothing else meets anything ...
  for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
    for (int b = 0; b < LayerMatrix::kLayerCount; ++b) {
      scene.layers.SetCollides(a, b, a == kLayerPlayer || b == kLayerPlayer);
    }
  }
  // ... except obstacles among themselves, so that the pair count is not tiny.
  scene.layers.SetCollides(kLayerObstacle, kLayerObstacle, true);

  scene.bodies.reserve(count);
  for (int i = 0; i < count; ++i) {
    MovingBody body;
    switch (kind(random)) {
      // Braced lists evaluate left to right, which fixes the order of the draws. Adding, removing
      // or reordering a draw changes the scene a seed gives.
      case 0: body.shape = BoxShape{{0.1f, 0.0f}, {size(random), size(random)}}; break;
      case 1: body.shape = CircleShape{{0.0f, 0.1f}, size(random) * 0.5f}; break;
      default:
        body.shape =
            CapsuleShape{{},
                         {size(random) * 0.5f, size(random) * 2.0f},
                         i % 2 == 0 ? CapsuleDirection::Vertical : CapsuleDirection::Horizontal};
        break;
    }
    body.layer = layerChoices[layer(random)];
    body.center = {x(random), y(random)};
    body.amplitude = {amplitude(random), amplitude(random)};
    body.phase = {phase(random), phase(random)};
    body.swaysPerPeriod = sways(random);
    body.turnsPerPeriod = turns(random);
    body.startDegrees = angle(random);
    // A quarter of the bodies are mirrored, a quarter stretched, and half keep the default scale.
    switch (variant(random)) {
      case 0: body.scale = {-1.0f, 1.0f}; break;
      case 1: body.scale = {1.5f, 0.75f}; break;
      default: break;
    }
    scene.bodies.push_back(body);
  }
  // Until this call position and degrees hold their defaults. It leaves step at 1, not 0.
  scene.Advance();
  return scene;
}

void MovingScene::Advance() {
  step = (step + 1) % kPeriodSteps;
  // From the step count, not accumulated: the same step gives bit-identical transforms.
  const float cycle = static_cast<float>(step) / static_cast<float>(kPeriodSteps);
  for (MovingBody& body : bodies) {
    // Whole sways and turns make the wrap from step 499 to 0 seamless. At step 125 cycle is 0.25,
    // so two sways give an angle of pi and -2 turns give startDegrees - 180.
    const float sway = kTwoPi * cycle * static_cast<float>(body.swaysPerPeriod);
    body.position = body.center + Vec2{body.amplitude.x * std::sin(sway + body.phase.x),
                                       body.amplitude.y * std::sin(sway + body.phase.y)};
    body.degrees = body.startDegrees + 360.0f * cycle * static_cast<float>(body.turnsPerPeriod);
  }
}

}  // namespace glint::physics::bench
