#pragma once
// TrueType fonts through stb_truetype, kept by file and pixel size: measuring a line, drawing
// it into a picture, and the per-glyph measures and pictures a glyph atlas is built from.
// The pixel size is the em size in pixels, as the desktop's font library takes it, so text
// is laid out alike on both.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/RenderDevice.h"

namespace glint {

class StbFontCache {
 public:
  StbFontCache();
  ~StbFontCache();
  StbFontCache(const StbFontCache&) = delete;
  StbFontCache& operator=(const StbFontCache&) = delete;

  bool Metrics(const std::string& path, int pixelSize, FontMetrics& out, std::string& error);
  /// Width and height of one line of UTF-8 text ({0, 0} when the font cannot be opened).
  Vec2i Measure(const std::string& path, int pixelSize, const std::string& utf8);
  /// Draws one line into `out` (white, coverage in alpha). False with `error` when the font
  /// cannot be opened; an empty line gives an empty picture one line high.
  bool Render(const std::string& path, int pixelSize, const std::string& utf8, ImageRgba& out,
              std::string& error);
  bool RenderGlyph(const std::string& path, int pixelSize, char32_t codePoint, Glyph& out);
  int Kerning(const std::string& path, int pixelSize, char32_t left, char32_t right);

  struct Font;

 private:
  struct Sized;
  Sized* Get(const std::string& path, int pixelSize, std::string& error);
  static int PenStep(const Sized& s, const std::vector<char32_t>& text, std::size_t i);

  std::map<std::string, std::unique_ptr<Font>> files_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Sized>> sized_;
};

}  // namespace glint
