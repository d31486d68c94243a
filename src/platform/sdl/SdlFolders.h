#pragma once
// The desktop's folders for the game, as SDL and the XDG conventions give them. Shared by the
// window host and the headless host (which asks only for the program's folder).
#include <string>

namespace glint {

/// SDL_GetPrefPath for the game (made if missing), without a trailing slash; empty on failure.
std::string SdlPreferenceFolder();
/// $XDG_CACHE_HOME/glintrun, else $HOME/.cache/glintrun, else under the temporary folder.
std::string DesktopCacheFolder();
/// SDL_GetBasePath without a trailing slash; empty when SDL cannot tell.
std::string SdlProgramFolder();

}  // namespace glint
