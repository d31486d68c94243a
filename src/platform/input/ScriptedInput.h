#pragma once
// Plays a parsed input script into the frame's input snapshot, on top of whatever the host
// reported. Every event whose time has come is applied in script order, but one frame never
// merges two changes of the same input: a second pointer event (or a second key or controller
// button) due in the same frame waits for the next one, so every press and release is seen
// by the game. A tap, a click or a key that holds (Space) holds the pointer for exactly one
// frame and releases it on the next; a controller's A holds from its down to its up. Keys and
// buttons mean what they mean in the window back end (Controls.h). A resize is passed on as
// the poll's resize request, at most one a frame.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/backend/HostDevice.h"
#include "platform/input/InputScript.h"

namespace glint {

class ScriptedInput {
 public:
  /// Finds a UI element by name and answers its centre in output pixels, or nothing when no
  /// element has that name.
  using ElementLocator = std::function<std::optional<Vec2>(const std::string& name)>;
  /// Receives a message for an event that could not be played (an unknown element name).
  using ErrorHandler = std::function<void(const std::string& message)>;

  /// `onError` may be empty; messages then go to stderr.
  explicit ScriptedInput(std::vector<ScriptEvent> events, ErrorHandler onError = {});

  /// Applies the events due by `gameTime` (seconds) to `input`. Call once per frame after the
  /// host's Poll. `screenSize` is the output size in pixels, for taps and the default position.
  void Apply(double gameTime, Vec2i screenSize, HostInput& input, const ElementLocator& locate);

  /// True once every event has been played, including a tap's release.
  bool Finished() const { return next_ >= events_.size() && !releasePending_; }

 private:
  void Report(const std::string& message) const;
  /// Holds the pointer at `position` for this frame and releases it on the next.
  void TapAt(Vec2 position, HostInput& input);

  std::vector<ScriptEvent> events_;
  ErrorHandler onError_;
  std::size_t next_ = 0;
  bool releasePending_ = false;
  std::optional<Vec2> lastPosition_;  // where the last tap or click landed, in output pixels
};

}  // namespace glint
