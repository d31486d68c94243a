// The device's own triangle filler, used whenever there is no GPU: it draws what SDL's software
// renderer draws for the same triangles (textured, tinted per corner, blended, clipped) within
// one level per channel away from the edges, and triangles that share an edge cover each pixel
// on it exactly once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "TestFiles.h"
#include "platform/backend/Backend.h"

namespace glint {
namespace {

constexpr int kSide = 96;       // both surfaces
constexpr int kTexels = 16;     // the picture's side
constexpr Color kBackground{0.1f, 0.3f, 0.6f, 1};

// Texels with every channel varying, alpha from clear to full (blending shows).
ImageRgba Picture(bool opaque) {
  ImageRgba image{kTexels, kTexels, std::vector<std::uint8_t>(kTexels * kTexels * 4)};
  for (int y = 0; y < kTexels; ++y) {
    for (int x = 0; x < kTexels; ++x) {
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * kTexels + x) * 4)];
      p[0] = static_cast<std::uint8_t>(15 * x + 10);
      p[1] = static_cast<std::uint8_t>(255 - 13 * y);
      p[2] = static_cast<std::uint8_t>((x * y * 7) % 256);
      p[3] = opaque ? 255 : static_cast<std::uint8_t>(std::min(255, 40 + 16 * ((x + y) % 14)));
    }
  }
  return image;
}

struct Triangle {
  Vertex corners[3];
};

struct FillCase {
  const char* name;
  bool textured, opaque;
  Color tint[3];  // per corner
  bool clip;
  // Levels per channel the two may differ by away from the edges, for each triangle over the
  // pixel. SDL blends a see-through plain-colour triangle by filling a temporary picture and
  // blitting it with its fast blender, which divides by 256 where 255 is meant: up to two
  // levels darker at each blend.
  int tolerance = 1;
};

// Corners on whole pixels and texture corners on whole texels, where SDL's filler (which
// works in half pixels and whole texels at the corners) is exact too.
std::vector<Triangle> Triangles(const FillCase& c) {
  const auto uv = [](int u, int v) { return Vec2{u / float(kTexels), v / float(kTexels)}; };
  const auto tri = [&](Vec2 a, Vec2 b, Vec2 d, Vec2 ta, Vec2 tb, Vec2 td) {
    return Triangle{{{a, c.tint[0], ta}, {b, c.tint[1], tb}, {d, c.tint[2], td}}};
  };
  return {
      tri({4, 3}, {60, 9}, {21, 70}, uv(0, 0), uv(15, 0), uv(0, 15)),     // magnified, turned
      tri({90, 5}, {93, 80}, {40, 50}, uv(15, 0), uv(15, 15), uv(2, 9)),  // the other way round
      tri({10, 60}, {85, 62}, {50, 94}, uv(3, 3), uv(13, 4), uv(8, 15)),  // overlapping the first
      tri({0, 0}, {95, 95}, {0, 95}, uv(0, 0), uv(15, 15), uv(0, 15)),    // half the surface
      tri({30, 20}, {31, 90}, {33, 40}, uv(0, 0), uv(1, 15), uv(2, 5)),   // a sliver
  };
}

// SDL takes each texture corner as a whole texel and, along each axis, pulls the corners at
// the largest texel back by one before interpolating (so its last texel shows only at the
// corner); the device samples at u times the width, as a GPU does. Handing SDL the largest
// corners one texel further out makes both interpolate the same texel positions, so what is
// compared is the filling itself: coverage, interpolation, tint, blending and clipping.
Triangle ForSdl(Triangle t) {
  for (int axis = 0; axis < 2; ++axis) {
    float most = -1;
    for (const Vertex& v : t.corners) most = std::max(most, axis == 0 ? v.uv.x : v.uv.y);
    for (Vertex& v : t.corners) {
      float& coordinate = axis == 0 ? v.uv.x : v.uv.y;
      if (coordinate == most) coordinate += 1.0f / kTexels;
    }
  }
  return t;
}

// Whether the centre of pixel (x, y) lies inside `t`.
bool Covers(const Triangle& t, int x, int y) {
  const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  int positive = 0, negative = 0;
  for (int i = 0; i < 3; ++i) {
    const Vec2 a = t.corners[i].position, b = t.corners[(i + 1) % 3].position;
    const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    (side > 0 ? positive : negative) += 1;
  }
  return positive == 3 || negative == 3;
}

// How far the centre of pixel (x, y) lies from the nearest edge of `t`, in pixels.
float EdgeDistance(const Triangle& t, int x, int y) {
  const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  float nearest = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const Vec2 a = t.corners[i].position, b = t.corners[(i + 1) % 3].position;
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float along = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (length * length), 0.0f, 1.0f);
    const Vec2 q{a.x + d.x * along - p.x, a.y + d.y * along - p.y};
    nearest = std::min(nearest, std::sqrt(q.x * q.x + q.y * q.y));
  }
  return nearest;
}

constexpr SDL_Rect kClip{12, 8, 57, 70};

ImageRgb DrawnBySdl(const FillCase& c, const std::vector<Triangle>& triangles, const ImageRgba& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_Texture* texture = nullptr;
  if (c.textured) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    texture = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  const auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
  SDL_SetRenderDrawColor(renderer, byte(kBackground.r), byte(kBackground.g), byte(kBackground.b), 255);
  SDL_RenderClear(renderer);
  if (c.clip) SDL_RenderSetClipRect(renderer, &kClip);
  for (const Triangle& given : triangles) {
    const Triangle t = ForSdl(given);
    SDL_Vertex v[3];
    for (int i = 0; i < 3; ++i) {
      const Vertex& in = t.corners[i];
      v[i].position = {in.position.x, in.position.y};
      v[i].color = {byte(in.color.r), byte(in.color.g), byte(in.color.b), byte(in.color.a)};
      v[i].tex_coord = {in.uv.x, in.uv.y};
    }
    // One triangle a call, so SDL cannot take two for a rectangle and copy it instead.
    SDL_RenderGeometry(renderer, texture, v, 3, nullptr, 0);
  }
  ImageRgb out{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 3)};
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), kSide * 3);
  if (texture != nullptr) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

class TriangleFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(TriangleFill, MatchesSdlsSoftwareRendererAwayFromEdges) {
  const FillCase c = GetParam();
  const ImageRgba image = Picture(c.opaque);
  const std::vector<Triangle> triangles = Triangles(c);
  const ImageRgb expected = DrawnBySdl(c, triangles, image);

  std::string error;
  Backend backend = CreateHeadlessBackend(test::SizedOptions({kSide, kSide}), error);
  ASSERT_TRUE(backend.render) << error;
  const TextureId texture = c.textured ? backend.render->CreateTexture(image) : kNoTexture;
  backend.render->BeginFrame(kBackground);
  if (c.clip) backend.render->SetClipRect(kClip.x, kClip.y, kClip.w, kClip.h);
  for (const Triangle& t : triangles) backend.render->DrawGeometry(texture, t.corners, {});
  ImageRgb drawn;
  ASSERT_TRUE(backend.render->ReadPixels(drawn));
  ASSERT_EQ(drawn.rgb.size(), expected.rgb.size());

  int inner = 0, innerDiffering = 0, edge = 0, edgeDiffering = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      float nearest = 1e9f;
      for (const Triangle& t : triangles) nearest = std::min(nearest, EdgeDistance(t, x, y));
      const bool onEdge = nearest < 1.0f ||
                          (c.clip && (std::abs(x - kClip.x) < 1 || std::abs(y - kClip.y) < 1 ||
                                      std::abs(x - (kClip.x + kClip.w)) < 1 || std::abs(y - (kClip.y + kClip.h)) < 1));
      int layers = 0;
      for (const Triangle& t : triangles) layers += Covers(t, x, y) ? 1 : 0;
      const int allowed = c.tolerance * std::max(1, layers);
      int worst = 0;
      for (int k = 0; k < 3; ++k) {
        const std::size_t at = (static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(k);
        worst = std::max(worst, std::abs(drawn.rgb[at] - expected.rgb[at]));
      }
      if (onEdge) {
        ++edge;
        if (worst > allowed) ++edgeDiffering;
      } else {
        ++inner;
        if (worst > allowed) {
          ++innerDiffering;
          if (innerDiffering <= 5) {
            const std::size_t at0 = (static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 3;
            ADD_FAILURE() << "pixel " << x << "," << y << " differs by " << worst << " ours " << int(drawn.rgb[at0]) << " " << int(drawn.rgb[at0 + 1]) << " " << int(drawn.rgb[at0 + 2]) << " sdl " << int(expected.rgb[at0]) << " " << int(expected.rgb[at0 + 1]) << " " << int(expected.rgb[at0 + 2]);
          }
        }
      }
    }
  }
  EXPECT_EQ(innerDiffering, 0) << "of " << inner << " pixels away from the edges";
  // Within a pixel of an edge the two may decide a centre on the edge, or a colour there,
  // differently (one or none in about 2,000 here); one in a hundred at most.
  EXPECT_LE(edgeDiffering * 100, edge) << edgeDiffering << " of " << edge << " edge pixels differ";
}

constexpr Color kWhite{1, 1, 1, 1};
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleFill,
    ::testing::Values(
        FillCase{"PlainOpaque", false, true, {{0.9f, 0.2f, 0.1f, 1}, {0.9f, 0.2f, 0.1f, 1}, {0.9f, 0.2f, 0.1f, 1}}, false},
        FillCase{"PlainGradientBlended", false, true, {{1, 0, 0, 0.3f}, {0, 1, 0, 0.8f}, {0, 0, 1, 0.55f}}, false, 2},
        FillCase{"TexturedOpaque", true, true, {kWhite, kWhite, kWhite}, false},
        FillCase{"TexturedSeeThrough", true, false, {kWhite, kWhite, kWhite}, false},
        FillCase{"TexturedTinted", true, false, {{0.5f, 0.8f, 1, 0.6f}, {0.5f, 0.8f, 1, 0.6f}, {0.5f, 0.8f, 1, 0.6f}}, false},
        FillCase{"TexturedGradient", true, false, {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 0.4f}, {0.2f, 0.2f, 1, 0.7f}}, false},
        FillCase{"TexturedClipped", true, false, {kWhite, {0.7f, 0.7f, 0.7f, 0.5f}, kWhite}, true},
        FillCase{"PlainClipped", false, true, {{0, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, {1, 0, 1, 0.9f}}, true, 2}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// A disc of triangles around one centre, corners between pixels, drawn half see-through in
// white on black: a pixel on a shared edge drawn twice would be brighter, one missed would
// stay black.
TEST(TriangleFillEdges, TrianglesSharingEdgesCoverEachPixelOnce) {
  constexpr int kSize = 80, kSlices = 13;
  std::string error;
  Backend backend = CreateHeadlessBackend(test::SizedOptions({kSize, kSize}), error);
  ASSERT_TRUE(backend.render) << error;
  backend.render->BeginFrame({0, 0, 0, 1});
  const Color half{1, 1, 1, 0.5f};
  const Vec2 centre{40.3f, 39.7f};
  constexpr float kRadius = 33.1f;
  std::vector<Vertex> corners;
  for (int i = 0; i < kSlices; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSlices, a1 = 6.2831853f * static_cast<float>(i + 1) / kSlices;
    corners.push_back({centre, half, {}});
    corners.push_back({{centre.x + kRadius * std::cos(a0), centre.y + kRadius * std::sin(a0)}, half, {}});
    corners.push_back({{centre.x + kRadius * std::cos(a1), centre.y + kRadius * std::sin(a1)}, half, {}});
  }
  // Every other slice drawn the other way round, so both windings meet on shared edges.
  for (std::size_t i = 0; i < corners.size(); i += 6) std::swap(corners[i + 1], corners[i + 2]);
  backend.render->DrawGeometry(kNoTexture, corners, {});
  ImageRgb frame;
  ASSERT_TRUE(backend.render->ReadPixels(frame));
  const float inscribed = kRadius * std::cos(3.14159265f / kSlices) - 1.5f;
  int inside = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t red = frame.rgb[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 3];
      EXPECT_TRUE(red == 0 || red == 127 || red == 128) << "pixel " << x << "," << y << " shows " << int(red);
      const float dx = static_cast<float>(x) + 0.5f - centre.x, dy = static_cast<float>(y) + 0.5f - centre.y;
      if (std::sqrt(dx * dx + dy * dy) < inscribed) {
        ++inside;
        EXPECT_NE(red, 0) << "pixel " << x << "," << y << " left out";
      }
    }
  }
  EXPECT_GT(inside, 2500);
}

// Corners far off the surface (a sprite scaled up enormously) still draw the part in view,
// with the texel under each pixel.
TEST(TriangleFillEdges, HugeTriangleDrawsThePartOnTheSurface) {
  std::string error;
  Backend backend = CreateHeadlessBackend(test::SizedOptions({64, 64}), error);
  ASSERT_TRUE(backend.render) << error;
  ImageRgba stripes{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};  // red, then green
  const TextureId texture = backend.render->CreateTexture(stripes);
  backend.render->BeginFrame({0, 0, 1, 1});
  const Color white{1, 1, 1, 1};
  // The picture's left half covers x < 32: its red/green border is at x = 32.
  const float far = 4.0e6f;
  const Vertex corners[] = {{{32 - far, -far}, white, {0, 0}},
                            {{32 + far, -far}, white, {1, 0}},
                            {{32, far}, white, {0.5f, 1}}};
  backend.render->DrawGeometry(texture, corners, {});
  ImageRgb frame;
  ASSERT_TRUE(backend.render->ReadPixels(frame));
  const auto at = [&](int x, int y) { return &frame.rgb[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 3]; };
  EXPECT_EQ(at(5, 30)[0], 255);
  EXPECT_EQ(at(5, 30)[2], 0);
  EXPECT_EQ(at(60, 30)[1], 255);
  EXPECT_EQ(at(60, 30)[2], 0);
}

}  // namespace
}  // namespace glint
