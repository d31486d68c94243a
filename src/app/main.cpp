// glintrun: the desktop build of the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  glint::Options options;
  std::string error;
  if (!glint::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "glintrun: %s\n", error.c_str());
    return glint::kExitBadStart;
  }
  if (options.help) {
    std::fputs(glint::UsageText().c_str(), stdout);
    return glint::kExitOk;
  }
  if (options.version) {
    std::fputs(glint::VersionText().c_str(), stdout);
    return glint::kExitOk;
  }
  return glint::RunApp(options);
}
