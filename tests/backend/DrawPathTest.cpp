// The draw pass's shortcuts on the headless renderer: skipping what the camera does not see,
// copying upright rectangles and opaque pictures without blending leave the picture as the
// plain path draws it; tiles that share an edge meet without a seam, mirrored or not; very
// large textured triangles are drawn, not a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TestFiles.h"
#include "platform/backend/Backend.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace glint {
namespace {

using test::SizedOptions;

constexpr Color kBackground{0, 0, 1, 1};  // pure blue: no sprite below has any blue

// A picture of `width` x `height` texels: a gradient (so a shifted texel shows), with clear
// columns at the left and right edges unless `opaque`.
ImageRgba Gradient(int width, int height, bool opaque, std::uint8_t blue = 0) {
  ImageRgba image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = static_cast<std::uint8_t>(40 + 200 * x / width);
      p[1] = static_cast<std::uint8_t>(40 + 200 * y / height);
      p[2] = blue;
      p[3] = opaque || (x > 0 && x < width - 1) ? 255 : 0;
    }
  }
  return image;
}

class DrawPath : public ::testing::Test {
 protected:
  void Start(Vec2i size) {
    std::string error;
    backend_ = CreateHeadlessBackend(SizedOptions(size), error);
    ASSERT_TRUE(backend_.render) << error;
    device_ = dynamic_cast<SdlRenderDevice*>(backend_.render.get());
    ASSERT_NE(device_, nullptr);
    scene_ = std::make_unique<Scene>();
    draw_ = std::make_unique<RenderSystem>(*scene_, backend_.render.get());
    GameObject* cam = scene_->CreateObject("camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->backgroundColor = kBackground;
  }

  Sprite* MakeSprite(const ImageRgba& image, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = backend_.render->CreateTexture(image);
    sprite->textureSize = {image.width, image.height};
    sprite->rect = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprites_.push_back(std::move(sprite));
    return sprites_.back().get();
  }

  SpriteRenderer* AddSprite(Sprite* sprite, Vec3 at, Vec3 scale = {1, 1, 1}, float turn = 0) {
    GameObject* o = scene_->CreateObject("sprite");
    o->SetLocalPosition(at);
    o->SetLocalScale(scale);
    o->SetLocalRotation(turn);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    return r;
  }

  ImageRgb Draw() {
    scene_->RunFrame(0);  // Start calls; the draw pass is run by hand below
    draw_->Run();
    ImageRgb frame;
    EXPECT_TRUE(backend_.render->ReadPixels(frame));
    return frame;
  }

  static const std::uint8_t* At(const ImageRgb& frame, int x, int y) {
    return &frame.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                       static_cast<std::size_t>(x)) * 3];
  }

  Backend backend_;
  SdlRenderDevice* device_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<RenderSystem> draw_;
  Camera* camera_ = nullptr;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

// A busy scene: an opaque tiled wall far larger than the view, tinted, see-through, mirrored,
// turned and off-screen sprites, a band. Drawn with every shortcut and with none.
TEST_F(DrawPath, ShortcutsLeaveThePictureAsThePlainPathDrawsIt) {
  Start({360, 640});
  camera_->orthographicSize = 8;
  camera_->gameObject().SetLocalPosition({0.37f, 2.13f, -10});
  Sprite* wall = MakeSprite(Gradient(64, 64, true), 100);
  Sprite* item = MakeSprite(Gradient(40, 24, false), 100);
  SpriteRenderer* back = AddSprite(wall, {0, 0, 0}, {1.7f, 1.7f, 1});
  back->drawMode = SpriteDrawMode::Tiled;
  back->size = {60, 90};
  back->sortingOrder = -10;
  for (int i = 0; i < 120; ++i) {
    const float x = -6 + 0.53f * static_cast<float>(i % 23);
    const float y = -40 + 0.71f * static_cast<float>(i);  // most lie outside the view
    const bool mirrored = i % 3 == 0, flipped = i % 7 == 0;
    SpriteRenderer* r = AddSprite(i % 5 == 0 ? wall : item, {x, y, 0},
                                  {mirrored ? -1.3f : 1.3f, flipped ? -0.9f : 0.9f, 1},
                                  i % 4 == 0 ? 17.0f * static_cast<float>(i) : 0.0f);
    r->color = i % 2 == 0 ? Color{1, 1, 1, 1} : Color{0.9f, 0.6f, 0.8f, i % 6 == 1 ? 0.5f : 1.0f};
    r->sortingOrder = i % 3;
  }
  GameObject* band = scene_->CreateObject("band");
  auto* line = band->AddComponent<LineRenderer>();
  line->texture = item;
  line->widthMultiplier = 0.4f;
  line->SetPositionCount(3);
  line->SetPosition(0, {-3, -2, 0});
  line->SetPosition(1, {1, 3, 0});
  line->SetPosition(2, {2.5f, 9, 0});

  const ImageRgb quick = Draw();
  EXPECT_GT(draw_->lastCulled(), 40) << "the scene should have sprites out of view";
  draw_->SetCulling(false);
  device_->SetOpaqueWithoutBlending(false);
  const ImageRgb plain = Draw();
  ASSERT_EQ(quick.rgb.size(), plain.rgb.size());
  int differing = 0;
  for (std::size_t i = 0; i < quick.rgb.size(); ++i) {
    if (std::abs(quick.rgb[i] - plain.rgb[i]) > 1) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

// At one texel a pixel and on whole pixels, an upright rectangle copied by the device shows
// what SDL's own drawing of the same two triangles shows, blending included.
TEST_F(DrawPath, UprightRectMatchesTrianglesAtOneTexelAPixel) {
  Start({64, 64});
  const ImageRgba image = Gradient(20, 12, false, 0);
  const TextureId texture = backend_.render->CreateTexture(image);
  const Color tints[] = {{1, 1, 1, 1}, {0.5f, 0.8f, 1, 1}, {1, 1, 1, 0.4f}};
  for (const Color& tint : tints) {
    SCOPED_TRACE(testing::Message() << "tint " << tint.r << " " << tint.g << " " << tint.a);
    ImageRgb frames[2];
    for (int pass = 0; pass < 2; ++pass) {
      backend_.render->BeginFrame({0.2f, 0.3f, 0.9f, 1});
      if (pass == 0) {
        backend_.render->DrawUprightRect(texture, {7, 9, 27, 21, 0, 0, 1, 1, tint});
      } else {
        const Vertex quad[] = {{{7, 9}, tint, {0, 0}}, {{27, 9}, tint, {1, 0}},
                               {{27, 21}, tint, {1, 1}}, {{7, 21}, tint, {0, 1}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        backend_.render->DrawGeometry(texture, quad, indices);
      }
      ASSERT_TRUE(backend_.render->ReadPixels(frames[pass]));
    }
    for (std::size_t i = 0; i < frames[0].rgb.size(); ++i) {
      ASSERT_NEAR(frames[0].rgb[i], frames[1].rgb[i], 1) << "byte " << i;
    }
  }
}

// A column of tiles one tile height apart, as the background's lava columns are stacked, at
// sizes where a tile's edges fall between pixels: every row between the first and the last
// tile is covered, on the mirrored column as on the other.
struct SeamCase {
  Vec2i size;
  bool mirrored;
};

class TileSeams : public DrawPath, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(TileSeams, StackedTilesLeaveNoGap) {
  const SeamCase c = GetParam();
  Start(c.size);
  constexpr float kViewHalfHeight = 16;  // the play field is 32 units tall
  constexpr float kTileHeight = 2, kTileWidth = 1.2f;
  camera_->orthographicSize = kViewHalfHeight;
  camera_->gameObject().SetLocalPosition({0, 3.37f, -10});
  Sprite* tile = MakeSprite(Gradient(120, 200, false), 100);
  const float x = c.mirrored ? 5.0f : -5.0f;
  for (int i = -10; i <= 10; ++i) {
    AddSprite(tile, {x, static_cast<float>(i) * kTileHeight, 0},
              {c.mirrored ? -1.0f : 1.0f, 1, 1});
  }
  const ImageRgb frame = Draw();
  const Vec3 centre = camera_->WorldToScreenPoint({x, 0, 0});
  const int column = static_cast<int>(centre.x);
  int gaps = 0;
  for (int y = 0; y < frame.height; ++y) {
    if (At(frame, column, y)[2] > 0) ++gaps;  // the background's blue shows through
  }
  EXPECT_EQ(gaps, 0) << "in column " << column << " (tiles " << kTileWidth << " wide)";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TileSeams,
                         ::testing::Values(SeamCase{{1000, 900}, true}, SeamCase{{1000, 900}, false},
                                           SeamCase{{1920, 1080}, true}, SeamCase{{1920, 1080}, false},
                                           SeamCase{{540, 960}, true}, SeamCase{{540, 960}, false}));

// A turned picture drawn very large (a tile at about 190 pixels a world unit on a 4096-pixel
// screen) once made the software triangle filler's 32-bit arithmetic overflow and read outside
// the texture. It is drawn, and shows its texels.
TEST_F(DrawPath, VeryLargeTurnedPictureIsDrawn) {
  Start({3456, 3456});
  const ImageRgba image = Gradient(256, 256, true);
  const TextureId texture = backend_.render->CreateTexture(image);
  backend_.render->BeginFrame(kBackground);
  const Color white{1, 1, 1, 1};
  const Vertex quad[] = {{{1728, -900}, white, {0, 0}}, {{4356, 1728}, white, {1, 0}},
                         {{1728, 4356}, white, {1, 1}}, {{-900, 1728}, white, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  backend_.render->DrawGeometry(texture, quad, indices);
  ImageRgb frame;
  ASSERT_TRUE(backend_.render->ReadPixels(frame));
  const std::uint8_t* middle = At(frame, 1728, 1728);
  EXPECT_EQ(middle[2], 0) << "the picture covers the middle";
  EXPECT_NEAR(middle[0], 40 + 200 / 2, 4);
  EXPECT_NEAR(middle[1], 40 + 200 / 2, 4);
}

}  // namespace
}  // namespace glint
