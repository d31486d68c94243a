#pragma once
// Sound through SDL_mixer: one mixer channel per sound slot, clips decoded into memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/AudioDevice.h"
#include "platform/sdl/SdlLibraries.h"

struct Mix_Chunk;

namespace glint {

/// Output rate of the mixer in samples per second.
inline constexpr int kMixerFrequency = 44100;

class SdlAudioDevice final : public AudioDevice {
 public:
  /// Opens the sound device. Returns null and fills `error` when there is none to open.
  static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<SdlLibraries> libraries,
                                              std::string& error);
  ~SdlAudioDevice() override;

  ClipId LoadClip(const std::string& path, float& lengthSeconds, std::string& error) override;
  int CreateChannel() override;
  void Play(int channel, ClipId clip, bool loop, float volume) override;
  void SetVolume(int channel, float volume) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetAllPaused(bool paused) override;
  /// The mixer keeps its own time; nothing to do.
  void Advance(double seconds) override;

 private:
  explicit SdlAudioDevice(std::shared_ptr<SdlLibraries> libraries);
  bool ValidChannel(int channel) const {
    return channel >= 0 && channel < static_cast<int>(paused_.size());
  }

  std::shared_ptr<SdlLibraries> libraries_;
  std::vector<Mix_Chunk*> clips_;  // ClipId n is clips_[n - 1]
  std::vector<bool> paused_;       // paused by the game, one per channel
  bool allPaused_ = false;         // paused all at once (focus lost)
};

}  // namespace glint
