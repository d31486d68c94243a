// glintrun: the desktop build of the game.
#include "app/App.h"

int main(int argc, char** argv) {
  glint::Options options;
  if (const std::optional<int> exit = glint::ReadCommandLine(argc, argv, options)) return *exit;
  return glint::RunApp(options);
}
