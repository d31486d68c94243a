// Every obstacle group can be passed by someone who waits for a gap. Climbing creatures are
// driven the way the player moves (the head climbs at 14 units/s while held; on release the
// tail is pulled up at 10 units/s plus 3 every step), one crossing at a time from the free
// space below a row to the free space above it, starting at many different moments. A row
// no start gets through unharmed would be unpassable.
#include <algorithm>
#include <memory>

#include "ObstacleTestScene.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleSlideProperties.h"
#include "obstacles/MultipleSwingProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"
#include "obstacles/RowLayout.h"
#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "player/PlayerController2D.h"

namespace glint::testing {
namespace {

constexpr float kClimbSpeed = 14;
constexpr float kRetractStart = 10, kRetractAccel = 3;
constexpr float kBandWidth = 0.9f;
constexpr float kStartEvery = 0.1f;   // seconds between the starts tried
constexpr float kStartWindow = 8.0f;  // the moments tried span this long
constexpr int kWarmUp = 50;           // steps the group moves before the first start

// One crossing: rests at restY until its start time, climbs to targetY, then pulls its tail
// up. Any touch of an obstacle while resting or crossing counts.
class Climber : public ComponentT<Climber> {
 public:
  float startTime = 0, restY = 0, targetY = 0;
  bool hit = false, done = false;

  void Awake() override {
    capsule_ = gameObject().AddComponent<CapsuleCollider2D>();
    head_ = tail_ = restY;
    Place();
  }
  void FixedUpdate() override {
    if (hit || done) return;
    const float dt = static_cast<float>(scene().clock().FixedDeltaTime());
    if (phase_ == 0 && scene().clock().Time() + 1e-6 >= startTime) phase_ = 1;
    if (phase_ == 1) {
      head_ += kClimbSpeed * dt;
      if (head_ >= targetY) phase_ = 2;
    } else if (phase_ == 2) {
      tail_ = std::min(head_, tail_ + retract_ * dt);
      retract_ += kRetractAccel;
      if (tail_ >= head_) {
        done = true;
        capsule_->SetEnabled(false);
      }
    }
    Place();
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    if (!done && other.gameObject().layer() == PlayerController2D::LAYER_OBSTACLE) {
      hit = true;
      capsule_->SetEnabled(false);
    }
  }

 private:
  void Place() {
    const float d = head_ - tail_;
    gameObject().SetLocalPosition({0, head_, 0});
    capsule_->offset = {0, -d / 2};
    capsule_->size = {kBandWidth, d + kBandWidth};
  }
  CapsuleCollider2D* capsule_ = nullptr;
  int phase_ = 0;
  float head_ = 0, tail_ = 0, retract_ = kRetractStart;
};

// Rest heights, group-local, from below the lowest row to above the highest: the middle of
// each free band between rows.
std::vector<float> RestHeights(ObstacleProperties* g) {
  int rows = 1;
  float pitch = g->ObstacleHeight();
  if (auto* l = dynamic_cast<MultipleMovingLineObstacleProperties*>(g)) {
    rows = l->noRows;
    pitch = l->vPad + MultipleMovingLineObstacleProperties::elementHeight;
  } else if (auto* s = dynamic_cast<MultipleMovingSawsProperties*>(g)) {
    rows = s->noRows;
    pitch = s->elementHeight;
  } else if (auto* sl = dynamic_cast<MultipleSlideProperties*>(g)) {
    rows = sl->noRows;
    pitch = sl->elementHeight;
  } else if (auto* t = dynamic_cast<MultipleThroughingObstacleProperties*>(g)) {
    rows = t->noRows;
    pitch = t->elementHeight;
  } else if (auto* w = dynamic_cast<MultipleSwingProperties*>(g)) {
    pitch = g->ObstacleHeight() - w->vPad;  // the pendulum and half the room on each side
  }
  std::vector<float> rests;
  for (int k = 0; k <= rows; ++k) rests.push_back(RowLocalY(k, rows, pitch) - pitch / 2);
  return rests;
}

struct Crossings {
  int rows = 0;
  int worstSuccesses = 1 << 30;  // starts that got through the hardest row
  int starts = 0;
};

Crossings TryEveryRow(int kind, int step, std::uint64_t seed) {
  Random::Seed(seed);
  ObstacleTestScene t;
  TriggerSystem triggers(t.scene);
  triggers.layers().SetCollides(PlayerController2D::LAYER_PLAYER, PlayerController2D::LAYER_PLAYER,
                                false);
  ObstacleProperties* g = SetUpKind(t, kind, step);
  t.Start(g);
  t.Steps(kWarmUp);
  const std::vector<float> rests = RestHeights(g);
  const int starts = static_cast<int>(kStartWindow / kStartEvery);
  std::vector<std::vector<Climber*>> byRow(rests.size() - 1);
  const double now = t.scene.clock().Time();
  for (std::size_t r = 0; r + 1 < rests.size(); ++r) {
    for (int i = 0; i < starts; ++i) {
      GameObject* o = t.scene.CreateObject("Climber");
      o->SetActive(false);
      o->SetLayer(PlayerController2D::LAYER_PLAYER);
      auto* c = o->AddComponent<Climber>();
      c->startTime = static_cast<float>(now) + kStartEvery * static_cast<float>(i);
      c->restY = rests[r];
      c->targetY = rests[r + 1];
      o->SetActive(true);
      byRow[r].push_back(c);
    }
  }
  const float longest = rests.back() - rests.front();
  t.Steps(static_cast<int>((kStartWindow + 2.0f + longest / kClimbSpeed) / kDt));
  Crossings result;
  result.rows = static_cast<int>(byRow.size());
  result.starts = starts;
  for (auto& row : byRow) {
    int ok = 0;
    for (Climber* c : row) ok += (c->done && !c->hit) ? 1 : 0;
    result.worstSuccesses = std::min(result.worstSuccesses, ok);
  }
  return result;
}

struct PassCase {
  int kind;
  int step;
};

class Passable : public ::testing::TestWithParam<PassCase> {};

TEST_P(Passable, EveryRowHasSafeMomentsToCross) {
  const PassCase c = GetParam();
  const auto first = static_cast<std::uint64_t>(100 * c.step + 1);
  for (std::uint64_t seed = first; seed <= first + 1; ++seed) {
    const Crossings r = TryEveryRow(c.kind, c.step, seed);
    // Up to step 10 a wait of a few seconds always finds several safe starts; later the
    // windows shrink but never close.
    const int needed = c.step <= 10 ? 4 : 1;
    EXPECT_GE(r.worstSuccesses, needed)
        << "kind " << c.kind << " step " << c.step << " seed " << seed << ": " << r.rows
        << " rows, the hardest let " << r.worstSuccesses << " of " << r.starts << " starts through";
  }
}

std::vector<PassCase> AllCases() {
  std::vector<PassCase> cases;
  for (int kind : {kLogs, kSaws, kSlides, kSwings, kArrows, kStars}) {
    for (int step : {1, 10, 35}) cases.push_back({kind, step});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<PassCase>& info) {
  static const char* const names[] = {"Gate",   "Logs",   "Saws", "Slides",
                                      "Swings", "Arrows", "Stars"};
  return std::string(names[info.param.kind]) + "Step" + std::to_string(info.param.step);
}

INSTANTIATE_TEST_SUITE_P(Groups, Passable, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace glint::testing
