#pragma once
// One sound slot: a clip, a loop flag and a volume, played on a channel of its own so that
// sounds never cut each other off. Without an audio device every call is quietly ignored.
#include "platform/backend/AudioDevice.h"
#include "platform/resources/Resources.h"

namespace glint {

class AudioChannel {
 public:
  /// Takes a channel of `device` (null: the device of the game's Resources, if any).
  explicit AudioChannel(AudioDevice* device = nullptr);

  AudioClip* clip = nullptr;
  bool loop = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  /// Starts the clip from its beginning.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;

 private:
  AudioDevice* device_;
  int channel_ = -1;
  float volume_ = 1;
};

}  // namespace glint
