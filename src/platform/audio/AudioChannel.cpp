/*
 * Forwards calls to the one device channel taken at construction; without a device they do
 * nothing, except that SetVolume still records the volume.
 */
#include "platform/audio/AudioChannel.h"

namespace glint {

AudioChannel::AudioChannel(AudioDevice* device)
    : device_(device ? device : (Resources::Instance() ? Resources::Instance()->audio() : nullptr)) {
  if (device_) channel_ = device_->CreateChannel();
}

void AudioChannel::SetVolume(float v) {
  volume_ = v;
  if (device_) device_->SetVolume(channel_, v);
}

void AudioChannel::Play() {
  // A missing clip is ignored, so whatever the channel was already playing carries on.
  if (device_ && clip && clip->id != kNoClip) device_->Play(channel_, clip->id, loop, volume_);
}

void AudioChannel::Pause() {
  if (device_) device_->Pause(channel_);
}

void AudioChannel::UnPause() {
  if (device_) device_->Resume(channel_);
}

void AudioChannel::Stop() {
  if (device_) device_->Stop(channel_);
}

bool AudioChannel::isPlaying() const { return device_ && device_->IsPlaying(channel_); }

}  // namespace glint
