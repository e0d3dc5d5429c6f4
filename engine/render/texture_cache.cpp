/*
 * Decodes packaged pictures near their shown size and turns them into sprites. Load records the
 * expected size before asking the catalog, whose loader MakeSprite uses a decode the worker left
 * ready or decodes the bytes itself; EnsureShownAt later replaces a texture that has become too
 * small. One mutex guards the expected sizes, the prepared surfaces and their byte count, and it
 * is not held while decoding. Surfaces are raw pointers that change hands: Resampled consumes its
 * argument, and Take passes an entry to its caller.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/data_folder.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

std::string LastPart(const std::string& path) {
  // Keeps the extension: "ui/star.png" becomes "star.png".
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

SDL_Surface* DecodeFull(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// `source` resampled to `scale` of its size with the linear filter the renderers draw scaled
// pictures with, so a picture decoded at its shown size looks as it did drawn scaled; takes
// `source`. Below the tolerance the picture is kept as it is.
SDL_Surface* Resampled(SDL_Surface* source, float scale) {
  // Null passes through, so a failed decode can be handed straight in. With the tolerance at 0.05,
  // a scale of 0.96 keeps the picture and 0.9 resamples it.
  if (!source || scale >= 1 - TextureCache::kTolerance) return source;
  int w = std::max(1, static_cast<int>(std::lround(source->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(source->h * scale)));
  // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format.
  SDL_Surface* from = source->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? source
                          : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (from != source) SDL_FreeSurface(source);
  if (!from) return nullptr;
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!to || SDL_SoftStretchLinear(from, nullptr, to, nullptr) != 0) {
    // Kept whole rather than lost: a picture too big is better than none.
    if (to) SDL_FreeSurface(to);
    return from;
  }
  SDL_FreeSurface(from);
  return to;
}

void Fill(Sprite& sprite, std::shared_ptr<Texture> texture, int sourceWidth, int sourceHeight) {
  sprite.region = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  // Keeps Size() steady when pixelsPerUnit is used: 1600 pixels held of a 2400-pixel source give
  // 0.667, and 1600 / 0.667 is 2400 again.
  sprite.pixelsPerUnit = static_cast<float>(texture->Width()) / static_cast<float>(std::max(1, sourceWidth));
  sprite.sourceWidth = sourceWidth;
  sprite.sourceHeight = sourceHeight;
  sprite.texture = std::move(texture);
}

std::size_t SurfaceBytes(const SDL_Surface* surface) {
  return surface ? static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) : 0;
}

std::shared_ptr<Texture> Upload(SDL_Surface* surface, const std::string& name) {
  RenderDevice* device = RenderDevice::Current();
  // FromSurface returns null for a null surface, so callers may pass a failed decode unchecked.
  return device ? Texture::FromSurface(device->Renderer(), surface, name) : nullptr;
}

}  // namespace

TextureCache& TextureCache::Instance() {
  static TextureCache cache;
  return cache;
}

TextureCache::~TextureCache() { DropPrepared(); }

void TextureCache::ExpectShown(const std::string& assetPath, Vec2 shownUnits) {
  if (shownUnits.x <= 0 && shownUnits.y <= 0) return;
  std::lock_guard lock(mutex);
  Vec2& size = expected[assetPath];
  // Each axis grows separately and does not shrink until Clear: 420 x 100 followed by 200 x 300
  // leaves 420 x 300.
  size = {std::max(size.x, shownUnits.x), std::max(size.y, shownUnits.y)};
}

float TextureCache::ScaleFor(const std::string& assetPath, int sourceWidth, int sourceHeight) {
  Vec2 units{static_cast<float>(sourceWidth), static_cast<float>(sourceHeight)};
  {
    std::lock_guard lock(mutex);
    if (auto it = expected.find(assetPath); it != expected.end()) units = it->second;
  }
  // The larger of the two: a picture stretched out of its proportions must be sharp both ways.
  float scale = std::max(units.x / static_cast<float>(std::max(1, sourceWidth)),
                         units.y / static_cast<float>(std::max(1, sourceHeight)));
  // Capped at 1 because enlarging adds no detail. A picture with no recorded size gets the
  // device's pixels per unit alone.
  return std::clamp(scale * RenderDevice::PixelsPerUnit(), 0.0f, 1.0f);
}

std::shared_ptr<Sprite> TextureCache::Load(const std::string& assetPath, Vec2 shownUnits) {
  // Has to precede the catalog load, since MakeSprite reads this record through ScaleFor.
  ExpectShown(assetPath, shownUnits);
  std::shared_ptr<Sprite> sprite = AssetCatalog::Instance().Load<Sprite>(assetPath);
  if (sprite && (shownUnits.x > 0 || shownUnits.y > 0)) {
    Vec2 size = sprite->Size();
    // One factor for both axes keeps the proportions, and a zero axis adds nothing: a 640 x 640
    // sprite asked for at 420 x 0 gets 0.656, so 420 x 420 units.
    float scale = std::max(shownUnits.x / std::max(size.x, 1.0f), shownUnits.y / std::max(size.y, 1.0f));
    // The catalog may return a sprite already shared and decoded for a smaller size; this sharpens
    // it.
    EnsureShownAt(*sprite, size * (scale * RenderDevice::PixelsPerUnit()));
  }
  return sprite;
}

bool TextureCache::EnsureShownAt(Sprite& sprite, Vec2 screenPixels) {
  if (sprite.source.empty() || !sprite.texture || sprite.sourceWidth <= 0) return false;
  float held = static_cast<float>(sprite.texture->Width());
  if (held >= static_cast<float>(sprite.sourceWidth)) return false;
  // Turns the height into the width it implies, so one comparison covers both: an 800 x 400 source
  // shown at 300 x 200 needs max(300, 400) = 400.
  float needed = std::max(screenPixels.x, screenPixels.y * sprite.sourceWidth / std::max(1, sprite.sourceHeight));
  if (needed <= held * (1 + kTolerance)) return false;
  float ppu = RenderDevice::PixelsPerUnit();
  // Converted back to units and recorded, so that a later load from scratch starts at this size.
  // The floor avoids dividing by zero.
  ExpectShown(sprite.source, Vec2{needed, needed * sprite.sourceHeight / sprite.sourceWidth} / std::max(ppu, 1e-3f));
  auto file = AssetCatalog::Instance().Resolve(sprite.source, AssetCatalog::PictureExtensions());
  std::string text;
  if (!file || !ReadWholeFile(*file, text)) return false;
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  SDL_Surface* surface = Resampled(DecodeFull(bytes), std::min(1.0f, needed / static_cast<float>(sprite.sourceWidth)));
  std::shared_ptr<Texture> texture = Upload(surface, sprite.source);
  if (surface) SDL_FreeSurface(surface);
  if (!texture) return false;
  // Refilled in place only once the new texture exists; every earlier failure leaves the old one
  // showing.
  Fill(sprite, std::move(texture), sprite.sourceWidth, sprite.sourceHeight);
  return true;
}

bool TextureCache::PrepareOnWorker(const std::string& assetPath) {
  const std::vector<std::string>& pictures = AssetCatalog::PictureExtensions();
  auto file = AssetCatalog::Instance().Resolve(assetPath, pictures);
  if (!file) return false;
  std::string ext = file->extension().string();
  if (std::find(pictures.begin(), pictures.end(), ext) == pictures.end()) return false;
  {
    std::lock_guard lock(mutex);
    // Checked before decoding, so the last accepted picture may overshoot: with a budget of 12 MiB
    // and 11 waiting, an 8 MiB decode still goes in, and the next is refused.
    if (preparedBytes >= preparedBudget) return false;
  }
  std::string text;
  if (!ReadWholeFile(*file, text)) return true;  // the main thread's load warns
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  SDL_Surface* full = DecodeFull(bytes);
  if (!full) return true;
  Prepared entry{nullptr, full->w, full->h};
  // ScaleFor locks the mutex itself, and std::mutex is not recursive, so this must stay above the
  // lock.
  entry.surface = Resampled(full, ScaleFor(assetPath, full->w, full->h));
  std::lock_guard lock(mutex);
  // A picture prepared twice replaces its older surface, which is freed and uncounted first.
  if (auto it = prepared.find(assetPath); it != prepared.end()) {
    preparedBytes -= SurfaceBytes(it->second.surface);
    SDL_FreeSurface(it->second.surface);
  }
  prepared[assetPath] = entry;
  preparedBytes += SurfaceBytes(entry.surface);
  return true;
}

void TextureCache::SetPreparedBudget(std::size_t bytes) {
  std::lock_guard lock(mutex);
  // Affects later decodes only; those already waiting stay.
  preparedBudget = bytes;
}

std::size_t TextureCache::PreparedBytes() const {
  std::lock_guard lock(mutex);
  return preparedBytes;
}

bool TextureCache::Take(const std::string& assetPath, Prepared& out) {
  std::lock_guard lock(mutex);
  auto it = prepared.find(assetPath);
  if (it == prepared.end()) return false;
  // The surface now belongs to the caller, who must free it.
  out = it->second;
  preparedBytes -= SurfaceBytes(out.surface);
  prepared.erase(it);
  return true;
}

std::shared_ptr<Sprite> TextureCache::MakeSprite(const std::string& assetPath, const std::vector<std::uint8_t>& bytes) {
  Prepared ready;
  SDL_Surface* surface = nullptr;
  int sourceWidth = 0, sourceHeight = 0;
  if (Take(assetPath, ready)) {
    sourceWidth = ready.sourceWidth;
    sourceHeight = ready.sourceHeight;
    // The expected size may have changed since the worker ran. With 280 pixels ready, wanting 290
    // uses them as they are (limit 294), wanting 400 discards them for a fresh decode, and wanting
    // 140 halves them.
    float wanted = ScaleFor(assetPath, sourceWidth, sourceHeight) * static_cast<float>(sourceWidth);
    float have = static_cast<float>(ready.surface->w);
    if (wanted <= have * (1 + kTolerance)) {
      // Asked for smaller since: resampled again rather than held larger than shown.
      surface = have > wanted * (1 + kTolerance) ? Resampled(ready.surface, wanted / have) : ready.surface;
    } else {
      SDL_FreeSurface(ready.surface);
    }
  }
  // Reached when nothing was prepared and also when the prepared decode was too small.
  if (!surface) {
    SDL_Surface* full = DecodeFull(bytes);
    if (!full) {
      Log::Warning("Texture: cannot decode '" + assetPath + "': " + IMG_GetError());
      return nullptr;
    }
    sourceWidth = full->w;
    sourceHeight = full->h;
    surface = Resampled(full, ScaleFor(assetPath, sourceWidth, sourceHeight));
  }
  std::shared_ptr<Texture> texture = Upload(surface, assetPath);
  if (surface) SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = LastPart(assetPath);
  sprite->source = assetPath;
  Fill(*sprite, std::move(texture), sourceWidth, sourceHeight);
  return sprite;
}

void TextureCache::DropPrepared() {
  std::lock_guard lock(mutex);
  // The map holds raw pointers, so clearing it alone would leak the surfaces.
  for (auto& [path, entry] : prepared) SDL_FreeSurface(entry.surface);
  prepared.clear();
  preparedBytes = 0;
}

void TextureCache::Clear() {
  // Locks the mutex itself, so it has to finish before the lock below is taken.
  DropPrepared();
  std::lock_guard lock(mutex);
  expected.clear();
}

}  // namespace Engine
