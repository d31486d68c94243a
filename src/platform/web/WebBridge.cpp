#include "platform/web/WebBridge.h"

#include <emscripten.h>

namespace glint {

namespace {

EM_JS(int, glint_bridge_open, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

EM_JS(int, glint_bridge_show_file, (const char* path, const char* type), {
  try {
    var bytes = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([bytes], {type: UTF8ToString(type)}));
    return window.open(url, "_blank") ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

}  // namespace

bool WebBridge::StartViewIntent(const std::string& uri, std::string& error) {
  if (!DesktopCanOpen(uri) || uri.front() == '/') {
    error = "the browser cannot open " + uri;
    return false;
  }
  if (!glint_bridge_open(uri.c_str())) {
    error = "the browser blocked the new tab";
    return false;
  }
  return true;
}

bool WebBridge::StartShareIntent(const std::string& path, const std::string& mimeType, std::string& error) {
  if (!glint_bridge_show_file(path.c_str(), mimeType.c_str())) {
    error = "the browser blocked the new tab for " + path;
    return false;
  }
  return true;
}

}  // namespace glint
