#pragma once
// The calls a phone answers through its Java side (intents on the current activity), in one
// interface so each platform maps them onto what it has. The desktop opens files and web
// addresses with the desktop's own handler; a run without a window only notes them.
#include <string>
#include <vector>

namespace glint {

class PlatformBridge {
 public:
  virtual ~PlatformBridge() = default;
  /// The share intent: hands the picture file at `path` (of `mimeType`) to another
  /// application. Returns false with a one-line `error` when it cannot be started.
  virtual bool StartShareIntent(const std::string& path, const std::string& mimeType, std::string& error) = 0;
  /// A view intent on `uri` (a web page, a mail address, another application's address).
  /// Returns false with `error` when nothing here can open it.
  virtual bool StartViewIntent(const std::string& uri, std::string& error) = 0;
  /// Once a frame: hears how the openings already started went (failures are logged).
  virtual void Poll() {}
};

/// Whether the desktop can hand `target` to its default handler: an absolute file path, or an
/// http, https or mailto address. Anything else (another application's own address, a store
/// page, text that could pass for a command-line option) is refused.
bool DesktopCanOpen(const std::string& target);

/// What the desktop opens for `target`: a store page address ("market://details?id=" and a
/// package name) becomes the store's web page for that package, which a browser shows;
/// anything else stays as it is.
std::string DesktopAddressFor(const std::string& target);

/// The bridge of runs without a window: nothing is opened; each opening is written to the
/// trace as "open_url" and remembered. What the desktop could not open fails here too, so a
/// fallback takes the same path it takes on the desktop.
class RecordingBridge final : public PlatformBridge {
 public:
  bool StartShareIntent(const std::string& path, const std::string& mimeType, std::string& error) override;
  bool StartViewIntent(const std::string& uri, std::string& error) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool Open(const std::string& target, std::string& error);
  std::vector<std::string> opened_;
};

}  // namespace glint
