#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

Uint8 ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also catches NaN
  if (channel >= 1.0f) return 255;
  return static_cast<Uint8>(channel * kByteMax + 0.5f);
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
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [id, copies] : smaller_) {
    for (SDL_Texture* level : copies.levels) SDL_DestroyTexture(level);
  }
  DestroyRetiredTextures();
}

void SdlRenderDevice::Retire(SDL_Texture* texture) {
  if (commands_.empty()) {
    SDL_DestroyTexture(texture);
  } else {
    retired_.push_back(texture);  // the recorded frame may still draw it
  }
}

void SdlRenderDevice::AddSmallerCopies(TextureId id, SDL_Surface* source) {
  SDL_Surface* previous = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  if (previous == nullptr) return;
  SmallerCopies copies;
  copies.size = {previous->w, previous->h};
  while (static_cast<int>(copies.levels.size()) < kMostSmallerCopies &&
         previous->w / 2 >= kSmallestCopySide && previous->h / 2 >= kSmallestCopySide) {
    SDL_Surface* half =
        SDL_CreateRGBSurfaceWithFormat(0, previous->w / 2, previous->h / 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (half == nullptr || SDL_SoftStretchLinear(previous, nullptr, half, nullptr) != 0) {
      SDL_FreeSurface(half);
      break;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(display_->renderer, half);
    SDL_FreeSurface(previous);
    previous = half;
    if (texture == nullptr) break;
    PrepareTexture(texture);
    copies.levels.push_back(texture);
  }
  SDL_FreeSurface(previous);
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
  SDL_SetRenderDrawColor(display_->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  SDL_RenderClear(display_->renderer);
}

void SdlRenderDevice::BeginFrame(Color color) {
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

  if (mode_ == DrawMode::Deferred) {
    Command command;
    command.texture = sdlTexture;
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
  // SDL checks every index against the vertex count and draws nothing when one is out of range.
  SDL_RenderGeometry(display_->renderer, sdlTexture, vertexScratch_.data(),
                     static_cast<int>(vertexCount), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indexCount));
}

void SdlRenderDevice::SetClipNow(bool on, int x, int y, int width, int height) {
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
  command.setsClip = true;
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
    if (command.setsClip) {
      SetClipNow(command.clipOn, command.clipX, command.clipY, command.clipWidth,
                 command.clipHeight);
      continue;
    }
    SDL_RenderGeometry(
        display_->renderer, command.texture, recordedVertices_.data() + command.firstVertex,
        static_cast<int>(command.vertexCount),
        command.indexCount == 0 ? nullptr : recordedIndices_.data() + command.firstIndex,
        static_cast<int>(command.indexCount));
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
