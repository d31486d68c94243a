#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace glint {
namespace {

constexpr int kRgbBytesPerPixel = 3;
constexpr int kRgbaBytesPerPixel = 4;
constexpr int kMinJpegQuality = 1;
constexpr int kMaxJpegQuality = 100;
constexpr float kByteMax = 255.0f;
// Smaller copies for nearest-sampling renderers: down to this side, at most this many.
constexpr int kSmallestCopySide = 8;
constexpr int kMostSmallerCopies = 5;
// Opaque rectangles kept scaled to their drawn size: how many, and up to what size (larger ones
// are copied texel by texel every time).
constexpr std::size_t kScaledCopies = 48;
constexpr int kMostScaledPixels = 1 << 20;
constexpr std::size_t kScaledSlotPixels = 1 << 16;
constexpr Uint32 kUntinted = 0xFFFFFFFFu;  // a modulation of white at full alpha
// SDL's software triangle filler: area units per pixel (it works in half pixels) and the bound
// its 32-bit product of area and texel coordinate must stay under (with a margin).
constexpr float kFillerAreaUnitsPerPixel = 4;
constexpr float kFillerProductLimit = 1.0e9f;

float TwiceArea(Vec2 a, Vec2 b, Vec2 c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

Uint8 ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also catches NaN
  if (channel >= 1.0f) return 255;
  return static_cast<Uint8>(channel * kByteMax + 0.5f);
}

// The pixel format rectangles are copied in: the offscreen surface's.
constexpr Uint32 kCopyFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kAlphaShift = 24, kRedShift = 16, kGreenShift = 8;
constexpr Uint32 kByteMask = 0xFF;

bool HasOnlyOpaqueTexels(SDL_Surface* surface) {
  // `surface` is in kCopyFormat.
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> kAlphaShift) != kByteMask) return false;
    }
  }
  return true;
}

// Smaller copies of `first` at half, quarter, ... size, each smoothed from the one before, in
// `format`; `first` itself is not among them.
std::vector<SDL_Surface*> SmallerLevels(SDL_Surface* first, Uint32 format) {
  std::vector<SDL_Surface*> levels;
  SDL_Surface* previous = first;
  while (static_cast<int>(levels.size()) < kMostSmallerCopies &&
         previous->w / 2 >= kSmallestCopySide && previous->h / 2 >= kSmallestCopySide) {
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, previous->w / 2, previous->h / 2, 32, format);
    if (half == nullptr || SDL_SoftStretchLinear(previous, nullptr, half, nullptr) != 0) {
      SDL_FreeSurface(half);
      break;
    }
    levels.push_back(half);
    previous = half;
  }
  return levels;
}

// The copy that best fits drawing `texels` texels on `pixels` pixels (areas): each halving
// of the pixels per texel along a side calls for the next smaller one. 0 is the full picture.
int LevelFor(float texels, float pixels, int levels) {
  if (!(texels > 0.0f) || !(pixels > 0.0f)) return 0;
  const float density = std::sqrt(pixels / texels);
  const int level = static_cast<int>(std::floor(std::log2(1.0f / density)));
  return std::clamp(level, 0, levels);
}

// Each pixel shows the texel under its centre (as the triangle filler samples), held inside
// the texture window so a neighbouring region of the picture never bleeds in. For a window
// t0..t1 (fractions of `size` texels) over `span` pixels: the texel position at the first
// pixel's left edge, the step per pixel, and the lowest and highest texel allowed.
std::tuple<float, float, int, int> TexelMap(float t0, float t1, int size, float span) {
  const float a = t0 * static_cast<float>(size), b = t1 * static_cast<float>(size);
  const int lowest = std::clamp(static_cast<int>(std::floor(std::min(a, b))), 0, size - 1);
  const int highest = std::clamp(static_cast<int>(std::ceil(std::max(a, b))) - 1, lowest, size - 1);
  return {a, (b - a) / span, lowest, highest};
}

int TexelAt(float start, float step, int pixel, int lowest, int highest) {
  const float at = start + (static_cast<float>(pixel) + 0.5f) * step;
  return std::clamp(static_cast<int>(std::floor(at)), lowest, highest);
}

void PrepareTexture(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// Writes beside the target and renames over it, so a reader never sees half a picture and a
// failed write leaves the old file in place.
template <typename Write>
bool WriteAtomically(const std::string& path, std::string& error, Write write) {
  const std::string temporary = path + ".tmp";
  if (write(temporary.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot move the picture into place at " + path;
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

SDL_Surface* WrapRgb(const ImageRgb& image) {
  // The surface only borrows the pixels; SDL does not write through it when saving.
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgb.data()),
                                            image.width, image.height, 24,
                                            image.width * kRgbBytesPerPixel, SDL_PIXELFORMAT_RGB24);
}

bool ValidRgb(const ImageRgb& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgb.size() == static_cast<std::size_t>(image.width) *
                                 static_cast<std::size_t>(image.height) * kRgbBytesPerPixel;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlDisplay> display, DrawMode mode)
    : display_(std::move(display)), mode_(mode) {
  SDL_SetRenderDrawBlendMode(display_->renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(display_->renderer, &info) == 0) {
    // Software renderers report 0 ("no limit"); keep a sane bound rather than trusting 0.
    const int reported = std::min(info.max_texture_width, info.max_texture_height);
    maxTextureSize_ = reported > 0 ? reported : kFallbackMaxTextureSize;
    samplesNearest_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  copiesRects_ = display_->surface != nullptr && display_->surface->format->format == kCopyFormat;
  if (copiesRects_) {
    scaled_.resize(kScaledCopies);
    columnScratch_.reserve(static_cast<std::size_t>(display_->surface->w));
    rowScratch_.reserve(static_cast<std::size_t>(display_->surface->w));
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kCopyFormat);
    if (white != nullptr) {
      *static_cast<Uint32*>(white->pixels) = 0xFFFFFFFFu;
      plainColour_ = std::make_unique<SoftwarePicture>();
      plainColour_->levels.push_back(white);
      plainColour_->opaque = true;
    } else {
      copiesRects_ = false;
    }
  }
}

SdlRenderDevice::SoftwarePicture::~SoftwarePicture() {
  for (SDL_Surface* level : levels) SDL_FreeSurface(level);
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [id, copies] : smaller_) {
    for (SDL_Texture* level : copies.levels) SDL_DestroyTexture(level);
  }
  DestroyRetiredTextures();
}

void SdlRenderDevice::AddSoftwarePicture(TextureId id, SDL_Surface* source) {
  SDL_Surface* full = SDL_ConvertSurfaceFormat(source, kCopyFormat, 0);
  if (full == nullptr) return;
  auto picture = std::make_unique<SoftwarePicture>();
  picture->opaque = HasOnlyOpaqueTexels(full);
  picture->levels.push_back(full);
  for (SDL_Surface* level : SmallerLevels(full, kCopyFormat)) picture->levels.push_back(level);
  pictures_[id] = std::move(picture);
}

bool SdlRenderDevice::IsOpaque(TextureId id) const {
  const auto found = opaque_.find(id);
  return found != opaque_.end() && found->second;
}

bool SdlRenderDevice::DrawsOpaque(TextureId texture, std::span<const Vertex> vertices) const {
  if (!opaqueWithoutBlending_ || !IsOpaque(texture)) return false;
  for (const Vertex& v : vertices) {
    if (ToByte(v.color.a) != kByteMask) return false;
  }
  return true;
}

void SdlRenderDevice::Retire(SDL_Texture* texture) {
  if (commands_.empty()) {
    SDL_DestroyTexture(texture);
  } else {
    retired_.push_back(texture);  // the recorded frame may still draw it
  }
}

void SdlRenderDevice::AddSmallerCopies(TextureId id, SDL_Surface* source) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return;
  SmallerCopies copies;
  copies.size = {rgba->w, rgba->h};
  bool failed = false;  // a level that could not be made ends the chain there
  for (SDL_Surface* level : SmallerLevels(rgba, SDL_PIXELFORMAT_RGBA32)) {
    SDL_Texture* texture = failed ? nullptr : SDL_CreateTextureFromSurface(display_->renderer, level);
    SDL_FreeSurface(level);
    if (texture == nullptr) {
      failed = true;
      continue;
    }
    PrepareTexture(texture);
    copies.levels.push_back(texture);
  }
  SDL_FreeSurface(rgba);
  if (!copies.levels.empty()) smaller_[id] = std::move(copies);
}

SDL_Texture* SdlRenderDevice::TextureForDraw(TextureId id, SDL_Texture* full,
                                             std::span<const Vertex> vertices,
                                             std::span<const int> indices) const {
  const auto found = smaller_.find(id);
  if (found == smaller_.end() || vertices.size() < 3) return full;
  if (indices.size() >= 3) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) return full;
    }
  }
  const auto at = [&](std::size_t i) -> const Vertex& {
    return vertices[indices.size() >= 3 ? static_cast<std::size_t>(indices[i]) : i];
  };
  const Vertex& a = at(0);
  const Vertex& b = at(1);
  const Vertex& c = at(2);
  const auto area = [](Vec2 p, Vec2 q, Vec2 r) {
    return std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
  };
  const Vec2i size = found->second.size;
  const float texels = area(a.uv, b.uv, c.uv) * static_cast<float>(size.x) * static_cast<float>(size.y);
  const float pixels = area(a.position, b.position, c.position);
  if (!(texels > 0.0f) || !(pixels > 0.0f)) return full;
  // Pixels per texel along a side: each halving of it calls for the next smaller copy.
  const float density = std::sqrt(pixels / texels);
  const int level = static_cast<int>(std::floor(std::log2(1.0f / density)));
  if (level <= 0) return full;
  const auto& levels = found->second.levels;
  return levels[static_cast<std::size_t>(std::min<int>(level, static_cast<int>(levels.size()))) - 1];
}

void SdlRenderDevice::DestroyRetiredTextures() {
  for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
  retired_.clear();
  retiredPictures_.clear();
}

Vec2i SdlRenderDevice::OutputSize() const {
  Vec2i size;
  if (SDL_GetRendererOutputSize(display_->renderer, &size.x, &size.y) != 0) return {};
  return size;
}

TextureId SdlRenderDevice::AddTexture(SDL_Surface* surface, std::string& error) {
  SDL_Surface* source = surface;
  SDL_Surface* scaled = nullptr;
  if (surface->w > maxTextureSize_ || surface->h > maxTextureSize_) {
    const float factor =
        static_cast<float>(maxTextureSize_) / static_cast<float>(std::max(surface->w, surface->h));
    const int width = std::max(1, static_cast<int>(std::floor(surface->w * factor)));
    const int height = std::max(1, static_cast<int>(std::floor(surface->h * factor)));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (rgba == nullptr || scaled == nullptr ||
        SDL_SoftStretchLinear(rgba, nullptr, scaled, nullptr) != 0) {
      error =
          std::string("cannot scale the picture down to the renderer's limit: ") + SDL_GetError();
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(scaled);
      return kNoTexture;
    }
    SDL_FreeSurface(rgba);
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                "picture of %dx%d scaled to %dx%d to fit the renderer", surface->w, surface->h,
                width, height);
    source = scaled;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(display_->renderer, source);
  if (texture == nullptr) {
    SDL_FreeSurface(scaled);
    error = std::string("cannot create a texture: ") + SDL_GetError();
    return kNoTexture;
  }
  PrepareTexture(texture);
  const TextureId id = nextTextureId_++;
  if (nextTextureId_ == kNoTexture) nextTextureId_ = 1;
  textures_[id] = texture;
  if (samplesNearest_) AddSmallerCopies(id, source);
  if (copiesRects_) AddSoftwarePicture(id, source);
  {
    // Opacity read once here; every draw of the picture can then skip blending.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, kCopyFormat, 0);
    opaque_[id] = converted != nullptr && HasOnlyOpaqueTexels(converted);
    SDL_FreeSurface(converted);
  }
  SDL_FreeSurface(scaled);
  return id;
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path, Vec2i& size, std::string& error) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    error = "cannot load picture " + path + ": " + IMG_GetError();
    return kNoTexture;
  }
  const TextureId id = AddTexture(surface, error);
  if (id != kNoTexture) {
    // The size the game lays out with is the file's, even if the texture had to shrink.
    size = {surface->w, surface->h};
  } else {
    error = path + ": " + error;
  }
  SDL_FreeSurface(surface);
  return id;
}

TextureId SdlRenderDevice::CreateTexture(const ImageRgba& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) *
                               static_cast<std::size_t>(image.height) * kRgbaBytesPerPixel) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "texture of %dx%d with %zu bytes refused",
                image.width, image.height, image.rgba.size());
    return kNoTexture;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
      image.width * kRgbaBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return kNoTexture;
  std::string error;
  const TextureId id = AddTexture(surface, error);
  SDL_FreeSurface(surface);
  if (id == kNoTexture) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", error.c_str());
  return id;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
  auto found = textures_.find(id);
  if (found == textures_.end()) return;
  Retire(found->second);
  textures_.erase(found);
  if (auto copies = smaller_.find(id); copies != smaller_.end()) {
    for (SDL_Texture* level : copies->second.levels) Retire(level);
    smaller_.erase(copies);
  }
  opaque_.erase(id);
  if (auto picture = pictures_.find(id); picture != pictures_.end()) {
    for (ScaledCopy& copy : scaled_) {
      if (copy.picture == picture->second.get()) copy.picture = nullptr;
    }
    if (!commands_.empty()) retiredPictures_.push_back(std::move(picture->second));
    pictures_.erase(picture);
  }
}

TextureId SdlRenderDevice::CreateTextTexture(const std::string& fontPath, int pixelSize,
                                             const std::string& utf8, Vec2i& size,
                                             std::string& error) {
  TTF_Font* font = fonts_.Get(fontPath, pixelSize, error);
  if (font == nullptr) return kNoTexture;
  if (utf8.empty()) {
    size = {0, TTF_FontHeight(font)};
    return kNoTexture;
  }
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
  if (surface == nullptr) {
    error = std::string("cannot draw text: ") + TTF_GetError();
    return kNoTexture;
  }
  const TextureId id = AddTexture(surface, error);
  if (id != kNoTexture) size = {surface->w, surface->h};
  SDL_FreeSurface(surface);
  return id;
}

Vec2i SdlRenderDevice::MeasureText(const std::string& fontPath, int pixelSize,
                                   const std::string& utf8) {
  std::string error;
  TTF_Font* font = fonts_.Get(fontPath, pixelSize, error);
  if (font == nullptr) return {};
  if (utf8.empty()) return {0, TTF_FontHeight(font)};
  Vec2i size;
  if (TTF_SizeUTF8(font, utf8.c_str(), &size.x, &size.y) != 0) return {};
  return size;
}

void SdlRenderDevice::ClearNow(Color color) {
  SDL_RenderSetClipRect(display_->renderer, nullptr);
  clipOn_ = false;
  SDL_SetRenderDrawColor(display_->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  SDL_RenderClear(display_->renderer);
}

void SdlRenderDevice::BeginFrame(Color color) {
  ++frame_;
  if (mode_ == DrawMode::Immediate) {
    ClearNow(color);
    return;
  }
  commands_.clear();
  recordedVertices_.clear();
  recordedIndices_.clear();
  replayed_ = 0;
  DestroyRetiredTextures();
  clearColor_ = color;
  cleared_ = false;
}

void SdlRenderDevice::AppendVertices(std::span<const Vertex> vertices, std::size_t count,
                                     std::vector<SDL_Vertex>& out) {
  const std::size_t start = out.size();
  out.resize(start + count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vertex& in = vertices[i];
    SDL_Vertex& converted = out[start + i];
    converted.position = {in.position.x, in.position.y};
    converted.color = {ToByte(in.color.r), ToByte(in.color.g), ToByte(in.color.b),
                       ToByte(in.color.a)};
    converted.tex_coord = {in.uv.x, in.uv.y};
  }
}

void SdlRenderDevice::DrawGeometryNow(SDL_Texture* texture, bool blend, const SDL_Vertex* vertices,
                                      int vertexCount, const int* indices, int indexCount) {
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  // SDL checks every index against the vertex count and draws nothing when one is out of range.
  SDL_RenderGeometry(display_->renderer, texture, vertices, vertexCount, indices, indexCount);
}

void SdlRenderDevice::DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
  SDL_Texture* sdlTexture = nullptr;
  if (texture != kNoTexture) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;  // a destroyed texture draws nothing
    sdlTexture = TextureForDraw(texture, found->second, vertices, indices);
  }
  std::size_t vertexCount = vertices.size();
  if (indices.empty()) vertexCount -= vertexCount % 3;  // whole triangles only
  const std::size_t indexCount = indices.size() - indices.size() % 3;
  if (vertexCount == 0 || (!indices.empty() && indexCount == 0)) return;
  if (sdlTexture != nullptr && samplesNearest_ && !splitting_ &&
      NeedsSplitting(sdlTexture, vertices.first(vertexCount), indices.first(indexCount))) {
    // Drawn again as smaller triangles, which the filler can take.
    splitScratch_.clear();
    const auto at = [&](std::size_t i) -> const Vertex& {
      return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
    };
    for (std::size_t i = 0; i + 2 < (indices.empty() ? vertexCount : indexCount); i += 3) {
      SplitTriangle(at(i), at(i + 1), at(i + 2), SafeTriangleArea(sdlTexture), splitScratch_);
    }
    splitting_ = true;
    DrawGeometry(texture, splitScratch_, {});
    splitting_ = false;
    return;
  }
  const bool blend = !DrawsOpaque(texture, vertices.first(vertexCount));

  if (mode_ == DrawMode::Deferred) {
    Command command;
    command.texture = sdlTexture;
    command.blend = blend;
    command.firstVertex = static_cast<std::uint32_t>(recordedVertices_.size());
    command.vertexCount = static_cast<std::uint32_t>(vertexCount);
    command.firstIndex = static_cast<std::uint32_t>(recordedIndices_.size());
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    AppendVertices(vertices, vertexCount, recordedVertices_);
    recordedIndices_.insert(recordedIndices_.end(), indices.begin(),
                            indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
    commands_.push_back(command);
    return;
  }
  vertexScratch_.clear();
  AppendVertices(vertices, vertexCount, vertexScratch_);
  DrawGeometryNow(sdlTexture, blend, vertexScratch_.data(), static_cast<int>(vertexCount),
                  indices.empty() ? nullptr : indices.data(), static_cast<int>(indexCount));
}

float SdlRenderDevice::SafeTriangleArea(SDL_Texture* texture) {
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return 0;
  // The filler works in half pixels (four units of area to a pixel) and multiplies a
  // triangle's area in those units by a texel coordinate, in 32 bits.
  const float side = static_cast<float>(std::max({width, height, 1}));
  return kFillerProductLimit / (kFillerAreaUnitsPerPixel * side);
}

bool SdlRenderDevice::NeedsSplitting(SDL_Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
  for (int i : indices) {
    if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;  // drawn as nothing
  }
  const float safe = SafeTriangleArea(texture);
  const auto at = [&](std::size_t i) -> const Vertex& {
    return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
  };
  const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
  for (std::size_t i = 0; i + 2 < corners; i += 3) {
    if (TwiceArea(at(i).position, at(i + 1).position, at(i + 2).position) >= safe) return true;
  }
  return false;
}

void SdlRenderDevice::SplitTriangle(const Vertex& a, const Vertex& b, const Vertex& c, float safe,
                                    std::vector<Vertex>& out) {
  if (TwiceArea(a.position, b.position, c.position) < safe) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    return;
  }
  // Four halves-of-the-sides triangles; positions, colours and texture coordinates all vary
  // linearly across a triangle, so the midpoints carry exactly what the whole would have.
  const auto mid = [](const Vertex& p, const Vertex& q) {
    return Vertex{(p.position + q.position) * 0.5f,
                  {(p.color.r + q.color.r) / 2, (p.color.g + q.color.g) / 2,
                   (p.color.b + q.color.b) / 2, (p.color.a + q.color.a) / 2},
                  (p.uv + q.uv) * 0.5f};
  };
  const Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  SplitTriangle(a, ab, ca, safe, out);
  SplitTriangle(ab, b, bc, safe, out);
  SplitTriangle(ca, bc, c, safe, out);
  SplitTriangle(ab, bc, ca, safe, out);
}

void SdlRenderDevice::DrawUprightRect(TextureId texture, const UprightRect& rect) {
  if (!copiesRects_) {
    RenderDevice::DrawUprightRect(texture, rect);
    return;
  }
  const SoftwarePicture* picture = plainColour_.get();
  if (texture != kNoTexture) {
    const auto found = pictures_.find(texture);
    if (found == pictures_.end()) return;  // a destroyed texture draws nothing
    picture = found->second.get();
  }
  if (mode_ == DrawMode::Deferred) {
    Command command;
    command.kind = Command::Kind::Rect;
    command.picture = picture;
    command.rect = rect;
    commands_.push_back(command);
    return;
  }
  CopyRectNow(*picture, rect);
}

Uint32 SdlRenderDevice::ShadeTexel(Uint32 texel, Uint32 modulation) {
  // The blender's own integer steps: tint, then alpha, then the colour multiplied by the alpha
  // (what straight source-over adds of the texel).
  const Uint32 modR = (modulation >> kRedShift) & kByteMask, modG = (modulation >> kGreenShift) & kByteMask;
  const Uint32 modB = modulation & kByteMask, modA = modulation >> kAlphaShift;
  Uint32 a = texel >> kAlphaShift;
  Uint32 r = (texel >> kRedShift) & kByteMask, g = (texel >> kGreenShift) & kByteMask, b = texel & kByteMask;
  if (modulation != kUntinted) {
    r = r * modR / kByteMask;
    g = g * modG / kByteMask;
    b = b * modB / kByteMask;
    a = a * modA / kByteMask;
  }
  if (a < kByteMask) {
    r = r * a / kByteMask;
    g = g * a / kByteMask;
    b = b * a / kByteMask;
  }
  return (a << kAlphaShift) | (r << kRedShift) | (g << kGreenShift) | b;
}

void SdlRenderDevice::BlendRow(Uint32* out, const Uint32* shaded, int count) {
  // Source-over of texels already multiplied by their alpha: out = texel + out * (255 - a) / 255
  // per channel, two channels at a time (each product fits in 16 bits, and (x + 1 + (x >> 8))
  // >> 8 is x / 255 rounded down for every such x). No branch, so a clear texel keeps the pixel
  // and a full one replaces it exactly.
  constexpr Uint32 kLanes = 0x00FF00FFu, kOnes = 0x00010001u;
  for (int i = 0; i < count; ++i) {
    const Uint32 s = shaded[i], d = out[i];
    const Uint32 keep = kByteMask - (s >> kAlphaShift);
    Uint32 rb = (d & kLanes) * keep;
    rb = ((rb + kOnes + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    Uint32 ag = ((d >> 8) & kLanes) * keep;
    ag = (ag + kOnes + ((ag >> 8) & kLanes)) & ~kLanes;
    out[i] = s + rb + ag;
  }
}

const SdlRenderDevice::ScaledCopy* SdlRenderDevice::ScaledFor(const SoftwarePicture& picture,
                                                              int level, const UprightRect& rect,
                                                              int width, int height,
                                                              Uint32 modulation) {
  // A miss takes a slot not drawn from in this frame or the one before, preferring one
  // already large enough, so that once drawing has settled nothing is allocated and what is
  // drawn every frame stays; with none free the rectangle is copied texel by texel instead.
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  ScaledCopy* slot = nullptr;
  for (ScaledCopy& copy : scaled_) {
    if (copy.picture == &picture && copy.level == level && copy.width == width &&
        copy.height == height && copy.modulation == modulation && copy.u0 == rect.u0 &&
        copy.u1 == rect.u1 && copy.v0 == rect.v0 && copy.v1 == rect.v1) {
      copy.lastUse = frame_;
      return &copy;
    }
    if (copy.picture != nullptr && copy.lastUse + 1 >= frame_) continue;  // in use
    const bool fits = copy.pixels.capacity() >= needed;
    if (slot == nullptr || (fits && slot->pixels.capacity() < needed) ||
        (fits == (slot->pixels.capacity() >= needed) && copy.lastUse < slot->lastUse)) {
      slot = &copy;
    }
  }
  if (slot == nullptr) return nullptr;
  const SDL_Surface* source = picture.levels[static_cast<std::size_t>(level)];
  slot->picture = &picture;
  slot->level = level;
  slot->width = width;
  slot->height = height;
  slot->modulation = modulation;
  slot->u0 = rect.u0;
  slot->u1 = rect.u1;
  slot->v0 = rect.v0;
  slot->v1 = rect.v1;
  slot->lastUse = frame_;
  // Room for any small rectangle from the start, so slots rarely need to grow again.
  slot->pixels.reserve(std::max(needed, kScaledSlotPixels));
  slot->pixels.resize(needed);
  const auto [u, uStep, uLowest, uHighest] = TexelMap(rect.u0, rect.u1, source->w, static_cast<float>(width));
  const auto [v, vStep, vLowest, vHighest] = TexelMap(rect.v0, rect.v1, source->h, static_cast<float>(height));
  columnScratch_.resize(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columnScratch_[static_cast<std::size_t>(x)] = TexelAt(u, uStep, x, uLowest, uHighest);
  for (int y = 0; y < height; ++y) {
    const int row = TexelAt(v, vStep, y, vLowest, vHighest);
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                     row * source->pitch);
    Uint32* out = slot->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) out[x] = ShadeTexel(in[columnScratch_[static_cast<std::size_t>(x)]], modulation);
  }
  return slot;
}

void SdlRenderDevice::CopyRectNow(const SoftwarePicture& picture, const UprightRect& rect) {
  SDL_Surface* target = display_->surface;
  // Both edges of a side snap the same way, so neighbours meet exactly, mirrored or not.
  const int x0 = static_cast<int>(SnapToPixel(rect.left)), x1 = static_cast<int>(SnapToPixel(rect.right));
  const int y0 = static_cast<int>(SnapToPixel(rect.top)), y1 = static_cast<int>(SnapToPixel(rect.bottom));
  if (x1 <= x0 || y1 <= y0) return;
  int left = std::max(x0, 0), right = std::min(x1, target->w);
  int top = std::max(y0, 0), bottom = std::min(y1, target->h);
  if (clipOn_) {
    left = std::max(left, clipX_);
    right = std::min(right, clipX_ + clipWidth_);
    top = std::max(top, clipY_);
    bottom = std::min(bottom, clipY_ + clipHeight_);
  }
  if (right <= left || bottom <= top) return;
  const Uint32 modA = ToByte(rect.color.a);
  if (modA == 0) return;
  const Uint32 modulation = (modA << kAlphaShift) | (Uint32{ToByte(rect.color.r)} << kRedShift) |
                            (Uint32{ToByte(rect.color.g)} << kGreenShift) | ToByte(rect.color.b);
  // What SDL has queued so far was drawn before this rectangle, so it goes on the surface first.
  SDL_RenderFlush(display_->renderer);

  const SDL_Surface* full = picture.levels[0];
  const int width = x1 - x0, height = y1 - y0;
  const float texels = std::fabs((rect.u1 - rect.u0) * static_cast<float>(full->w)) *
                       std::fabs((rect.v1 - rect.v0) * static_cast<float>(full->h));
  const int level = LevelFor(texels, static_cast<float>(width) * static_cast<float>(height),
                             static_cast<int>(picture.levels.size()) - 1);
  const bool opaque = opaqueWithoutBlending_ && picture.opaque && modA == kByteMask;
  const int count = right - left;
  const auto outRow = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + left;
  };
  // Shaded and scaled once for as long as it is drawn at this size; then a row copy (opaque)
  // or a row blend per frame.
  const ScaledCopy* scaled =
      width * height <= kMostScaledPixels ? ScaledFor(picture, level, rect, width, height, modulation) : nullptr;
  if (scaled != nullptr) {
    for (int y = top; y < bottom; ++y) {
      const Uint32* in = scaled->pixels.data() +
                         static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(left - x0);
      if (opaque) {
        std::memcpy(outRow(y), in, static_cast<std::size_t>(count) * sizeof(Uint32));
      } else {
        BlendRow(outRow(y), in, count);
      }
    }
    return;
  }
  // Too large to keep (or no slot free): texel by texel, only over what is on the surface.
  const SDL_Surface* source = picture.levels[static_cast<std::size_t>(level)];
  const auto [u, uStep, uLowest, uHighest] = TexelMap(rect.u0, rect.u1, source->w, static_cast<float>(width));
  const auto [v, vStep, vLowest, vHighest] = TexelMap(rect.v0, rect.v1, source->h, static_cast<float>(height));
  columnScratch_.resize(static_cast<std::size_t>(count));
  for (int x = left; x < right; ++x) {
    columnScratch_[static_cast<std::size_t>(x - left)] = TexelAt(u, uStep, x - x0, uLowest, uHighest);
  }
  rowScratch_.resize(static_cast<std::size_t>(count));
  for (int y = top; y < bottom; ++y) {
    const int row = TexelAt(v, vStep, y - y0, vLowest, vHighest);
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                     row * source->pitch);
    Uint32* shaded = opaque ? outRow(y) : rowScratch_.data();
    for (int i = 0; i < count; ++i) shaded[i] = ShadeTexel(in[columnScratch_[static_cast<std::size_t>(i)]], modulation);
    if (!opaque) BlendRow(outRow(y), shaded, count);
  }
}

void SdlRenderDevice::SetClipNow(bool on, int x, int y, int width, int height) {
  clipOn_ = on;
  clipX_ = x;
  clipY_ = y;
  clipWidth_ = width;
  clipHeight_ = height;
  if (!on) {
    SDL_RenderSetClipRect(display_->renderer, nullptr);
    return;
  }
  const SDL_Rect rect{x, y, width, height};
  SDL_RenderSetClipRect(display_->renderer, &rect);
}

void SdlRenderDevice::SetClipRect(int x, int y, int width, int height) {
  const bool on = width > 0;
  height = std::max(0, height);
  if (mode_ == DrawMode::Immediate) {
    SetClipNow(on, x, y, width, height);
    return;
  }
  Command command;
  command.kind = Command::Kind::Clip;
  command.clipOn = on;
  command.clipX = x;
  command.clipY = y;
  command.clipWidth = width;
  command.clipHeight = height;
  commands_.push_back(command);
}

void SdlRenderDevice::Replay() {
  if (!cleared_) {
    ClearNow(clearColor_);
    cleared_ = true;
  }
  for (; replayed_ < commands_.size(); ++replayed_) {
    const Command& command = commands_[replayed_];
    switch (command.kind) {
      case Command::Kind::Clip:
        SetClipNow(command.clipOn, command.clipX, command.clipY, command.clipWidth,
                   command.clipHeight);
        break;
      case Command::Kind::Rect:
        CopyRectNow(*command.picture, command.rect);
        break;
      case Command::Kind::Geometry:
        DrawGeometryNow(
            command.texture, command.blend, recordedVertices_.data() + command.firstVertex,
            static_cast<int>(command.vertexCount),
            command.indexCount == 0 ? nullptr : recordedIndices_.data() + command.firstIndex,
            static_cast<int>(command.indexCount));
        break;
    }
  }
}

bool SdlRenderDevice::ReadPixels(ImageRgb& out) {
  if (mode_ == DrawMode::Deferred) Replay();
  const Vec2i size = OutputSize();
  if (size.x <= 0 || size.y <= 0) return false;
  out.width = size.x;
  out.height = size.y;
  out.rgb.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) *
                 kRgbBytesPerPixel);
  if (SDL_RenderReadPixels(display_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(),
                           size.x * kRgbBytesPerPixel) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot read the frame back: %s", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderDevice::SavePng(const std::string& path, std::string& error) {
  if (!ReadPixels(captureScratch_)) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = WrapRgb(captureScratch_);
  if (surface == nullptr) {
    error = std::string("cannot wrap the frame: ") + SDL_GetError();
    return false;
  }
  const bool ok = WriteAtomically(
      path, error, [surface](const char* target) { return IMG_SavePNG(surface, target); });
  SDL_FreeSurface(surface);
  return ok;
}

bool SdlRenderDevice::SaveJpeg(const ImageRgb& image, const std::string& path, int quality,
                               std::string& error) {
  if (!ValidRgb(image)) {
    error = "cannot save " + path + ": the picture's size does not match its pixels";
    return false;
  }
  SDL_Surface* surface = WrapRgb(image);
  if (surface == nullptr) {
    error = std::string("cannot wrap the picture: ") + SDL_GetError();
    return false;
  }
  const int clamped = std::clamp(quality, kMinJpegQuality, kMaxJpegQuality);
  const bool ok = WriteAtomically(path, error, [surface, clamped](const char* target) {
    return IMG_SaveJPG(surface, target, clamped);
  });
  SDL_FreeSurface(surface);
  return ok;
}

void SdlRenderDevice::Present() {
  // Offscreen there is nothing to show, and a frame nobody reads back is never rasterised.
  if (mode_ == DrawMode::Immediate) SDL_RenderPresent(display_->renderer);
}

}  // namespace glint
