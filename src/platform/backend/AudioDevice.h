#pragma once
// The sound side of a back end: decoded clips and one channel per sound slot.
#include <cstdint>
#include <string>

namespace glint {

/// A decoded sound owned by the audio device; 0 means "no clip".
using ClipId = std::uint32_t;
inline constexpr ClipId kNoClip = 0;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Loads a WAV or OGG file. Returns kNoClip and fills `error` when it cannot.
  /// `lengthSeconds` receives the clip's duration.
  virtual ClipId LoadClip(const std::string& path, float& lengthSeconds, std::string& error) = 0;

  /// Makes a new channel (a sound slot); channels live as long as the device.
  virtual int CreateChannel() = 0;

  /// Starts `clip` from its beginning on `channel`, looping forever when `loop` is set.
  virtual void Play(int channel, ClipId clip, bool loop, float volume) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  /// Pauses the channel where it is; Resume continues from there.
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void Stop(int channel) = 0;
  /// True while a clip plays on the channel (a paused channel is not playing).
  virtual bool IsPlaying(int channel) const = 0;

  /// Pauses or resumes every channel at once (the window lost or regained focus). IsPlaying
  /// keeps answering for each channel's own state meanwhile, and resuming all leaves a channel
  /// the game paused itself still paused.
  virtual void SetAllPaused(bool paused) = 0;

  /// Advances the device's own clock; the headless device ends non-looping clips by it.
  virtual void Advance(double seconds) = 0;
};

}  // namespace glint
