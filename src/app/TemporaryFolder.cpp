#include "app/TemporaryFolder.h"

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace glint {

std::unique_ptr<TemporaryFolder> TemporaryFolder::Make(const std::string& prefix,
                                                       std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return nullptr;
  }
  const std::string pattern = (base / (prefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    error = "cannot make a temporary folder under " + base.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(name.data()));
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;  // a folder that cannot be removed is left behind, not an error at exit
  std::filesystem::remove_all(path_, ec);
}

}  // namespace glint
