#include "platform/headless/HeadlessHostDevice.h"

#include <SDL.h>

#include "platform/sdl/SdlFolders.h"

namespace glint {

void HeadlessHostDevice::Poll(HostInput&) {}

bool HeadlessHostDevice::OpenUrl(const std::string& url) {
  SDL_Log("open url: %s", url.c_str());
  openedUrls_.push_back(url);
  return true;
}

std::string HeadlessHostDevice::ProgramFolder() { return SdlProgramFolder(); }

}  // namespace glint
