#pragma once
// Start and stop of SDL and its image and font libraries, shared by every device of every
// back end in the process: the first Acquire starts them, the last holder to go stops them.
#include <memory>
#include <string>

namespace glint {

class SdlLibraries {
 public:
  /// Returns the running libraries, starting them if no one holds them yet.
  /// Returns null and fills `error` when SDL, SDL_image or SDL_ttf cannot start.
  static std::shared_ptr<SdlLibraries> Acquire(std::string& error);

  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

 private:
  SdlLibraries() = default;
};

}  // namespace glint
