#pragma once
// The built-in player. It plays the way a person does: each frame it decides whether the
// pointer is held and where, and whether the back key goes down, and writes that into the
// frame's input before the game reads it. It finds controls by name through the same
// element locator scripted clicks use, and reads the play field (the creature, the obstacle
// groups and their motion state) only to look ahead; it never changes the game's state.
//
// On the menu it presses play; on the continue offer it continues; on the pause screen it
// resumes; during a first-play tutorial it presses back (which starts the run); during a run
// it climbs with ClimbPlanner against a StripForecast of the next second.
#include <functional>
#include <optional>
#include <string>

#include "autoplay/ClimbPlanner.h"
#include "autoplay/StripForecast.h"
#include "platform/Math.h"
#include "platform/backend/HostDevice.h"

namespace glint {

class GameController;
class PlayerController2D;
class Scene;

class Autoplayer {
 public:
  /// Centre of a shown control, output pixels from the top-left; nothing when not shown.
  using Locator = std::function<std::optional<Vec2>(const std::string& name)>;

  /// Names of the controls it presses.
  static constexpr const char* kPlayControl = "PlayButton";
  static constexpr const char* kContinueControl = "ContinueButton";
  static constexpr const char* kResumeControl = "ResumeButton";
  static constexpr const char* kPauseControl = "PauseButton";
  /// Frames between two presses of a control (a person's pace; lets screens settle).
  static constexpr int kClickCooldownFrames = 12;
  /// Frames between two presses of the back key during a tutorial.
  static constexpr int kBackCooldownFrames = 60;
  /// Where the climbing finger rests, as fractions of the screen from the top-left.
  static constexpr float kHoldX = 0.5f;
  static constexpr float kHoldY = 0.92f;
  /// Look-ahead of a decision, physics steps.
  static constexpr int kLookAheadSteps = 60;

  /// Finds the creature and the game controller in `scene` (by their objects' names).
  explicit Autoplayer(Scene& scene);

  /// Whether the scene has what the player needs (a game scene).
  bool Ready() const { return controller_ && player_; }

  /// Writes this frame's pointer and back key into `input`. `screen` is the output size.
  void Drive(HostInput& input, Vec2i screen, const Locator& locate);

  /// After the frame ran: notes a loss and traces what ended it ("autoplay_loss").
  void Observe();

  /// From `gates` points in a run on, the player stops dodging and just climbs, so that its
  /// runs end soon after (a soak plays many short runs). 0: it always plays its best.
  void SetGiveUpAfter(int gates) { giveUpAfter_ = gates; }

  /// Runs that reached the game-over menu since the start.
  int RunsFinished() const { return runsFinished_; }

  /// Name of what the creature touched at its last loss ("logs", "saws", "slides", "swings",
  /// "arrows", "stars", "lava", or "unknown").
  const std::string& LastLossKind() const { return lastLossKind_; }

 private:
  bool Climb();
  std::string WhatWasHit() const;

  Scene& scene_;
  GameController* controller_ = nullptr;
  PlayerController2D* player_ = nullptr;
  StripForecast forecast_;
  ClimbPlanner planner_{ClimbPlannerSettings{}};
  bool releasePending_ = false;
  int cooldown_ = 0;
  int backCooldown_ = 0;
  bool inRun_ = false;
  bool creatureShown_ = false;
  int runsFinished_ = 0;
  int giveUpAfter_ = 0;
  std::string lastLossKind_;
};

}  // namespace glint
