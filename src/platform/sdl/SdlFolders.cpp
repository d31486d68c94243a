#include "platform/sdl/SdlFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace glint {

namespace {
constexpr const char* kOrganisation = "Vostra";
constexpr const char* kApplication = "GlintRun";
constexpr const char* kCacheName = "glintrun";

std::string TakeSdlPath(char* path) {
  if (path == nullptr) return {};
  std::string out = path;
  SDL_free(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}
}  // namespace

std::string SdlPreferenceFolder() { return TakeSdlPath(SDL_GetPrefPath(kOrganisation, kApplication)); }

std::string DesktopCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/" + kCacheName;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.cache/" + kCacheName;
  }
  std::error_code ec;
  const auto temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string() : (temp / kCacheName).string();
}

std::string SdlProgramFolder() { return TakeSdlPath(SDL_GetBasePath()); }

}  // namespace glint
