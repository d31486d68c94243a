#pragma once
// The one RenderDevice of both back ends: SDL_Renderer drawing textured triangles with
// SDL_RenderGeometry, SDL_image for pictures, SDL_ttf for text. The window back end gives it a
// hardware (or software) renderer on a window, the headless one a software renderer on a surface.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/RenderDevice.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFontCache.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace glint {

/// Edge the renderer accepts for a texture when its driver reports no limit (reads 0).
inline constexpr int kFallbackMaxTextureSize = 4096;

class SdlRenderDevice final : public RenderDevice {
 public:
  /// `presents` is false for the offscreen surface, where Present only finishes the drawing.
  SdlRenderDevice(std::shared_ptr<SdlDisplay> display, bool presents);
  ~SdlRenderDevice() override;

  Vec2i OutputSize() const override;
  TextureId LoadTexture(const std::string& path, Vec2i& size, std::string& error) override;
  TextureId CreateTexture(const Image& image) override;
  void DestroyTexture(TextureId id) override;
  TextureId CreateTextTexture(const std::string& fontPath, int pixelSize, const std::string& utf8,
                              Vec2i& size, std::string& error) override;
  Vec2i MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8) override;
  void BeginFrame(Color color) override;
  void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;
  void SetClipRect(int x, int y, int width, int height) override;
  bool ReadPixels(ImageRgb& out) override;
  bool SavePng(const std::string& path, std::string& error) override;
  bool SaveJpeg(const ImageRgb& image, const std::string& path, int quality,
                std::string& error) override;
  void Present() override;

  /// Longest texture edge this renderer takes; larger pictures are scaled down to fit.
  int MaxTextureSize() const { return maxTextureSize_; }

 private:
  /// Makes a texture from a surface (any format), scaling it down if it is too large.
  TextureId AddTexture(SDL_Surface* surface, std::string& error);

  std::shared_ptr<SdlDisplay> display_;
  bool presents_;
  int maxTextureSize_ = kFallbackMaxTextureSize;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId nextTextureId_ = 1;
  SdlFontCache fonts_;
  std::vector<SDL_Vertex> vertexScratch_;  // reused by DrawGeometry so it does not allocate
  ImageRgb captureScratch_;                // reused by SavePng
};

}  // namespace glint
