// Glyph-level text for the UI canvas: font measures, single glyphs as pictures and kerning,
// all through the device's cached fonts.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/sdl/SdlRenderDevice.h"

namespace glint {

// Each query fetches its font by path and pixel size from the shared fonts_ cache and asks SDL_ttf
// for the answer, so nothing here closes a font. Measures and kerning come back as SDL_ttf gives
// them, while a glyph is rendered, trimmed to its covered pixels and returned with the offsets
// that place it against the pen and baseline.
bool SdlRenderDevice::GetFontMetrics(const std::string& fontPath, int pixelSize, FontMetrics& out,
                                     std::string& error) {
  TTF_Font* font = fonts_.Get(fontPath, pixelSize, error);
  if (font == nullptr) return false;
  out.ascent = TTF_FontAscent(font);
  out.descent = TTF_FontDescent(font);
  out.lineSkip = TTF_FontLineSkip(font);
  return true;
}

bool SdlRenderDevice::RasterizeGlyph(const std::string& fontPath, int pixelSize, char32_t codePoint,
                                     Glyph& out) {
  std::string error;
  TTF_Font* font = fonts_.Get(fontPath, pixelSize, error);
  // Both failures leave `out` untouched; the font's error text is dropped, as the caller gets only
  // false.
  if (font == nullptr || TTF_GlyphIsProvided32(font, codePoint) == 0) return false;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  out.advance = advance;
  // Clears what a reused Glyph held, so a blank returns an empty picture with just its advance.
  out.picture = {};
  out.minX = 0;
  out.maxY = 0;
  if (maxX <= minX || maxY <= minY) return true;  // a blank: it only moves the pen

  // SDL_ttf draws the glyph with the pen at x 0 and the baseline `ascent` rows down; keep
  // only the rows and columns that hold coverage.
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, codePoint, white);
  if (drawn == nullptr) return false;
  // RGBA32 means bytes in R, G, B, A order on either endianness, so alpha is byte 3 below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (rgba == nullptr) return false;
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // Starts inverted, so a glyph without coverage fails the later test and stays an empty picture.
  int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
  for (int y = 0; y < rgba->h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 >= x0 && y1 >= y0) {
    ImageRgba& pic = out.picture;
    // Both bounds are inclusive: columns 2 to 9 give width 8.
    pic.width = x1 - x0 + 1;
    pic.height = y1 - y0 + 1;
    pic.rgba.resize(static_cast<std::size_t>(pic.width) * pic.height * 4);
    for (int y = 0; y < pic.height; ++y) {
      // Surface rows may be padded to `pitch`, while the picture's are packed, hence a copy per
      // row.
      const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y0 + y) * rgba->pitch + x0 * 4;
      std::memcpy(&pic.rgba[static_cast<std::size_t>(y) * pic.width * 4], src,
                  static_cast<std::size_t>(pic.width) * 4);
    }
    out.minX = x0;
    // Height of the top kept row above the baseline: ascent 20 and y0 6 give 14.
    out.maxY = TTF_FontAscent(font) - y0;
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

int SdlRenderDevice::GlyphKerning(const std::string& fontPath, int pixelSize, char32_t left,
                                  char32_t right) {
  std::string error;
  TTF_Font* font = fonts_.Get(fontPath, pixelSize, error);
  // Without a font the pair is simply not adjusted.
  if (font == nullptr) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font, left, right);
}

}  // namespace glint
