#pragma once
// The one RenderDevice of both back ends: SDL_Renderer drawing textured triangles with
// SDL_RenderGeometry, SDL_image for pictures, SDL_ttf for text. The window back end gives it a
// hardware (or software) renderer on a window, the headless one a software renderer on a surface.
//
// Offscreen, drawing is deferred: a frame's draws are recorded and only rasterised when the
// frame is read back (ReadPixels, SavePng). Software rasterising costs tens of milliseconds a
// frame, and a headless run reads back only the few frames it captures; what is read back is
// exactly what immediate drawing would have given, since the same calls run in the same order.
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

/// How draws reach the renderer: at once (a window, shown by Present) or recorded until the
/// frame is read back (an offscreen surface; Present then does nothing).
enum class DrawMode { Immediate, Deferred };

class SdlRenderDevice final : public RenderDevice {
 public:
  SdlRenderDevice(std::shared_ptr<SdlDisplay> display, DrawMode mode);
  ~SdlRenderDevice() override;

  Vec2i OutputSize() const override;
  TextureId LoadTexture(const std::string& path, Vec2i& size, std::string& error) override;
  TextureId CreateTexture(const ImageRgba& image) override;
  void DestroyTexture(TextureId id) override;
  TextureId CreateTextTexture(const std::string& fontPath, int pixelSize, const std::string& utf8,
                              Vec2i& size, std::string& error) override;
  Vec2i MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8) override;
  bool GetFontMetrics(const std::string& fontPath, int pixelSize, FontMetrics& out,
                      std::string& error) override;
  bool RasterizeGlyph(const std::string& fontPath, int pixelSize, char32_t codePoint,
                      Glyph& out) override;
  int GlyphKerning(const std::string& fontPath, int pixelSize, char32_t left,
                   char32_t right) override;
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
  /// A recorded draw or clip change of a deferred frame.
  struct Command {
    SDL_Texture* texture = nullptr;  // null: plain colour
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool setsClip = false;  // a clip change instead of a draw
    bool clipOn = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
  };

  /// Makes a texture from a surface (any format), scaling it down if it is too large.
  TextureId AddTexture(SDL_Surface* surface, std::string& error);
  /// For a renderer that samples nearest (software): copies of the picture at half, quarter,
  /// ... size, each smoothed from the one before, so a sprite drawn small shows an average of
  /// its texels instead of a sparse pick of them.
  void AddSmallerCopies(TextureId id, SDL_Surface* source);
  /// The texture, or its smaller copy that best fits how large the first triangle is drawn.
  SDL_Texture* TextureForDraw(TextureId id, SDL_Texture* full, std::span<const Vertex> vertices,
                              std::span<const int> indices) const;
  void Retire(SDL_Texture* texture);
  void ClearNow(Color color);
  void SetClipNow(bool on, int x, int y, int width, int height);
  /// Converts `vertices` into SDL's form at the end of `out`.
  static void AppendVertices(std::span<const Vertex> vertices, std::size_t count,
                             std::vector<SDL_Vertex>& out);
  /// Rasterises what the deferred frame recorded since the last replay.
  void Replay();
  void DestroyRetiredTextures();

  std::shared_ptr<SdlDisplay> display_;
  DrawMode mode_;
  int maxTextureSize_ = kFallbackMaxTextureSize;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  struct SmallerCopies {
    Vec2i size;                          // of the full texture, pixels
    std::vector<SDL_Texture*> levels;    // [0] half size, [1] quarter, ...
  };
  std::unordered_map<TextureId, SmallerCopies> smaller_;
  bool samplesNearest_ = false;  // software rendering: no filtering when drawn smaller
  TextureId nextTextureId_ = 1;
  SdlFontCache fonts_;
  std::vector<SDL_Vertex> vertexScratch_;  // reused by DrawGeometry so it does not allocate
  ImageRgb captureScratch_;                // reused by SavePng

  // The deferred frame; the buffers keep their capacity from frame to frame.
  Color clearColor_{0, 0, 0, 1};
  bool cleared_ = true;  // the surface already shows clearColor_
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> recordedVertices_;
  std::vector<int> recordedIndices_;
  std::size_t replayed_ = 0;           // commands already rasterised
  std::vector<SDL_Texture*> retired_;  // destroyed mid-frame, still used by commands_
};

}  // namespace glint
