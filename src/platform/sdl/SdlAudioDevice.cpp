#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace glint {
namespace {

constexpr int kMixerChannels = 2;         // stereo output
constexpr int kMixerChunkSamples = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kAllChannels = -1;
constexpr int kBitsPerByte = 8;

int ToMixerVolume(float volume) {
  if (!(volume > 0.0f)) return 0;
  return static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<SdlLibraries> libraries)
    : libraries_(std::move(libraries)) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<SdlLibraries> libraries,
                                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound system: ") + SDL_GetError();
    return nullptr;
  }
  // Ogg support is optional: WAV clips play without it.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kMixerFrequency, MIX_DEFAULT_FORMAT, kMixerChannels, kMixerChunkSamples) != 0) {
    error = std::string("cannot open the sound device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(libraries)));
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(kAllChannels);
  for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudioDevice::LoadClip(const std::string& path, float& lengthSeconds, std::string& error) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    error = "cannot load sound " + path + ": " + Mix_GetError();
    return kNoClip;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const double bytesPerSecond =
      static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / kBitsPerByte);
  lengthSeconds = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
  clips_.push_back(chunk);
  return static_cast<ClipId>(clips_.size());
}

int SdlAudioDevice::CreateChannel() {
  const int channel = static_cast<int>(paused_.size());
  paused_.push_back(false);
  Mix_AllocateChannels(static_cast<int>(paused_.size()));
  if (allPaused_) Mix_Pause(channel);
  return channel;
}

void SdlAudioDevice::Play(int channel, ClipId clip, bool loop, float volume) {
  if (!ValidChannel(channel)) return;
  paused_[channel] = false;
  if (clip == kNoClip || clip > clips_.size()) {
    Mix_HaltChannel(channel);
    return;
  }
  Mix_Volume(channel, ToMixerVolume(volume));
  Mix_PlayChannel(channel, clips_[clip - 1], loop ? kLoopForever : kPlayOnce);
  // Started while everything is held (focus lost): it waits with the others.
  if (allPaused_) Mix_Pause(channel);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
  if (ValidChannel(channel)) Mix_Volume(channel, ToMixerVolume(volume));
}

void SdlAudioDevice::Pause(int channel) {
  if (!ValidChannel(channel)) return;
  paused_[channel] = true;
  Mix_Pause(channel);
}

void SdlAudioDevice::Resume(int channel) {
  if (!ValidChannel(channel)) return;
  paused_[channel] = false;
  if (!allPaused_) Mix_Resume(channel);
}

void SdlAudioDevice::Stop(int channel) {
  if (!ValidChannel(channel)) return;
  paused_[channel] = false;
  Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(int channel) const {
  // Mix_Playing counts paused channels too; a channel the game paused is not playing, one held
  // by SetAllPaused still is (it goes on where it was when focus returns).
  return ValidChannel(channel) && Mix_Playing(channel) != 0 && !paused_[channel];
}

void SdlAudioDevice::SetAllPaused(bool paused) {
  if (paused == allPaused_) return;
  allPaused_ = paused;
  if (paused) {
    Mix_Pause(kAllChannels);
    return;
  }
  // Only what the game itself had not paused goes on.
  for (int channel = 0; channel < static_cast<int>(paused_.size()); ++channel) {
    if (!paused_[channel]) Mix_Resume(channel);
  }
}

void SdlAudioDevice::Advance(double) {}

}  // namespace glint
