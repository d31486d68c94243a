#pragma once
// The glyphs of one font at one pixel size, packed into one texture that every text of that
// size shares. Glyphs are rasterised on first use (printable ASCII up front), so a text that
// does not change costs nothing, and a new character costs one upload of the atlas.
//
// Without a render device (tests of layout alone) the atlas answers fixed box measures: every
// glyph half the pixel size wide, with no picture.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/backend/RenderDevice.h"

namespace glint {

class GlyphAtlas {
 public:
  struct GlyphInfo {
    int advance = 0;
    int minX = 0, maxY = 0;       ///< the picture's top-left relative to the pen (y up)
    int width = 0, height = 0;    ///< picture size, pixels (0: nothing to draw)
    int atlasX = 0, atlasY = 0;   ///< picture's top-left in the atlas, pixels
  };

  GlyphAtlas(RenderDevice* device, std::string fontPath, int pixelSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const std::string& fontPath() const { return fontPath_; }
  int pixelSize() const { return pixelSize_; }
  const FontMetrics& metrics() const { return metrics_; }
  /// The glyph (rasterised now if new); a code point the font lacks answers U+FFFD's or '?'.
  const GlyphInfo& Get(char32_t codePoint);
  int Kerning(char32_t left, char32_t right);
  /// The atlas texture, uploaded again first if glyphs were added since the last call.
  TextureId texture();
  Vec2i size() const { return {image_.width, image_.height}; }
  /// Bumped whenever the atlas grows: texture coordinates made before are stale.
  unsigned version() const { return version_; }

 private:
  GlyphInfo Rasterize(char32_t codePoint);
  bool Place(const ImageRgba& picture, int& x, int& y);
  void Grow();

  RenderDevice* device_;
  std::string fontPath_;
  int pixelSize_;
  FontMetrics metrics_;
  bool hasFont_ = false;
  std::array<GlyphInfo, 128> ascii_{};
  std::array<bool, 128> asciiReady_{};
  std::unordered_map<char32_t, GlyphInfo> others_;
  ImageRgba image_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  TextureId texture_ = kNoTexture;
  bool uploadPending_ = false;
  unsigned version_ = 0;
};

/// The atlases of a render device, by font and pixel size. The UI system installs one for its
/// device; texts ask `Current()`, which without one answers a device-less cache.
class GlyphAtlasCache {
 public:
  explicit GlyphAtlasCache(RenderDevice* device);
  ~GlyphAtlasCache();
  GlyphAtlasCache(const GlyphAtlasCache&) = delete;
  GlyphAtlasCache& operator=(const GlyphAtlasCache&) = delete;

  static GlyphAtlasCache& Current();
  /// Makes `cache` the current one (null: back to the device-less cache); answers the one
  /// installed before, to be put back later.
  static GlyphAtlasCache* Install(GlyphAtlasCache* cache);

  /// The atlas of that font file and size. Pointers stay valid while `stamp()` is unchanged.
  GlyphAtlas* Get(const std::string& fontPath, int pixelSize);
  /// Changes when atlases handed out before may be gone (another cache installed, or this one
  /// emptied because a window resize asked for too many sizes).
  unsigned stamp() const { return stamp_; }
  RenderDevice* device() const { return device_; }

 private:
  RenderDevice* device_;
  std::vector<std::unique_ptr<GlyphAtlas>> atlases_;
  unsigned stamp_;
};

}  // namespace glint
