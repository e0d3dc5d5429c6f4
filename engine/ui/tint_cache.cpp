/*
 * Bakes a tinted texture region into a render target and hands the same copy to later callers with
 * an equal key. The key joins renderer, source address, region and packed tint, while weak
 * pointers tell whether an entry still stands for live textures. Expired entries are swept out
 * after a set number of inserts.
 */
#include "engine/ui/tint_cache.h"

#include "engine/render/texture.h"

namespace Engine {
namespace {
constexpr std::size_t kPurgeEvery = 64;
}  // namespace

TintCache& TintCache::Instance() {
  static TintCache cache;
  return cache;
}

std::shared_ptr<Texture> TintCache::TintedCopy(SDL_Renderer* renderer, const std::shared_ptr<Texture>& source,
                                               const SDL_Rect& region, SDL_Color tint) {
  if (!renderer || !source || !source->Handle() || region.w <= 0 || region.h <= 0) return nullptr;
  // One byte per channel, red highest: (255, 128, 0, 255) packs to 0xFF8000FF, so different tints
  // never share a key.
  std::uint32_t packed = (static_cast<std::uint32_t>(tint.r) << 24) | (static_cast<std::uint32_t>(tint.g) << 16) |
                         (static_cast<std::uint32_t>(tint.b) << 8) | tint.a;
  Key key{renderer, source.get(), region.x, region.y, region.w, region.h, packed};
  if (auto it = entries.find(key); it != entries.end()) {
    // The key holds just an address, so the owner is compared too; a new texture at a reused
    // address must not receive the old one's copy.
    if (it->second.source.lock() == source) {
      if (auto copy = it->second.copy.lock()) return copy;
    }
  }
  auto copy = Texture::RenderTarget(renderer, region.w, region.h, source->Name() + "~tinted");
  if (!copy) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, copy->Handle()) != 0) return nullptr;
  SDL_Texture* src = source->Handle();
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(src, &mode);
  // Written, not blended: the copy holds the tinted colour and the tinted alpha.
  SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(src, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(src, tint.a);
  SDL_RenderCopy(renderer, src, &region, nullptr);
  // The blend mode returns to its saved value, but modulation is reset to white and opaque, so a
  // tint set earlier on the source has to be set again.
  SDL_SetTextureBlendMode(src, mode);
  SDL_SetTextureColorMod(src, 255, 255, 255);
  SDL_SetTextureAlphaMod(src, 255);
  SDL_SetRenderTarget(renderer, previous);
  // Assignment overwrites a stale entry under the same key. Both pointers are stored weakly, so
  // the returned pointer is what keeps the copy alive.
  entries[key] = {source, copy};
  if (++insertsSincePurge >= kPurgeEvery) Purge();
  return copy;
}

// Remembers the answer for the last renderer asked about; a failed query counts as not software.
bool TintCache::Worthwhile(SDL_Renderer* renderer) {
  if (renderer != probed) {
    SDL_RendererInfo info{};
    probed = renderer;
    probedSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  return probedSoftware;
}

void TintCache::Purge() {
  insertsSincePurge = 0;
  std::erase_if(entries, [](const auto& item) { return item.second.copy.expired() || item.second.source.expired(); });
}

}  // namespace Engine
