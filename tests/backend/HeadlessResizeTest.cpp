// Resizing the headless surface mid-run, as a scripted resize does: the output size, drawing,
// read-back and saving follow the new size, and textures made before it still draw.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/backend/Backend.h"
#include "platform/headless/HeadlessHostDevice.h"

namespace glint {
namespace {

// Starts a 64 by 64 headless back end for each test, changes its size through the host device and
// checks the outcome through the render device. DrawQuad sends geometry, and RedAt samples the red
// channel of a frame that was read back. Some samples lie where the first surface had no pixels,
// so drawing that still went to it would show. A refused size must leave the output size as it
// was.
constexpr int kTolerance = 2;
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class HeadlessResize : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = CreateHeadlessBackend(test::SizedOptions({64, 64}), error);
    ASSERT_TRUE(backend_.render) << error;
  }

  void DrawQuad(TextureId texture, float x0, float y0, float x1, float y1) {
    const Vertex quad[] = {{{x0, y0}, kWhite, {0, 0}},
                           {{x1, y0}, kWhite, {1, 0}},
                           {{x1, y1}, kWhite, {1, 1}},
                           {{x0, y1}, kWhite, {0, 1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2 fill the rectangle.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    backend_.render->DrawGeometry(texture, quad, indices);
  }

  // Pixels lie row by row, three bytes each, red first: x 28, y 88 in a frame 30 wide is index (88
  // * 30 + 28) * 3 = 8004. The caller must keep x and y inside the frame.
  int RedAt(const ImageRgb& frame, int x, int y) {
    return frame.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 3];
  }

  Backend backend_;
};

TEST_F(HeadlessResize, DrawingAndReadBackFollowTheNewSizeWithTheOldTextures) {
  const ImageRgba red{1, 1, {255, 0, 0, 255}};
  const TextureId texture = backend_.render->CreateTexture(red);
  ASSERT_NE(texture, kNoTexture);
  backend_.render->BeginFrame(kBlack);
  DrawQuad(texture, 0, 0, 64, 64);
  ImageRgb before;
  ASSERT_TRUE(backend_.render->ReadPixels(before));

  // A landscape surface, then a portrait one: each replaces the last.
  for (Vec2i size : {Vec2i{120, 40}, Vec2i{30, 90}}) {
    ASSERT_TRUE(backend_.host->SetWindowSize(size));
    EXPECT_EQ(backend_.render->OutputSize(), size);
    backend_.render->BeginFrame(kBlack);
    // Covering only the right half lets one frame show both background and texture: at 120 by 40
    // the quad spans x 60 to 120, and the samples are at x 2 and x 118.
    DrawQuad(texture, static_cast<float>(size.x) / 2, 0, static_cast<float>(size.x), static_cast<float>(size.y));
    ImageRgb frame;
    ASSERT_TRUE(backend_.render->ReadPixels(frame));
    EXPECT_EQ(frame.width, size.x);
    EXPECT_EQ(frame.height, size.y);
    EXPECT_NEAR(RedAt(frame, 2, size.y - 2), 0, kTolerance) << "the new frame starts cleared";
    EXPECT_NEAR(RedAt(frame, size.x - 2, size.y - 2), 255, kTolerance) << "a texture from before still draws";
  }

  const test::ScratchFolder folder;
  const std::string path = folder.File("resized.png");
  std::string error;
  ASSERT_TRUE(backend_.render->SavePng(path, error)) << error;
  SDL_Surface* saved = IMG_Load(path.c_str());
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->w, 30);
  EXPECT_EQ(saved->h, 90);
  SDL_FreeSurface(saved);
}

// Upright pictures are copied by the device itself: after a resize they land on the new
// surface, as triangles do (they were once copied onto the first surface, and lost).
TEST_F(HeadlessResize, UprightPicturesFollowTheNewSize) {
  const ImageRgba red{1, 1, {255, 0, 0, 255}};
  const TextureId texture = backend_.render->CreateTexture(red);
  ASSERT_TRUE(backend_.host->SetWindowSize({100, 50}));
  backend_.render->BeginFrame(kBlack);
  // The picture spans x 50 to 100, so the sample at x 90 is past the first surface's 64 columns,
  // and the one at x 30 is left of the picture and stays black.
  backend_.render->DrawUprightRect(texture, {50, 0, 100, 50, 0, 0, 1, 1, kWhite});
  backend_.render->DrawUprightRect(kNoTexture, {0, 0, 10, 10, 0, 0, 1, 1, kWhite});
  ImageRgb frame;
  ASSERT_TRUE(backend_.render->ReadPixels(frame));
  ASSERT_EQ(frame.width, 100);
  EXPECT_NEAR(RedAt(frame, 90, 40), 255, kTolerance);
  EXPECT_NEAR(RedAt(frame, 30, 40), 0, kTolerance);
  EXPECT_NEAR(RedAt(frame, 5, 5), 255, kTolerance);
}

TEST_F(HeadlessResize, RefusesSizesNoSurfaceCanHaveAndKeepsTheOldOne) {
  // An empty side, a negative side and a side one pixel over the limit, each paired with a valid
  // 64 so that a single side causes the refusal.
  const Vec2i refused[] = {{0, 64}, {64, -1}, {kMaxOffscreenEdge + 1, 64}};
  for (Vec2i size : refused) {
    EXPECT_FALSE(backend_.host->SetWindowSize(size)) << size.x << "x" << size.y;
    EXPECT_EQ(backend_.render->OutputSize(), (Vec2i{64, 64}));
  }
  EXPECT_FALSE(HeadlessHostDevice().SetWindowSize({64, 64})) << "a host without a surface cannot resize";
}

}  // namespace
}  // namespace glint
