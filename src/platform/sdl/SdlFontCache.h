#pragma once
// Open TTF fonts kept by file and pixel size, so text can be measured and drawn every frame
// without touching the disk. A font that failed to open is remembered with its error.
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace glint {

class SdlFontCache {
 public:
  SdlFontCache() = default;
  ~SdlFontCache();
  SdlFontCache(const SdlFontCache&) = delete;
  SdlFontCache& operator=(const SdlFontCache&) = delete;

  /// The font at `path` rasterised at `pixelSize`, or null with `error` filled.
  /// The pointer stays valid until the cache is destroyed.
  TTF_Font* Get(std::string_view path, int pixelSize, std::string& error);

 private:
  struct Entry {
    TTF_Font* font = nullptr;
    std::string error;
  };
  // Transparent comparison, so a lookup by string_view does not build a key string.
  std::map<std::pair<std::string, int>, Entry, std::less<>> fonts_;
};

}  // namespace glint
