/*
 * Picks the asset folder from an environment variable, then from two places relative to the
 * program, and last from a path fixed at build time.
 */
#include "app/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace glint {

namespace {
bool IsAssetFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p / "sprites.json", ec);
}
}  // namespace

std::string FindAssetFolder(const std::string& programFolder) {
  // An empty variable counts as unset; any other value wins without a look inside.
  if (const char* env = std::getenv("GLINT_ASSETS"); env && *env) return env;
  if (!programFolder.empty()) {
    const std::filesystem::path dir(programFolder);
    if (IsAssetFolder(dir / "assets")) return (dir / "assets").string();
    const auto installed = dir / ".." / "share" / "glintrun" / "assets";
    if (IsAssetFolder(installed)) return installed.lexically_normal().string();
  }
  return GLINT_ASSET_DIR;
}

}  // namespace glint
