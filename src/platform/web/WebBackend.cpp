#include "platform/web/WebBackend.h"

#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebGlRenderDevice.h"
#include "platform/web/WebHostDevice.h"
#include "platform/web/WebStorage.h"

namespace glint {

Backend CreateWebBackend(const BackendOptions& options, const WebBackendSettings& settings,
                         std::string& error) {
  auto canvas = std::make_shared<WebCanvas>();
  WebHostDevice::Settings hostSettings;
  hostSettings.fixedSize = settings.fixedSize;
  hostSettings.fixedClock = settings.fixedClock;
  hostSettings.size = options.size;
  auto host = std::make_unique<WebHostDevice>(canvas, hostSettings);
  auto render = WebGlRenderDevice::Create(canvas, error);
  if (!render) return {};
  SyncDataFolderAfterWrites();
  Backend backend;
  backend.host = std::move(host);
  backend.render = std::move(render);
  backend.audio = std::make_unique<WebAudioDevice>();
  return backend;
}

}  // namespace glint
