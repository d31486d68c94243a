// Opening files and addresses on the desktop: only what the desktop's handler should get,
// always as one argument of a child program, never through a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServicesTestSupport.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopBridge.h"

namespace glint::test {
namespace {

// Waits (a little at a time) for the children to be reaped.
void Reap(DesktopBridge& bridge) {
  // Gives up after 500 waits of 10 ms, about 5 seconds, so a child that never exits cannot hang
  // the tests.
  for (int i = 0; i < 500 && bridge.running() > 0; ++i) {
    bridge.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(DesktopCanOpen, AcceptsFilesAndWebAddressesOnly) {
  struct {
    const char* target;
    bool ok;
  } cases[] = {
      {"/tmp/screenshot.jpg", true}, {"https://example.org/a?b=c", true}, {"http://example.org", true},
      {"mailto:someone@example.org", true}, {"fb://page/1", false}, {"market://details?id=x", false},
      {"--help", false}, {"-x", false}, {"", false}, {"https://", false}, {"relative/file.jpg", false},
      {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
  };
  // A web address needs something after the scheme, and a file needs an absolute path. A leading
  // dash is refused because an opener would read it as an option.
  for (const auto& c : cases) EXPECT_EQ(DesktopCanOpen(c.target), c.ok) << c.target;
}

TEST(DesktopBridge, RefusesWithoutRunningAnything) {
  DesktopBridge bridge("/nonexistent/opener");
  std::string error;
  EXPECT_FALSE(bridge.StartViewIntent("fb://page/1", error));
  EXPECT_NE(error.find("fb://page/1"), std::string::npos);
  EXPECT_EQ(bridge.running(), 0u);
}

TEST(DesktopBridge, TheTargetIsOneArgumentNeverAShellLine) {
  ScratchFolder folder;
  // A recording opener: writes its arguments, one a line.
  const std::string opener = folder.File("opener.sh");
  const std::string record = folder.File("args.txt");
  {
    std::ofstream script(opener);
    // Each argument goes on its own line, so a target split at its spaces would show up as several
    // lines.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record << "'; done\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string planted = folder.File("planted");
  // A shell would run the touch and create the planted file. The spaces, quotes and semicolon must
  // all reach the opener unchanged.
  const std::string target = folder.File("shot $(touch ") + planted + "); `id`.jpg";
  DesktopBridge bridge(opener);
  std::string error;
  ASSERT_TRUE(bridge.StartShareIntent(target, "image/*", error)) << error;
  // The record is complete only once the child has finished, so it is read after this.
  Reap(bridge);
  std::ifstream in(record);
  std::string line, all;
  int lines = 0;
  while (std::getline(in, line)) {
    all = line;
    ++lines;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(all, target);
  EXPECT_FALSE(std::filesystem::exists(planted)) << "nothing in the name was run";
}

TEST(DesktopBridge, AHandlerThatFailsIsLogged) {
  std::vector<std::string> logged;
  SetLogSink([&](const std::string& m) { logged.push_back(m); });
  // The standard command "false" starts normally and exits with a failure status. Starting
  // therefore succeeds, and the failure can only be seen, and logged once, when the child is
  // reaped.
  DesktopBridge bridge("false");
  std::string error;
  EXPECT_TRUE(bridge.StartViewIntent("https://example.org", error)) << error;
  Reap(bridge);
  // The sink refers to the local vector, so it is taken out before the vector goes away.
  SetLogSink({});
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("https://example.org"), std::string::npos);
}

TEST(DesktopBridge, AMissingOpenerFailsAtOnce) {
  DesktopBridge bridge("/nonexistent/opener");
  std::string error;
  // Unlike a handler that starts and then fails, this must be reported by the call itself, through
  // its result and the error text.
  EXPECT_FALSE(bridge.StartViewIntent("https://example.org", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace glint::test
