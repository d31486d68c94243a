#pragma once
// The one RenderDevice of both back ends: SDL_Renderer drawing textured triangles with
// SDL_RenderGeometry, SDL_image for pictures, SDL_ttf for text. The window back end gives it a
// hardware (or software) renderer on a window, the headless one a software renderer on a surface.
//
// Offscreen, drawing is deferred: a frame's draws are recorded and only rasterised when the
// frame is read back (ReadPixels, SavePng). Software rasterising costs tens of milliseconds a
// frame, and a headless run reads back only the few frames it captures; what is read back is
// exactly what immediate drawing would have given, since the same calls run in the same order.
//
// On an offscreen surface, upright rectangles are copied by the device itself, texel by texel
// from a copy of each picture in the surface's own pixel format: only the part on the surface
// is touched, opaque pictures are copied without blending, and nothing is allocated. SDL's own
// software copy would scale a rectangle that leaves the surface into a temporary picture of its
// whole size first (slow, and fatal for very large rectangles). Pictures without any texel
// below full alpha are known opaque when loaded and drawn without blending on every path.
#include <array>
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
  void DrawUprightRect(TextureId texture, const UprightRect& rect) override;
  void SetClipRect(int x, int y, int width, int height) override;
  bool ReadPixels(ImageRgb& out) override;
  bool SavePng(const std::string& path, std::string& error) override;
  bool SaveJpeg(const ImageRgb& image, const std::string& path, int quality,
                std::string& error) override;
  void Present() override;

  /// Longest texture edge this renderer takes; larger pictures are scaled down to fit.
  int MaxTextureSize() const { return maxTextureSize_; }
  /// Opaque pictures drawn without blending (on by default; off blends everything, for
  /// comparing pictures).
  void SetOpaqueWithoutBlending(bool on) { opaqueWithoutBlending_ = on; }
  /// Whether the picture has no texel below full alpha.
  bool IsOpaque(TextureId id) const;

 private:
  /// A picture in the offscreen surface's pixel format, for copying upright rectangles:
  /// [0] full size, then half, quarter, ... each smoothed from the one before.
  struct SoftwarePicture {
    std::vector<SDL_Surface*> levels;
    bool opaque = false;
    SoftwarePicture() = default;
    SoftwarePicture(const SoftwarePicture&) = delete;
    SoftwarePicture& operator=(const SoftwarePicture&) = delete;
    ~SoftwarePicture();
  };

  /// A recorded draw or clip change of a deferred frame.
  struct Command {
    enum class Kind { Geometry, Clip, Rect } kind = Kind::Geometry;
    SDL_Texture* texture = nullptr;  // null: plain colour
    bool blend = true;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool clipOn = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    const SoftwarePicture* picture = nullptr;  // for Rect
    UprightRect rect;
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
  /// Keeps a copy of `source` (and its smaller copies) for copying upright rectangles.
  void AddSoftwarePicture(TextureId id, SDL_Surface* source);
  /// Copies `rect` of `picture` onto the offscreen surface now, inside the clip.
  void CopyRectNow(const SoftwarePicture& picture, const UprightRect& rect);
  /// Whether a draw of `texture` tinted `alpha` may skip blending.
  bool DrawsOpaque(TextureId texture, std::span<const Vertex> vertices) const;
  /// SDL's software triangle filler overflows on a textured triangle too large for its
  /// texture's size (it then reads outside the texture): the largest twice-area in pixels
  /// that is safe for `texture`, whether a draw has a larger one, and the split into four
  /// until each part is safe.
  static float SafeTriangleArea(SDL_Texture* texture);
  static bool NeedsSplitting(SDL_Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices);
  static void SplitTriangle(const Vertex& a, const Vertex& b, const Vertex& c, float safe,
                            std::vector<Vertex>& out);
  void DrawGeometryNow(SDL_Texture* texture, bool blend, const SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount);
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
  bool copiesRects_ = false;     // an offscreen surface the device copies rectangles onto
  bool opaqueWithoutBlending_ = true;
  std::unordered_map<TextureId, bool> opaque_;
  std::unordered_map<TextureId, std::unique_ptr<SoftwarePicture>> pictures_;
  std::unique_ptr<SoftwarePicture> plainColour_;  // one white texel: rectangles of plain colour
  std::vector<std::unique_ptr<SoftwarePicture>> retiredPictures_;
  std::vector<int> columnScratch_;  // texel column of each pixel column of a copied rectangle
  /// A picture already scaled to a size it is copied at and shaded with its tint (each texel
  /// multiplied by its alpha, ready to blend): a tile drawn at the same size frame after frame
  /// is then copied or blended row by row as it stands.
  struct ScaledCopy {
    const SoftwarePicture* picture = nullptr;  // null: unused
    int level = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    std::uint32_t modulation = 0;  // the tint, as alpha, red, green, blue bytes
    std::uint64_t lastUse = 0;  // the frame it was last drawn from
    std::vector<std::uint32_t> pixels;
  };
  /// The scaled copy for these, made now if it is not kept (in the least recently used slot).
  const ScaledCopy* ScaledFor(const SoftwarePicture& picture, int level, const UprightRect& rect,
                              int width, int height, std::uint32_t modulation);
  /// A texel tinted by `modulation` and multiplied by its alpha, as the blender takes it.
  static std::uint32_t ShadeTexel(std::uint32_t texel, std::uint32_t modulation);
  /// Straight source-over of a row of shaded texels onto a row of the surface.
  static void BlendRow(std::uint32_t* out, const std::uint32_t* shaded, int count);
  std::vector<std::uint32_t> rowScratch_;  // shaded texels of one row of a large rectangle
  std::vector<ScaledCopy> scaled_;
  std::uint64_t frame_ = 0;  // frames begun, for telling which scaled copies are in use
  // The clip as the device last set it (the copy of rectangles follows it too).
  bool clipOn_ = false;
  int clipX_ = 0, clipY_ = 0, clipWidth_ = 0, clipHeight_ = 0;
  TextureId nextTextureId_ = 1;
  SdlFontCache fonts_;
  std::vector<Vertex> splitScratch_;  // triangles split for the software filler
  bool splitting_ = false;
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
