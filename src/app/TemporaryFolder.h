#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Headless runs keep their save and settings here unless told where, so a test
// or a demo never writes into a person's own save.
#include <memory>
#include <string>

namespace glint {

class TemporaryFolder {
 public:
  /// Makes a new folder named `prefix` and a unique suffix. Returns null and fills `error`
  /// when none can be made.
  static std::unique_ptr<TemporaryFolder> Make(const std::string& prefix, std::string& error);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  explicit TemporaryFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace glint
