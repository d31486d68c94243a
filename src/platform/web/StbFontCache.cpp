#include "platform/web/StbFontCache.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/ui/Utf8.h"

namespace glint {

namespace {
constexpr int kRgbaBytes = 4;
constexpr std::uint8_t kWhite = 255;
}  // namespace

struct StbFontCache::Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool ok = false;
  std::string error;
};

struct StbFontCache::Sized {
  Font* font = nullptr;
  float scale = 0;
  FontMetrics metrics;
};

StbFontCache::StbFontCache() = default;
StbFontCache::~StbFontCache() = default;

namespace {

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) out.push_back(NextCodePoint(utf8, at));
  return out;
}

int KerningIn(const StbFontCache::Font& font, float scale, char32_t left, char32_t right) {
  const int units = stbtt_GetCodepointKernAdvance(&font.info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<int>(std::lround(units * scale));
}

}  // namespace

// How far the pen moves past character `i` of `text`: its advance, and the kerning to the
// next one. Pen positions are kept in whole pixels per glyph, as the desktop's text library
// places them.
int StbFontCache::PenStep(const Sized& s, const std::vector<char32_t>& text, std::size_t i) {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&s.font->info, static_cast<int>(text[i]), &advance, &bearing);
  int step = static_cast<int>(std::lround(advance * s.scale));
  if (i + 1 < text.size()) step += KerningIn(*s.font, s.scale, text[i], text[i + 1]);
  return step;
}

StbFontCache::Sized* StbFontCache::Get(const std::string& path, int pixelSize, std::string& error) {
  const auto key = std::make_pair(path, pixelSize);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second.get();
  auto& file = files_[path];
  if (!file) {
    file = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && file->bytes.empty()) {
      file->error = "cannot open font " + path;
    } else if (!stbtt_InitFont(&file->info, file->bytes.data(),
                               stbtt_GetFontOffsetForIndex(file->bytes.data(), 0))) {
      file->error = "not a TrueType font: " + path;
    } else {
      file->ok = true;
    }
  }
  if (!file->ok) {
    error = file->error;
    return nullptr;
  }
  auto sized = std::make_unique<Sized>();
  sized->font = file.get();
  sized->scale = stbtt_ScaleForMappingEmToPixels(&file->info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&file->info, &ascent, &descent, &gap);
  sized->metrics.ascent = static_cast<int>(std::ceil(ascent * sized->scale));
  sized->metrics.descent = static_cast<int>(std::floor(descent * sized->scale));
  sized->metrics.lineSkip = static_cast<int>(std::lround((ascent - descent + gap) * sized->scale));
  return (sized_[key] = std::move(sized)).get();
}

bool StbFontCache::Metrics(const std::string& path, int pixelSize, FontMetrics& out,
                           std::string& error) {
  Sized* s = Get(path, pixelSize, error);
  if (!s) return false;
  out = s->metrics;
  return true;
}

Vec2i StbFontCache::Measure(const std::string& path, int pixelSize, const std::string& utf8) {
  std::string error;
  Sized* s = Get(path, pixelSize, error);
  if (!s) return {0, 0};
  const std::vector<char32_t> text = CodePoints(utf8);
  int pen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) pen += PenStep(*s, text, i);
  return {pen, s->metrics.ascent - s->metrics.descent};
}

bool StbFontCache::Render(const std::string& path, int pixelSize, const std::string& utf8,
                          ImageRgba& out, std::string& error) {
  Sized* s = Get(path, pixelSize, error);
  if (!s) return false;
  const Vec2i size = Measure(path, pixelSize, utf8);
  out.width = size.x;
  out.height = size.y;
  out.rgba.assign(static_cast<std::size_t>(size.x) * size.y * kRgbaBytes, 0);
  if (size.x == 0) return true;
  // Coverage first, into one channel, then spread as white with that alpha.
  std::vector<unsigned char> coverage(static_cast<std::size_t>(size.x) * size.y, 0);
  const std::vector<char32_t> text = CodePoints(utf8);
  int pen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cp = static_cast<int>(text[i]);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&s->font->info, cp, s->scale, s->scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      std::vector<unsigned char> glyph(static_cast<std::size_t>(w) * h);
      stbtt_MakeCodepointBitmap(&s->font->info, glyph.data(), w, h, w, s->scale, s->scale, cp);
      for (int y = 0; y < h; ++y) {
        const int ty = s->metrics.ascent + y0 + y;
        if (ty < 0 || ty >= size.y) continue;
        for (int x = 0; x < w; ++x) {
          const int tx = pen + x0 + x;
          if (tx < 0 || tx >= size.x) continue;
          unsigned char& c = coverage[static_cast<std::size_t>(ty) * size.x + tx];
          c = std::max(c, glyph[static_cast<std::size_t>(y) * w + x]);
        }
      }
    }
    pen += PenStep(*s, text, i);
  }
  for (std::size_t p = 0; p < coverage.size(); ++p) {
    out.rgba[p * kRgbaBytes + 0] = kWhite;
    out.rgba[p * kRgbaBytes + 1] = kWhite;
    out.rgba[p * kRgbaBytes + 2] = kWhite;
    out.rgba[p * kRgbaBytes + 3] = coverage[p];
  }
  return true;
}

bool StbFontCache::RenderGlyph(const std::string& path, int pixelSize, char32_t codePoint, Glyph& out) {
  std::string error;
  Sized* s = Get(path, pixelSize, error);
  if (!s) return false;
  const int cp = static_cast<int>(codePoint);
  if (stbtt_FindGlyphIndex(&s->font->info, cp) == 0) return false;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&s->font->info, cp, &advance, &bearing);
  out.advance = static_cast<int>(std::lround(advance * s->scale));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&s->font->info, cp, s->scale, s->scale, &x0, &y0, &x1, &y1);
  out.minX = x0;
  out.maxY = -y0;
  ImageRgba& picture = out.picture;
  picture.width = std::max(0, x1 - x0);
  picture.height = std::max(0, y1 - y0);
  if (picture.width == 0 || picture.height == 0) {
    picture = {};
    return true;
  }
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * kRgbaBytes, kWhite);
  std::vector<unsigned char> coverage(static_cast<std::size_t>(picture.width) * picture.height);
  stbtt_MakeCodepointBitmap(&s->font->info, coverage.data(), picture.width, picture.height, picture.width,
                            s->scale, s->scale, cp);
  for (std::size_t p = 0; p < coverage.size(); ++p) picture.rgba[p * kRgbaBytes + 3] = coverage[p];
  return true;
}

int StbFontCache::Kerning(const std::string& path, int pixelSize, char32_t left, char32_t right) {
  std::string error;
  Sized* s = Get(path, pixelSize, error);
  return s ? KerningIn(*s->font, s->scale, left, right) : 0;
}

}  // namespace glint
