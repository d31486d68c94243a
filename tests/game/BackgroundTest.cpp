// The background decoration driven through its two operations and its routines in a real
// scene: how FillBricks lays bricks and lava around the view, what one CheckAddProps call may
// add and drop, and how bubbles are spawned, grow, fade and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "background/BgBrick.h"
#include "background/BgLava.h"
#include "background/ItemsBgSpawner.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "scene/BackgroundTemplates.h"

namespace glint {
namespace {

constexpr float kEps = 1e-4f;

// A sprite of `w` x `h` world units with no texture: only its size matters here.
Sprite SizedSprite(float w, float h) {
  Sprite s;
  s.rect = {0, 0, w * 100, h * 100};
  s.pixelsPerUnit = 100;
  return s;
}

// A straight line through (0, 0) and (2, 2), held past its ends: read past 1 it keeps
// growing, which shows that values are used unclamped.
AnimationCurve Identity() { return AnimationCurve::Linear(0, 0, 2, 2); }

struct BackgroundTest : ::testing::Test {
  Scene scene;
  Sprite brickSprite = SizedSprite(1, 1);
  Sprite lavaSprite = SizedSprite(1, 2);
  Sprite bubbleSprite = SizedSprite(0.4f, 0.4f);
  GameObject* bottomLeft = nullptr;
  GameObject* topRight = nullptr;
  ItemsBgSpawner* spawner = nullptr;

  void SetUp() override {
    Random::Seed(7);
    bottomLeft = scene.CreateObject("BottomLeft");
    topRight = scene.CreateObject("TopRight");
    SetView({-9, 0}, {9, 32});

    GameObject* brick = scene.CreateTemplate("Brick");
    auto* brickMark = brick->AddComponent<BgBrick>();
    brickMark->brickRenderer = brick->AddComponent<SpriteRenderer>();
    brickMark->brickRenderer->sprite = &brickSprite;
    GameObject* lava = scene.CreateTemplate("Lava");
    auto* lavaMark = lava->AddComponent<BgLava>();
    lavaMark->mainRenderer = lava->AddComponent<SpriteRenderer>();
    lavaMark->mainRenderer->sprite = &lavaSprite;
    GameObject* bubble = scene.CreateTemplate("Bubble");
    auto* bubbleRenderer = bubble->AddComponent<SpriteRenderer>();
    bubbleRenderer->sprite = &bubbleSprite;
    bubbleRenderer->color = {0.9f, 0.5f, 0.1f, 0.3f};

    GameObject* holder = scene.CreateObject("Spawner");
    holder->SetActive(false);
    spawner = holder->AddComponent<ItemsBgSpawner>();
    spawner->brickPrefab = brick;
    spawner->lavaPrefab = lava;
    spawner->lavaBubblePrefab = bubble;
    spawner->bubbleScaleAnimationCurve = Identity();
    spawner->bubbleMoveAnimationCurves = {Identity(), AnimationCurve::Constant(5)};
    spawner->bottomLeftTrans = bottomLeft;
    spawner->topRightTrans = topRight;
    holder->SetActive(true);
  }

  void SetView(Vec2 bl, Vec2 tr) {
    bottomLeft->SetPosition({bl.x, bl.y, 0});
    topRight->SetPosition({tr.x, tr.y, 0});
  }
  static bool Contains(const std::vector<GameObject*>& list, GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
  }
  static std::vector<GameObject*> Minus(const std::vector<GameObject*>& a, const std::vector<GameObject*>& b) {
    std::vector<GameObject*> out;
    for (GameObject* o : a) {
      if (!Contains(b, o)) out.push_back(o);
    }
    return out;
  }
  int ChildrenWith(bool brick) const {
    int n = 0;
    for (GameObject* c : spawner->gameObject().children()) {
      if ((c->GetComponent<BgBrick>() != nullptr) == brick && (brick || c->GetComponent<BgLava>())) ++n;
    }
    return n;
  }
};

// ---- FillBricks ----

TEST_F(BackgroundTest, RowsScatterPatternsOverTenColumnsEachUsedOnceAtMost) {
  // An 18-unit view with 1-unit bricks: 10 columns, two brick widths apart.
  std::set<int> columnsSeen;
  int emptyRows = 0;
  for (int seed = 1; seed <= 150; ++seed) {
    Random::Seed(static_cast<std::uint64_t>(seed));
    spawner->FillBricks();
    ASSERT_EQ(spawner->MaxHSpawns(), 10);
    ASSERT_FLOAT_EQ(spawner->BricksAddRowHeight(), 3);
    ASSERT_FLOAT_EQ(spawner->BricksAddSpacing(), 5);
    // Rows start at 0, 5, ... 35 (the last one below 32 + 5); every row's height is consumed
    // whether or not it got bricks.
    ASSERT_FLOAT_EQ(spawner->LastBrickAddedHeight(), 40);
    // Every pattern has exactly one brick on its anchor's x, so those bricks count the
    // patterns placed in each column of each row.
    std::map<std::pair<int, int>, int> patternsAt;
    std::set<int> rowsWithBricks;
    for (GameObject* brick : spawner->AddedBricks()) {
      ASSERT_TRUE(brick->activeInHierarchy());
      ASSERT_EQ(brick->parent(), &spawner->gameObject());
      const Vec3 p = brick->position();
      const int row = static_cast<int>(std::floor((p.y + 0.5f) / 5));
      const float inRow = p.y - 5.0f * static_cast<float>(row);
      ASSERT_GE(inRow, -0.5f - kEps) << "anchors lie 0 to 3 above the row start, offsets +-0.5";
      ASSERT_LE(inRow, 3.5f + kEps);
      const float half = (p.x + 9) * 2;  // half-brick steps from the view's left edge
      ASSERT_NEAR(half, std::round(half), kEps);
      const int steps = static_cast<int>(std::round(half));
      rowsWithBricks.insert(row);
      if (steps % 4 == 0) {
        ++patternsAt[{row, steps / 4}];
        columnsSeen.insert(steps / 4);
      }
    }
    for (const auto& [at, n] : patternsAt) EXPECT_EQ(n, 1) << "row " << at.first << " column " << at.second;
    emptyRows += 8 - static_cast<int>(rowsWithBricks.size());
  }
  EXPECT_EQ(columnsSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_GT(emptyRows, 0) << "a count draw of 0 leaves a row empty";
}

TEST_F(BackgroundTest, LavaColumnsRunUpBothSideEdgesTheRightOneMirrored) {
  spawner->FillBricks();
  EXPECT_FLOAT_EQ(spawner->LavaXPos(0), -8.5f);
  EXPECT_FLOAT_EQ(spawner->LavaXPos(1), 8.5f);
  for (int p = 0; p < 2; ++p) {
    const auto& tiles = spawner->AddedLava(p);
    ASSERT_EQ(tiles.size(), 17u) << "tiles at 0, 2, ... 32: up to a tile above the view";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_FLOAT_EQ(tiles[i]->position().x, spawner->LavaXPos(p));
      EXPECT_FLOAT_EQ(tiles[i]->position().y, 2.0f * static_cast<float>(i));
      EXPECT_FLOAT_EQ(tiles[i]->localScale().x, p == 0 ? 1.0f : -1.0f);
    }
    EXPECT_FLOAT_EQ(spawner->LastLavaAddedHeight(p), 34);
  }
  // Bubbles start toward the outer side of a column and end near its inner rim.
  EXPECT_FLOAT_EQ(spawner->LavaStartBubbleLimits(0).x, -0.6f);
  EXPECT_FLOAT_EQ(spawner->LavaStartBubbleLimits(0).y, -0.35f);
  EXPECT_FLOAT_EQ(spawner->LavaStartBubbleLimits(1).x, 0.35f);
  EXPECT_FLOAT_EQ(spawner->LavaEndBubbleLimits(1).y, 0.1f);
}

TEST_F(BackgroundTest, ARefitAfterTheFieldChangedMovesTheColumnsToItsNewEdges) {
  spawner->FillBricks();
  GameObject* bubble = spawner->AddedLavaBubbles().at(0);
  SetView({-12, 4}, {12, 36});  // the window grew wider and the markers followed
  spawner->RefitToView();
  EXPECT_FLOAT_EQ(spawner->LavaXPos(0), -11.5f);
  EXPECT_FLOAT_EQ(spawner->LavaXPos(1), 11.5f);
  EXPECT_EQ(spawner->MaxHSpawns(), 13);
  for (int p = 0; p < ItemsBgSpawner::kColumns; ++p) {
    ASSERT_FALSE(spawner->AddedLava(p).empty());
    EXPECT_FLOAT_EQ(spawner->AddedLava(p).front()->position().y, 4);
    for (GameObject* tile : spawner->AddedLava(p)) EXPECT_FLOAT_EQ(tile->position().x, spawner->LavaXPos(p));
    EXPECT_GE(spawner->LastLavaAddedHeight(p), 36 + 2 - kEps) << "up past the new top edge";
  }
  for (GameObject* brick : spawner->AddedBricks()) EXPECT_GE(brick->position().x, -12 - 0.5f - kEps);
  EXPECT_EQ(ChildrenWith(false), static_cast<int>(spawner->AddedLava(0).size() + spawner->AddedLava(1).size()));
  EXPECT_TRUE(bubble->activeSelf()) << "a living bubble finishes its life";

  SetView({-9, 4}, {9, 36});  // and back: plain refills still keep the refitted columns
  spawner->FillBricks();
  EXPECT_FLOAT_EQ(spawner->LavaXPos(1), 11.5f);
}

TEST_F(BackgroundTest, ARefillReturnsBricksAndTilesKeepsTheFirstColumnsAndLeavesBubbles) {
  spawner->FillBricks();
  GameObject* bubble = spawner->AddedLavaBubbles().at(0);
  const auto firstTiles = spawner->AddedLava(0);
  SetView({-12, 50}, {12, 82});  // a wider view, after a jump
  spawner->FillBricks();
  EXPECT_FLOAT_EQ(spawner->LavaXPos(0), -8.5f) << "the first fill fixes the columns";
  EXPECT_FLOAT_EQ(spawner->LavaXPos(1), 8.5f);
  EXPECT_EQ(spawner->MaxHSpawns(), 13);
  EXPECT_FLOAT_EQ(spawner->AddedLava(0).front()->position().y, 50);
  EXPECT_FLOAT_EQ(spawner->AddedLava(1).front()->position().x, 8.5f);
  // Only what is listed is in place: the rest went back to the pools (reused, not leaked).
  EXPECT_EQ(ChildrenWith(true), static_cast<int>(spawner->AddedBricks().size()));
  EXPECT_EQ(ChildrenWith(false), static_cast<int>(spawner->AddedLava(0).size() + spawner->AddedLava(1).size()));
  for (GameObject* tile : firstTiles) {
    EXPECT_TRUE(!tile->activeSelf() || Contains(spawner->AddedLava(0), tile) || Contains(spawner->AddedLava(1), tile));
  }
  EXPECT_TRUE(bubble->activeSelf()) << "a living bubble finishes its life";
  EXPECT_TRUE(Contains(spawner->AddedLavaBubbles(), bubble));
}

// ---- CheckAddProps ----

TEST_F(BackgroundTest, OneCallAddsAndDropsAtMostOneOfEachAndRepeatedCallsCatchUp) {
  // Pools hand a returned piece straight back out, so pieces are told apart by where they
  // stand (no two bricks or tiles share a place), not by identity.
  auto places = [](const std::vector<GameObject*>& list) {
    std::vector<Vec2> out;
    for (GameObject* o : list) out.push_back(o->position().xy());
    return out;
  };
  auto minus = [](const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    std::vector<Vec2> out;
    for (Vec2 v : a) {
      if (std::find(b.begin(), b.end(), v) == b.end()) out.push_back(v);
    }
    return out;
  };
  for (int seed = 1; seed <= 20; ++seed) {
    Random::Seed(static_cast<std::uint64_t>(seed));
    SetView({-9, 0}, {9, 32});
    spawner->FillBricks();
    if (spawner->AddedBricks().empty()) continue;
    SetView({-9, 30}, {9, 62});  // the view jumped by most of its height
    for (int call = 0; call < 40; ++call) {
      const auto bricks = places(spawner->AddedBricks());
      const std::vector<Vec2> tiles[2] = {places(spawner->AddedLava(0)), places(spawner->AddedLava(1))};
      const auto bubbles = spawner->AddedLavaBubbles();
      const float rowStart = spawner->LastBrickAddedHeight();
      const float tileAt[2] = {spawner->LastLavaAddedHeight(0), spawner->LastLavaAddedHeight(1)};
      spawner->CheckAddProps();

      const auto goneBricks = minus(bricks, places(spawner->AddedBricks()));
      ASSERT_LE(goneBricks.size(), 1u);
      if (!goneBricks.empty()) {
        EXPECT_EQ(goneBricks[0], bricks.front()) << "the oldest brick goes first";
        EXPECT_LT(goneBricks[0].y, 30 - 1.0f) << "and only once it is a brick under the view";
      }
      const auto newBricks = minus(places(spawner->AddedBricks()), bricks);
      ASSERT_LE(newBricks.size(), 3u * 10u) << "one row of at most 10 patterns of 3";
      for (Vec2 b : newBricks) {
        EXPECT_GE(b.y, rowStart - 0.5f - kEps);
        EXPECT_LE(b.y, rowStart + 3.5f + kEps);
      }
      const bool rowDue = rowStart < 62 + 3;
      EXPECT_FLOAT_EQ(spawner->LastBrickAddedHeight(), rowDue ? rowStart + 5 : rowStart);

      for (int p = 0; p < 2; ++p) {
        const auto now = places(spawner->AddedLava(p));
        const auto gone = minus(tiles[p], now);
        const auto added = minus(now, tiles[p]);
        ASSERT_LE(gone.size(), 1u);
        if (!gone.empty()) {
          EXPECT_EQ(gone[0], tiles[p].front()) << "the lowest tile goes first";
          EXPECT_LT(gone[0].y, 30 - 2.0f);
        }
        const bool tileDue = 62 + 2 > tileAt[p];
        ASSERT_EQ(added.size(), tileDue ? 1u : 0u);
        if (tileDue) {
          EXPECT_FLOAT_EQ(added[0].y, tileAt[p]);
        }
      }
      const auto newBubbles = Minus(spawner->AddedLavaBubbles(), bubbles);
      ASSERT_LE(newBubbles.size(), 2u) << "at most one bubble per column";
      for (GameObject* b : newBubbles) {
        EXPECT_GE(b->position().y, 62 - kEps);
        EXPECT_LE(b->position().y, 64 + kEps);
      }
    }
    // Caught up: the columns reach a tile above the view and start no lower than a tile
    // under it; brick rows reach above the view.
    for (int p = 0; p < 2; ++p) {
      EXPECT_GE(spawner->LastLavaAddedHeight(p), 64);
      EXPECT_GE(spawner->AddedLava(p).front()->position().y, 28 - kEps);
    }
    EXPECT_GE(spawner->LastBrickAddedHeight(), 65);
  }
}

TEST_F(BackgroundTest, WithNoBrickInPlaceNoRowIsAddedUntilTheNextFill) {
  // A view narrower than two bricks has one column, so a row is empty half the time; find a
  // fill where both rows came out empty.
  SetView({0, 0}, {1.5f, 1});
  bool found = false;
  for (int seed = 1; seed <= 200 && !found; ++seed) {
    Random::Seed(static_cast<std::uint64_t>(seed));
    spawner->FillBricks();
    found = spawner->AddedBricks().empty();
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(spawner->MaxHSpawns(), 1);
  EXPECT_FLOAT_EQ(spawner->LastBrickAddedHeight(), 10);
  SetView({0, 20}, {1.5f, 21});
  for (int i = 0; i < 20; ++i) spawner->CheckAddProps();
  EXPECT_TRUE(spawner->AddedBricks().empty());
  EXPECT_FLOAT_EQ(spawner->LastBrickAddedHeight(), 10);
  EXPECT_GE(spawner->LastLavaAddedHeight(0), 23) << "the lava still keeps up";
}

// ---- bubbles ----

TEST_F(BackgroundTest, ABubbleGrowsTravelsFadesFromFourSecondsAndIsGoneAtTen) {
  constexpr double kDt = 0.03;  // no frame lands exactly on 2, 4 or 10 s
  spawner->FillBricks();        // the bubble routine adds its first bubble at once
  ASSERT_EQ(spawner->AddedLavaBubbles().size(), 1u);
  GameObject* bubble = spawner->AddedLavaBubbles()[0];
  auto* sprite = bubble->GetComponent<SpriteRenderer>();
  const Vec3 from = bubble->position();
  EXPECT_GE(from.x - spawner->LavaXPos(0), -0.6f - kEps);
  EXPECT_LE(from.x - spawner->LavaXPos(0), -0.35f + kEps);
  EXPECT_FLOAT_EQ(bubble->localScale().x, 0);
  EXPECT_FLOAT_EQ(sprite->color.a, 1) << "placed fully opaque";
  EXPECT_FLOAT_EQ(sprite->color.r, 0.9f) << "keeping the template's hue";

  double fadeStart = -1;
  Vec3 halfway;
  for (int k = 1;; ++k) {
    scene.RunFrame(kDt);
    const double e = scene.clock().FrameTime();
    if (e >= 10) {
      // Gone; the pool may have handed it straight back out as a new bubble.
      EXPECT_TRUE(!bubble->activeSelf() || bubble->localScale().x == 0) << "at " << e;
      break;
    }
    ASSERT_TRUE(bubble->activeSelf()) << "at " << e;
    ASSERT_TRUE(Contains(spawner->AddedLavaBubbles(), bubble));
    // The growth curve is read at e / 2 and its value used as it is (past 1 here).
    ASSERT_NEAR(bubble->localScale().x, std::min(e / 2, 2.0), 1e-4) << "at " << e;
    if (fadeStart < 0 && e > 4) fadeStart = e;
    const double expectedAlpha = fadeStart < 0 ? 1.0 : 1.0 - std::min((e - fadeStart) / 4, 2.0);
    ASSERT_NEAR(sprite->color.a, expectedAlpha, 1e-4) << "at " << e;
    ASSERT_FLOAT_EQ(sprite->color.g, 0.5f);
    if (k == 167) halfway = bubble->position();  // e = 5.01
  }
  EXPECT_NEAR(fadeStart, 4.02, 1e-6) << "the fade starts in the first frame after 4 s";
  // Linear travel: at e = 5.01 the bubble is 0.501 of the way to its end point.
  const float t = 0.501f;
  const float endX = from.x + (halfway.x - from.x) / t;
  const float rise = (halfway.y - from.y) / t;
  EXPECT_GE(endX - spawner->LavaXPos(0), -0.1f - 1e-3f);
  EXPECT_LE(endX - spawner->LavaXPos(0), 0.02f + 1e-3f);
  EXPECT_GE(rise, -1e-3f);
  EXPECT_LE(rise, 3 + 1e-3f);
}

TEST_F(BackgroundTest, TheSpawnRoutineAlternatesColumnsAtItsWaitsAndARefillRestartsIt) {
  constexpr double kDt = 0.02;
  spawner->FillBricks();
  spawner->FillBricks();
  spawner->FillBricks();  // still one routine, begun anew each time
  std::vector<std::pair<double, float>> spawns;  // time, x of each new bubble
  auto collect = [&](double now) {
    for (GameObject* b : spawner->AddedLavaBubbles()) {
      if (b->localScale().x == 0) spawns.push_back({now, b->position().x});
    }
  };
  collect(0);
  // The refills each added one bubble on the left at once.
  ASSERT_EQ(spawns.size(), 3u);
  spawns.erase(spawns.begin(), spawns.begin() + 2);
  for (int k = 1; k <= 1500; ++k) {  // 30 s
    scene.RunFrame(kDt);
    collect(scene.clock().FrameTime());
  }
  ASSERT_GT(spawns.size(), 30u);
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    const bool left = i % 2 == 0;
    EXPECT_EQ(spawns[i].second < 0, left) << "bubble " << i;
    if (i > 0) {
      const double gap = spawns[i].first - spawns[i - 1].first;
      EXPECT_GE(gap, 0.08 - 1e-6) << "bubble " << i;
      EXPECT_LE(gap, 0.8 + kDt + 1e-6) << "bubble " << i;
    }
  }
}

TEST_F(BackgroundTest, SwitchingTheSpawnerOffReturnsItsBubbles) {
  spawner->FillBricks();
  for (int k = 0; k < 100; ++k) scene.RunFrame(0.02);
  const auto bubbles = spawner->AddedLavaBubbles();
  ASSERT_FALSE(bubbles.empty());
  spawner->gameObject().SetActive(false);
  EXPECT_TRUE(spawner->AddedLavaBubbles().empty());
  for (GameObject* b : bubbles) EXPECT_FALSE(b->activeSelf());
}

// ---- the game's templates ----

TEST(BackgroundTemplates, TheGamesArtFillsTheViewBehindThePlayField) {
  Scene scene;
  Resources resources(GLINT_TEST_ASSET_DIR, nullptr, nullptr);
  GameObject* bl = scene.CreateObject("BottomLeft");
  GameObject* tr = scene.CreateObject("TopRight");
  bl->SetPosition({-9, -16, 0});
  tr->SetPosition({9, 16, 0});
  ItemsBgSpawner* spawner = BuildBackground(scene, resources, nullptr, tr, bl);
  ASSERT_NE(spawner, nullptr);
  ASSERT_TRUE(spawner->isActiveAndEnabled());
  EXPECT_GT(spawner->BrickSize().x, 0);
  EXPECT_GT(spawner->LavaSize().y, 0);
  Random::Seed(3);
  spawner->FillBricks();
  EXPECT_FALSE(spawner->AddedBricks().empty());
  for (int p = 0; p < 2; ++p) {
    const auto& tiles = spawner->AddedLava(p);
    ASSERT_FALSE(tiles.empty());
    EXPECT_FLOAT_EQ(tiles.front()->position().y, -16);
    EXPECT_GE(spawner->LastLavaAddedHeight(p), 16 + spawner->LavaSize().y);
  }
  // Inside the view along its edges.
  EXPECT_FLOAT_EQ(spawner->LavaXPos(0) - spawner->LavaSize().x / 2, -9);
  EXPECT_FLOAT_EQ(spawner->LavaXPos(1) + spawner->LavaSize().x / 2, 9);
  // Everything is drawn behind the play field (sorting order below 0).
  std::vector<SpriteRenderer*> renderers;
  spawner->gameObject().GetComponentsInChildren(renderers);
  ASSERT_FALSE(renderers.empty());
  for (SpriteRenderer* r : renderers) {
    EXPECT_NE(r->sprite, nullptr);
    EXPECT_LT(r->sortingOrder, 0);
  }
}

}  // namespace
}  // namespace glint
