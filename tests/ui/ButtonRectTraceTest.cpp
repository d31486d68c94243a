// The trace's "ui_rect" lines: each button's screen rectangle once it stands still in a new
// place, and a line when it hides, so a window test can aim real clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "UiFixture.h"
#include "platform/backend/Backend.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace glint {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ui_rect\"") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(ButtonRectTrace, ReportsWhereButtonsComeToRestAndWhenTheyHide) {
  std::string error;
  BackendOptions options;
  options.size = {1080, 1920};
  Backend backend = CreateHeadlessBackend(options, error);
  ASSERT_TRUE(backend.render) << error;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ui_rect_" + std::to_string(::getpid()) + ".jsonl")).string();
  ASSERT_TRUE(Trace::Instance().Open(path, error)) << error;
  {
    test::UiScene ui({1080, 1920});
    UiSystem system(ui.scene, backend.render.get());
    RectTransform* rt = ui.Element("PlayButton", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rt->gameObject().AddComponent<Image>();
    rt->gameObject().AddComponent<Button>();
    const auto frame = [&] {
      backend.render->BeginFrame({0, 0, 0, 1});
      system.Draw();
    };
    frame();
    frame();  // still: reported
    frame();  // unchanged: nothing more
    for (int i = 1; i <= 5; ++i) {  // sliding: nothing while it moves
      rt->SetAnchoredX(static_cast<float>(i) * 20);
      frame();
    }
    frame();  // at rest again at x + 100
    rt->gameObject().SetActive(false);
    frame();
    frame();
  }
  Trace::Instance().Close();
  const std::vector<std::string> lines = ReadLines(path);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"name\": \"PlayButton\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"x\": 440."), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"y\": 910."), std::string::npos) << lines[0];  // from the top
  EXPECT_NE(lines[0].find("\"w\": 200."), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"x\": 540."), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"show\": false"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace glint
