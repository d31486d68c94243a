#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

namespace glint {

namespace {

EM_JS(void, glint_audio_init, (), {
  var AudioContextType = window.AudioContext || window.webkitAudioContext;
  var audio = {ctx: null, clips: [null], channels: [], allPaused: false};
  Module.glintAudio = audio;
  if (!AudioContextType) return;
  try {
    audio.ctx = new AudioContextType();
  } catch (e) {
    return;
  }
  var wake = function() {
    if (audio.ctx.state !== "running" && !audio.allPaused) audio.ctx.resume();
  };
  ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(type) {
    document.addEventListener(type, wake, true);
  });
});

// Decodes the clip file from the page's file system; until the browser has decoded it a play
// request on it is silent.
EM_JS(void, glint_audio_load, (int id, const char* path), {
  var audio = Module.glintAudio;
  audio.clips[id] = null;
  if (!audio.ctx) return;
  var bytes = FS.readFile(UTF8ToString(path));
  audio.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
      function(buffer) { audio.clips[id] = buffer; }, function() {});
});

EM_JS(void, glint_audio_channel, (int channel), {
  var audio = Module.glintAudio;
  var c = {gain: null, source: null, clip: 0, loop: false, startedAt: 0, offset: 0};
  if (audio.ctx) {
    c.gain = audio.ctx.createGain();
    c.gain.connect(audio.ctx.destination);
  }
  audio.channels[channel] = c;
});

EM_JS(void, glint_audio_start, (int channel, int clip, int loop, float volume, int fromOffset), {
  var audio = Module.glintAudio;
  var c = audio.channels[channel];
  if (!c || !audio.ctx) return;
  if (c.source) { try { c.source.stop(); } catch (e) {} c.source = null; }
  if (!fromOffset) { c.clip = clip; c.loop = !!loop; c.offset = 0; }
  if (volume >= 0) c.gain.gain.value = volume;
  var buffer = audio.clips[c.clip];
  if (!buffer) return;
  var source = audio.ctx.createBufferSource();
  source.buffer = buffer;
  source.loop = c.loop;
  source.connect(c.gain);
  var offset = c.offset % buffer.duration;
  source.start(0, offset);
  c.startedAt = audio.ctx.currentTime - offset;
  c.source = source;
});

EM_JS(void, glint_audio_volume, (int channel, float volume), {
  var c = Module.glintAudio.channels[channel];
  if (c && c.gain) c.gain.gain.value = volume;
});

// Stops the sound; `keepPlace` remembers where it was, for a resume.
EM_JS(void, glint_audio_halt, (int channel, int keepPlace), {
  var audio = Module.glintAudio;
  var c = audio.channels[channel];
  if (!c || !c.source) return;
  if (keepPlace) c.offset = audio.ctx.currentTime - c.startedAt;
  try { c.source.stop(); } catch (e) {}
  c.source = null;
});

EM_JS(void, glint_audio_all_paused, (int paused), {
  var audio = Module.glintAudio;
  audio.allPaused = !!paused;
  if (!audio.ctx) return;
  if (paused) audio.ctx.suspend(); else audio.ctx.resume();
});

}  // namespace

WebAudioDevice::WebAudioDevice() { glint_audio_init(); }

ClipId WebAudioDevice::LoadClip(const std::string& path, float& lengthSeconds, std::string& error) {
  const ClipId id = state_.LoadClip(path, lengthSeconds, error);
  if (id != kNoClip) glint_audio_load(static_cast<int>(id), path.c_str());
  return id;
}

int WebAudioDevice::CreateChannel() {
  const int channel = state_.CreateChannel();
  glint_audio_channel(channel);
  return channel;
}

void WebAudioDevice::Play(int channel, ClipId clip, bool loop, float volume) {
  state_.Play(channel, clip, loop, volume);
  glint_audio_start(channel, static_cast<int>(clip), loop ? 1 : 0, volume, 0);
}

void WebAudioDevice::SetVolume(int channel, float volume) {
  state_.SetVolume(channel, volume);
  glint_audio_volume(channel, volume);
}

void WebAudioDevice::Pause(int channel) {
  if (!state_.IsPlaying(channel)) return;
  state_.Pause(channel);
  glint_audio_halt(channel, 1);
}

void WebAudioDevice::Resume(int channel) {
  const bool was = state_.IsPlaying(channel);
  state_.Resume(channel);
  if (!was && state_.IsPlaying(channel)) glint_audio_start(channel, 0, 0, -1.0f, 1);
}

void WebAudioDevice::Stop(int channel) {
  state_.Stop(channel);
  glint_audio_halt(channel, 0);
}

void WebAudioDevice::SetAllPaused(bool paused) {
  state_.SetAllPaused(paused);
  glint_audio_all_paused(paused ? 1 : 0);
}

}  // namespace glint
