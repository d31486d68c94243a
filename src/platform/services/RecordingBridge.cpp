#include "platform/core/Trace.h"
#include "platform/services/PlatformBridge.h"

namespace glint {

bool DesktopCanOpen(const std::string& target) {
  if (target.empty()) return false;
  if (target.front() == '/') return true;
  for (const char* scheme : {"http://", "https://", "mailto:"}) {
    if (target.rfind(scheme, 0) == 0) return target.size() > std::char_traits<char>::length(scheme);
  }
  return false;
}

bool RecordingBridge::Open(const std::string& target, std::string& error) {
  if (!DesktopCanOpen(target)) {
    error = "no application here opens " + target;
    return false;
  }
  opened_.push_back(target);
  Trace::Instance().Emit("open_url").Field("url", target);
  return true;
}

bool RecordingBridge::StartShareIntent(const std::string& path, const std::string&, std::string& error) {
  return Open(path, error);
}

bool RecordingBridge::StartViewIntent(const std::string& uri, std::string& error) { return Open(uri, error); }

}  // namespace glint
