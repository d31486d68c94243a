#pragma once
// What keys and game controller buttons do in the game, by name. The window back end names
// each key it receives with SDL's key name and each controller button with SDL's button name;
// the input script uses the same names; both then go through KeyAction / PadAction and
// ApplyPress, so a scripted key does exactly what the real one does.
//
//   Key / button                  does
//   Space, controller A (south)   holds like the screen; also submits on the menus
//   Escape, AC Back, controller B the back key
//   controller Start              pauses or resumes a run
//   Return, Keypad Enter          submit on the menus (with Alt: fullscreen)
//   F11                           fullscreen on or off
//   Up/Down/Left/Right, D-pad     menu navigation (the left stick too, see StickDirections)
//
// Plain C++: no platform library, so every back end and the script parser can use it.
#include <optional>
#include <string_view>

#include "platform/backend/HostDevice.h"

namespace glint {

/// SDL's own spelling of the key called `name` in any case ("escape" gives "Escape",
/// "keypad enter" gives "Keypad Enter"), or empty when SDL has no key of that name. Letters
/// are named in capitals ("A"), the way SDL_GetKeyName names them.
std::string_view CanonicalKeyName(std::string_view name);

/// Game controller buttons in the order and with the names SDL's game controller API gives
/// them (SDL_GameControllerButton, SDL_GameControllerGetStringForButton), so a button's
/// number from SDL converts directly. A is the south face button wherever its label says.
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Touchpad) + 1;

/// The button SDL calls `name` ("a", "start", "dpup"; any case), or nothing.
std::optional<PadButton> PadButtonFromName(std::string_view name);
/// SDL's name of `button` ("a", "dpleft").
std::string_view PadButtonName(PadButton button);

/// What one key or button does when it goes down.
struct ControlAction {
  bool holds = false;        ///< held like the screen while it stays down
  bool back = false;         ///< the back key
  bool pauseToggle = false;  ///< pause or resume a run
  bool fullscreen = false;   ///< fullscreen on or off
  NavPresses nav;            ///< menu navigation
};

/// What the key SDL calls `keyName` does; `altHeld` when an Alt key is down with it.
/// A name the game has no use for does nothing.
ControlAction KeyAction(std::string_view keyName, bool altHeld);
/// What a controller button does.
ControlAction PadAction(PadButton button);

/// Adds the one-shot presses of `action` (back, pause, fullscreen, navigation) to `input`.
/// Holding is left to the caller, who knows what else holds. A key's auto-repeat
/// (`repeat`) only repeats menu directions.
void ApplyPress(const ControlAction& action, HostInput& input, bool repeat = false);

/// A stick's position turned into menu directions. A direction goes down once when the stick
/// is pushed past kStickPress of its travel that way and can only go down again after the
/// stick came back inside kStickRelease, so a stick resting near the threshold does not
/// chatter.
class StickDirections {
 public:
  static constexpr float kStickPress = 0.5f;
  static constexpr float kStickRelease = 0.3f;

  /// `x` and `y` from -1 to 1, y down (SDL's axes). Returns the directions that went down.
  NavPresses Update(float x, float y);
  /// Forgets the stick's state (a lost window focus): a stick still pushed counts again.
  void Reset() { *this = {}; }

 private:
  bool up_ = false, down_ = false, left_ = false, right_ = false;
};

}  // namespace glint
