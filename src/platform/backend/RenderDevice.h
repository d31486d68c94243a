#pragma once
// The drawing contract every back end fills: textures, textured triangles in screen pixels,
// text rasterised to textures, and reading back what was drawn (screenshots, sharing).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace glint {

/// A texture owned by the render device; 0 means "no texture" (plain colour).
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

/// One vertex of a textured triangle: position in output pixels (origin top-left, y down),
/// colour multiplied with the texture, texture coordinates in [0, 1] (origin top-left).
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

/// An RGBA8 picture, rows top to bottom, straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// An RGB8 picture, rows top to bottom (what the end-of-frame capture gives).
struct ImageRgb {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  /// Size of the drawing surface in pixels (the window's drawable size or the offscreen surface).
  virtual Vec2i OutputSize() const = 0;

  /// Loads a PNG file into a texture. Returns kNoTexture and fills `error` when it cannot.
  virtual TextureId LoadTexture(const std::string& path, Vec2i& size, std::string& error) = 0;
  /// Makes a texture from pixels in memory.
  virtual TextureId CreateTexture(const Image& image) = 0;
  virtual void DestroyTexture(TextureId id) = 0;

  /// Rasterises one line of UTF-8 text with the TTF font at `fontPath` and `pixelSize` into a
  /// new texture (white glyphs, tint with vertex colours). Fonts are cached by path and size.
  /// Returns kNoTexture and fills `error` when the font cannot be opened; an empty string gives
  /// kNoTexture with `size` {0, line height} and no error.
  virtual TextureId CreateTextTexture(const std::string& fontPath, int pixelSize,
                                      const std::string& utf8, Vec2i& size,
                                      std::string& error) = 0;
  /// Width and height in pixels the text would take, without making a texture.
  virtual Vec2i MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8) = 0;

  /// Starts a frame: clears the whole surface with `color`.
  virtual void BeginFrame(Color color) = 0;
  /// Draws indexed triangles; `indices` may be empty, then vertices are taken three at a time.
  /// Alpha blending is straight "source over". Must not allocate per call in steady state.
  virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) = 0;
  /// Restricts drawing to a pixel rectangle (x, y from the top-left); width 0 removes the clip.
  virtual void SetClipRect(int x, int y, int width, int height) = 0;

  /// Reads back what has been drawn since BeginFrame (call before Present).
  virtual bool ReadPixels(ImageRgb& out) = 0;
  /// Writes what has been drawn since BeginFrame as a PNG file.
  virtual bool SavePng(const std::string& path, std::string& error) = 0;
  /// Writes an RGB picture as a JPEG file at `quality` (1 to 100).
  virtual bool SaveJpeg(const ImageRgb& image, const std::string& path, int quality,
                        std::string& error) = 0;

  /// Shows the frame (window back end) or does nothing (offscreen).
  virtual void Present() = 0;
};

}  // namespace glint
