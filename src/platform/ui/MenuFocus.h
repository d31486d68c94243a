#pragma once
// The menus' focus for the keyboard and game controllers. Each frame it finds the topmost
// screen that declares a FocusScope, shows and takes the pointer; that screen's focused
// control is the one the keys act on:
//
//   - a screen that opens focuses its main control;
//   - the arrows, the D-pad and the left stick move the focus to the nearest control that
//     way (FocusNavigator), through a grid's rows and columns by item, scrolling the grid so
//     the focused item stays wholly in view;
//   - Enter, Space and a controller's A press the focused control: down, up and click go to
//     the handlers a tap would reach, so it does exactly what a tap does;
//   - using the pointer (a press, the wheel, a move) hides the highlight, and the next
//     navigation key brings it back where the focus is, without moving it; a press on a
//     control moves the focus there.
//
// Screens without a scope (the heads-up display) take no focus: in a run, Space and A are the
// climb. While the trace is on, every change of the focused control (a screen opening
// included) is written as a "focus" event with the screen's and the control's names.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"

namespace glint {

class Canvas;
class FocusHighlight;
class PointerHandler;

class MenuFocus {
 public:
  explicit MenuFocus(Scene& scene);

  /// Once a frame, after the pointer's events went out. `canvases` in drawing order;
  /// `pointerUsed` when the pointer was pressed, moved or wheeled this frame; `pressed` the
  /// object whose handlers took a pointer press this frame (or null).
  void Update(const std::vector<Canvas*>& canvases, bool pointerUsed, GameObject* pressed);
  /// Just before drawing: the highlight goes around the focused control, or hides.
  void PlaceHighlight();

  /// The screen the keys act on now, or null (none shows).
  FocusScope* scope() const { return scope_; }
  /// What that screen's focus stands on (empty without a screen).
  FocusTarget focused() const { return scope_ ? scope_->focused : FocusTarget{}; }
  /// The object standing for the focused target now: the control, or the cell bound to the
  /// focused grid item (null while no cell shows it).
  GameObject* FocusedObject() const;
  /// The name of the focused control as the trace gives it (empty without one).
  std::string FocusedName() const;
  /// Whether the highlight is wanted (false from a pointer use until the next navigation key).
  bool highlightWanted() const { return shown_; }
  /// Hides the highlight until the next navigation key, as a pointer use does (a device held
  /// by its touch screen starts so).
  void HideHighlight() { shown_ = false; }

 private:
  void Collect(GameObject& object);
  bool Available(const FocusScope& scope) const;
  bool Valid(const FocusTarget& target) const;
  FocusTarget Opening(const FocusScope& scope) const;
  /// The target standing for an object the pointer pressed, or empty when it is none of the
  /// scope's.
  FocusTarget TargetOf(const FocusScope& scope, const GameObject* object) const;
  void Move(FocusScope& scope, NavDirection direction);
  void Press(const FocusTarget& target);
  void KeepInView(const FocusTarget& target);
  void Report();

  Scene& scene_;
  std::vector<FocusScope*> scopes_;  // the active ones, in drawing order
  FocusHighlight* highlight_ = nullptr;
  FocusScope* scope_ = nullptr;
  bool shown_ = true;
  // What the trace was last told, so each change is written once.
  const FocusScope* reportedScope_ = nullptr;
  FocusTarget reported_;
  // Scratch for a move and a press, kept to spare the allocations.
  std::vector<Rect> candidateRects_;
  std::vector<FocusTarget> candidates_;
  std::vector<PointerHandler*> handlers_;
};

}  // namespace glint
