#pragma once
// How long a sound file plays, read without a sound device (the headless back end still has to
// know when a clip ends). Reads WAV from its header (any encoding with a fixed frame size)
// and Ogg Vorbis or Opus.
#include <string>
#include <string_view>

namespace glint {

/// Fills `seconds` with the play time of the sound file at `path`. Returns false and fills
/// `error` when the file cannot be read or is not a WAV or Ogg file.
bool ReadClipLength(const std::string& path, double& seconds, std::string& error);

/// The play time of an Ogg Vorbis or Opus stream held in memory (the last page's granule
/// position over the sample rate). Returns false and fills `error` when it is not one.
bool OggLength(std::string_view bytes, double& seconds, std::string& error);

}  // namespace glint
