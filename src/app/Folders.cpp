#include "app/Folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace glint {

namespace {
constexpr const char* kOrganisation = "Vostra";
constexpr const char* kApplication = "GlintRun";
constexpr const char* kCacheName = "glintrun";

bool IsAssetFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p / "sprites.json", ec);
}
}  // namespace

std::string DefaultDataFolder() {
  char* path = SDL_GetPrefPath(kOrganisation, kApplication);
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string DefaultCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/" + kCacheName;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/" + kCacheName;
  return std::filesystem::temp_directory_path().string() + "/" + kCacheName;
}

std::string FindAssetFolder() {
  if (const char* env = std::getenv("GLINT_ASSETS"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path dir(base);
    SDL_free(base);
    if (IsAssetFolder(dir / "assets")) return (dir / "assets").string();
    const auto installed = dir / ".." / "share" / "glintrun" / "assets";
    if (IsAssetFolder(installed)) return installed.lexically_normal().string();
  }
  return GLINT_ASSET_DIR;
}

}  // namespace glint
