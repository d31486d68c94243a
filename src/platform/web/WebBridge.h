#pragma once
// The phone's intents in a browser: a view intent opens a web page or mail address in a new
// tab (what a desktop could open, less local files); sharing a picture opens it in a new tab,
// where the browser's own menu shares or saves it.
#include <string>

#include "platform/services/PlatformBridge.h"

namespace glint {

class WebBridge final : public PlatformBridge {
 public:
  bool StartShareIntent(const std::string& path, const std::string& mimeType, std::string& error) override;
  bool StartViewIntent(const std::string& uri, std::string& error) override;
};

}  // namespace glint
