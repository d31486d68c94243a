#include "platform/input/Controls.h"

#include <array>
#include <cctype>

namespace glint {
namespace {

// Every key name SDL 2 gives (SDL_GetKeyName over the default keymap), in its spelling.
// The backend tests check the table against the SDL the game is built with.
constexpr std::string_view kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Return",
    "Escape", "Backspace", "Tab", "Space", "-", "=", "[", "]", "\\", "#", ";", "'", "`", ",", ".",
    "/", "CapsLock", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete", "End", "PageDown",
    "Right", "Left", "Down", "Up", "Numlock", "Keypad /", "Keypad *", "Keypad -", "Keypad +",
    "Keypad Enter", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6",
    "Keypad 7", "Keypad 8", "Keypad 9", "Keypad 0", "Keypad .", "Application", "Power", "Keypad =",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24", "Execute",
    "Help", "Menu", "Select", "Stop", "Again", "Undo", "Cut", "Copy", "Paste", "Find", "Mute",
    "VolumeUp", "VolumeDown", "Keypad ,", "Keypad = (AS400)", "AltErase", "SysReq", "Cancel",
    "Clear", "Prior", "Separator", "Out", "Oper", "Clear / Again", "CrSel", "ExSel", "Keypad 00",
    "Keypad 000", "ThousandsSeparator", "DecimalSeparator", "CurrencyUnit", "CurrencySubUnit",
    "Keypad (", "Keypad )", "Keypad {", "Keypad }", "Keypad Tab", "Keypad Backspace", "Keypad A",
    "Keypad B", "Keypad C", "Keypad D", "Keypad E", "Keypad F", "Keypad XOR", "Keypad ^",
    "Keypad %", "Keypad <", "Keypad >", "Keypad &", "Keypad &&", "Keypad |", "Keypad ||",
    "Keypad :", "Keypad #", "Keypad Space", "Keypad @", "Keypad !", "Keypad MemStore",
    "Keypad MemRecall", "Keypad MemClear", "Keypad MemAdd", "Keypad MemSubtract",
    "Keypad MemMultiply", "Keypad MemDivide", "Keypad +/-", "Keypad Clear", "Keypad ClearEntry",
    "Keypad Binary", "Keypad Octal", "Keypad Decimal", "Keypad Hexadecimal", "Left Ctrl",
    "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
    "ModeSwitch", "AudioNext", "AudioPrev", "AudioStop", "AudioPlay", "AudioMute", "MediaSelect",
    "WWW", "Mail", "Calculator", "Computer", "AC Search", "AC Home", "AC Back", "AC Forward",
    "AC Stop", "AC Refresh", "AC Bookmarks", "BrightnessDown", "BrightnessUp", "DisplaySwitch",
    "KBDIllumToggle", "KBDIllumDown", "KBDIllumUp", "Eject", "Sleep", "App1", "App2",
    "AudioRewind", "AudioFastForward", "SoftLeft", "SoftRight", "Call", "EndCall",
};

constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
    "paddle3", "paddle4", "touchpad",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view CanonicalKeyName(std::string_view name) {
  for (std::string_view known : kKeyNames) {
    if (SameIgnoringCase(known, name)) return known;
  }
  return {};
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    if (SameIgnoringCase(kPadButtonNames[static_cast<std::size_t>(i)], name)) {
      return static_cast<PadButton>(i);
    }
  }
  return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
  return kPadButtonNames[static_cast<std::size_t>(button)];
}

ControlAction KeyAction(std::string_view keyName, bool altHeld) {
  ControlAction a;
  if (keyName == "Space") {
    a.holds = true;
    a.nav.submit = true;
  } else if (keyName == "Escape" || keyName == "AC Back") {
    a.back = true;
  } else if (keyName == "Return" || keyName == "Keypad Enter") {
    // Alt+Enter is the other fullscreen key, not a press on the menu.
    (altHeld ? a.fullscreen : a.nav.submit) = true;
  } else if (keyName == "F11") {
    a.fullscreen = true;
  } else if (keyName == "Up") {
    a.nav.up = true;
  } else if (keyName == "Down") {
    a.nav.down = true;
  } else if (keyName == "Left") {
    a.nav.left = true;
  } else if (keyName == "Right") {
    a.nav.right = true;
  }
  return a;
}

ControlAction PadAction(PadButton button) {
  ControlAction a;
  switch (button) {
    case PadButton::A:
      a.holds = true;
      a.nav.submit = true;
      break;
    case PadButton::B:
      a.back = true;
      break;
    case PadButton::Start:
      a.pauseToggle = true;
      break;
    case PadButton::DpadUp:
      a.nav.up = true;
      break;
    case PadButton::DpadDown:
      a.nav.down = true;
      break;
    case PadButton::DpadLeft:
      a.nav.left = true;
      break;
    case PadButton::DpadRight:
      a.nav.right = true;
      break;
    default:
      break;
  }
  return a;
}

void ApplyPress(const ControlAction& action, HostInput& input, bool repeat) {
  NavPresses nav = action.nav;
  if (repeat) {
    nav.submit = false;
    input.nav |= nav;
    return;
  }
  input.backPressed |= action.back;
  input.pauseTogglePressed |= action.pauseToggle;
  input.fullscreenToggled |= action.fullscreen;
  input.nav |= nav;
  // A submit presses the focused control of the menu or pop-up on top (see MenuFocus), for
  // players without a pointer.
  input.submitPressed |= nav.submit;
}

NavPresses StickDirections::Update(float x, float y) {
  NavPresses pressed;
  // One axis's pair of directions: press past the threshold, re-arm back inside the dead band.
  auto axis = [](float value, bool& negative, bool& positive, bool& pressNegative, bool& pressPositive) {
    if (value <= -kStickPress && !negative) negative = pressNegative = true;
    if (value >= kStickPress && !positive) positive = pressPositive = true;
    if (value > -kStickRelease) negative = false;
    if (value < kStickRelease) positive = false;
  };
  axis(x, left_, right_, pressed.left, pressed.right);
  axis(y, up_, down_, pressed.up, pressed.down);
  return pressed;
}

}  // namespace glint
