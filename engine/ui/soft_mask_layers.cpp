/*
 * Draws a masked subtree into its own texture, multiplies it by the mask's alpha and puts the
 * result into the target below. Begin finds or makes the mask's entry, prepares its textures and
 * mask, and pushes an open layer; End pops it, multiplies and draws. Each Begin that returned true
 * needs one End, in reverse order. An entry with an upload texture takes the CPU path, one without
 * it the GPU path. Sweep belongs after the frame's last End, as it drops the entries no Begin has
 * marked since the previous sweep.
 */
#include "engine/ui/soft_mask_layers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/soft_mask.h"
#include "engine/ui/textured_quad.h"

namespace Engine {
namespace {

// Each pixel is one 32-bit value with alpha in the top byte, which the shifts by 24 and the row
// length of width * 4 rely on.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// dst × mask alpha, colour and alpha alike.
SDL_BlendMode MultiplyByAlpha() {
  // The source's colour has factor zero, so only the mask's alpha matters and its picture's
  // colours never reach the layer.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Blending onto a cleared layer leaves its colour multiplied by its alpha already; the ordinary
// blend would multiply it a second time and darken every soft edge.
SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Transparent black leaves untouched pixels at alpha 0, and removing the clip lets the following
// draws reach the whole target.
void ClearTarget(SDL_Renderer* renderer) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
}

// Exact comparison on purpose strict: the smallest change in placement makes the key differ and
// the CPU mask is made again.
bool SameMatrix(const Affine2D& m, const Affine2D& n) {
  return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

}  // namespace

SoftMaskLayers::SoftMaskLayers() = default;
SoftMaskLayers::~SoftMaskLayers() = default;

bool SoftMaskLayers::MaskKey::operator==(const MaskKey& o) const {
  return texture == o.texture && region == o.region && SameMatrix(toLayer, o.toLayer) && rect == o.rect &&
         width == o.width && height == o.height;
}

// Drawing into a layer must subtract this from frame pixels, because the layer's own corner is
// pixel (0, 0).
SDL_Point SoftMaskLayers::Origin() const {
  if (stack.empty()) return {0, 0};
  return {stack.back().screen.x, stack.back().screen.y};
}

// SDL refuses a blend mode the renderer cannot do, so setting it once on a texture answers the
// question. The answer is kept until another renderer comes along, and the probe gets its ordinary
// blend mode back.
bool SoftMaskLayers::GpuBlending(SDL_Renderer* renderer, SDL_Texture* probe) {
  if (renderer != probedRenderer) {
    probedRenderer = renderer;
    gpuBlending = SDL_SetTextureBlendMode(probe, MultiplyByAlpha()) == 0;
    SDL_SetTextureBlendMode(probe, SDL_BLENDMODE_BLEND);
  }
  return gpuBlending;
}

bool SoftMaskLayers::EnsureTargets(SDL_Renderer* renderer, Entry& entry, int width, int height) {
  if (entry.content && entry.content->Width() >= width && entry.content->Height() >= height) return true;
  // Grown, never shrunk: a mask sliding off the screen changes its visible size every frame.
  int w = std::max(width, entry.content ? entry.content->Width() : 0);
  // Each side grows on its own: 300 x 100 followed by a request for 200 x 150 becomes 300 x 150.
  int h = std::max(height, entry.content ? entry.content->Height() : 0);
  // The new mask texture has no picture yet, so the mask must be drawn again even if its key is
  // unchanged.
  entry.maskReady = false;
  entry.upload.reset();
  entry.content = Texture::RenderTarget(renderer, w, h, "soft mask layer");
  entry.maskLayer = Texture::RenderTarget(renderer, w, h, "soft mask");
  if (!entry.content || !entry.maskLayer) return false;
  if (GpuBlending(renderer, entry.content->Handle())) return true;
  SDL_Texture* upload = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!upload) return false;
  SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
  entry.upload = std::make_shared<Texture>(upload, w, h, "soft mask result");
  return true;
}

bool SoftMaskLayers::Begin(SDL_Renderer* renderer, SoftMask& mask, const Affine2D& maskToScreen,
                           const Rect& maskRect, const SDL_Rect& screen) {
  if (!renderer || screen.w <= 0 || screen.h <= 0) return false;
  auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.mask.Get() == &mask; });
  // An index is kept instead of a reference because a nested Begin may add an entry and move the
  // whole vector.
  std::size_t index = static_cast<std::size_t>(found - entries.begin());
  if (found == entries.end()) {
    entries.emplace_back().mask = &mask;
  }
  Entry& entry = entries[index];
  entry.used = true;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  bool ok = EnsureTargets(renderer, entry, screen.w, screen.h);
  const Sprite* sprite = mask.sprite.get();
  // The placement is taken relative to the layer's corner, so a mask and its visible rectangle
  // that move together by whole pixels can keep the same key.
  MaskKey key{sprite && sprite->texture ? sprite->texture.get() : nullptr,
              sprite ? sprite->region : Rect{},
              Affine2D::Translation({static_cast<float>(-screen.x), static_cast<float>(-screen.y)}) * maskToScreen,
              maskRect,
              screen.w,
              screen.h};
  // The CPU copy of the mask is kept while the mask stays put; on the GPU the mask is one quad,
  // drawn again each frame so that a lost render target never leaves a stale mask.
  if (ok && (!entry.upload || !entry.maskReady || !(entry.key == key))) {
    ok = DrawMask(renderer, entry, mask, key);
    entry.key = key;
    entry.maskReady = ok;
  }
  ok = ok && SDL_SetRenderTarget(renderer, entry.content->Handle()) == 0;
  // The caller goes on drawing where it was, so the earlier target is restored. The warning
  // appears once, not every frame.
  if (!ok) {
    SDL_SetRenderTarget(renderer, previous);
    if (!warned) Log::Warning(std::string("SoftMask: no off-screen layer, drawing unmasked: ") + SDL_GetError());
    warned = true;
    return false;
  }
  ClearTarget(renderer);
  // Pushed only on success: an End after a failed Begin would close the layer around it instead.
  stack.push_back({index, screen, previous});
  return true;
}

// Draws the mask into the layer's corner at the size given by key, and on the CPU path also reads
// its alpha back. The render target is put back before returning.
bool SoftMaskLayers::DrawMask(SDL_Renderer* renderer, Entry& entry, const SoftMask& mask, const MaskKey& key) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, entry.maskLayer->Handle()) != 0) return false;
  ClearTarget(renderer);
  DrawContext ctx;
  ctx.renderer = renderer;
  const Sprite* sprite = mask.sprite.get();
  SDL_Texture* texture = sprite && sprite->texture ? sprite->texture->Handle() : nullptr;
  SDL_Rect src{};
  if (texture) {
    src = {static_cast<int>(std::lround(sprite->region.x)), static_cast<int>(std::lround(sprite->region.y)),
           static_cast<int>(std::lround(sprite->region.width)), static_cast<int>(std::lround(sprite->region.height))};
    // With no usable picture the quad is drawn plain white, so the whole rectangle shows.
    if (src.w <= 0 || src.h <= 0) texture = nullptr;
  }
  // Blended onto a clear layer, its alpha is the picture's alpha.
  DrawTexturedQuad(ctx, key.toLayer, key.rect, texture, texture ? &src : nullptr, Color::White());
  bool ok = true;
  if (entry.upload) {
    // Software path: the mask's alpha is kept on the CPU until its placement changes.
    SDL_Rect area{0, 0, key.width, key.height};
    // Only the visible part is read, since the texture may have grown larger. The pixels buffer is
    // scratch shared by all masks; what must last goes into entry.alpha.
    pixels.resize(static_cast<std::size_t>(key.width) * key.height);
    entry.alpha.resize(pixels.size());
    ok = SDL_RenderReadPixels(renderer, &area, kFormat, pixels.data(), key.width * 4) == 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) entry.alpha[i] = static_cast<std::uint8_t>(pixels[i] >> 24);
  }
  SDL_SetRenderTarget(renderer, previous);
  return ok;
}

void SoftMaskLayers::MultiplyOnCpu(SDL_Renderer* renderer, Entry& entry, const Open& open) {
  SDL_Rect area{0, 0, open.screen.w, open.screen.h};
  pixels.resize(static_cast<std::size_t>(area.w) * area.h);
  // Both sizes come from the same screen rectangle and normally agree. If not, or if the layer
  // cannot be read, transparent pixels are uploaded, so the subtree is missing rather than an old
  // result showing.
  if (entry.alpha.size() != pixels.size() ||
      SDL_RenderReadPixels(renderer, &area, kFormat, pixels.data(), area.w * 4) != 0) {
    std::fill(pixels.begin(), pixels.end(), 0u);
    SDL_UpdateTexture(entry.upload->Handle(), &area, pixels.data(), area.w * 4);
    return;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::uint32_t p = pixels[i];
    std::uint32_t a = p >> 24;
    // Adding 127 rounds to the nearest value: 128 under a mask of 128 gives 16511 / 255 = 64.
    std::uint32_t shown = (a * entry.alpha[i] + 127) / 255;
    // Also catches a = 0, which would otherwise divide by zero in straight.
    if (shown == 0) {
      pixels[i] = 0;
      continue;
    }
    // The layer's colour is premultiplied; the result is drawn with the ordinary blend.
    auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    // Colour is divided by the layer's alpha a, not by shown, so the mask goes into alpha alone.
    // With a = 128, colour 64 and mask 128 the result is colour 128 at alpha 64, which blends to
    // about 32, half of the 64 before.
    pixels[i] = (shown << 24) | (straight((p >> 16) & 255) << 16) | (straight((p >> 8) & 255) << 8) | straight(p & 255);
  }
  SDL_UpdateTexture(entry.upload->Handle(), &area, pixels.data(), area.w * 4);
}

void SoftMaskLayers::End(SDL_Renderer* renderer) {
  if (stack.empty() || !renderer) return;
  Open open = stack.back();
  // Popped before Origin is asked below, so that it answers for the enclosing layer or the frame.
  stack.pop_back();
  Entry& entry = entries[open.entry];
  SDL_Rect area{0, 0, open.screen.w, open.screen.h};
  SDL_Texture* result = entry.content->Handle();
  if (entry.upload) {
    MultiplyOnCpu(renderer, entry, open);
    result = entry.upload->Handle();
  } else {
    SDL_Texture* maskLayer = entry.maskLayer->Handle();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(maskLayer, MultiplyByAlpha());
    // The content texture is still the render target here, so this multiplies it in place, pixel
    // for pixel; only afterwards can it serve as a source.
    SDL_RenderCopy(renderer, maskLayer, &area, &area);
    SDL_SetTextureBlendMode(result, Premultiplied());
  }
  SDL_SetRenderTarget(renderer, open.previousTarget);
  // The clip stays off on return, so a caller that needs one has to set it again.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_Point base = Origin();
  // An inner layer at (130, 70) inside one at (100, 50) is drawn at (30, 20).
  SDL_Rect dst{open.screen.x - base.x, open.screen.y - base.y, area.w, area.h};
  SDL_SetTextureColorMod(result, 255, 255, 255);
  SDL_SetTextureAlphaMod(result, 255);
  SDL_RenderCopy(renderer, result, &area, &dst);
}

void SoftMaskLayers::Sweep() {
  // Open layers refer to entries by index, and erasing would shift those indices.
  if (!stack.empty()) return;
  std::erase_if(entries, [](const Entry& e) { return !e.used || !e.mask; });
  // Begin sets the mark again, so a mask that is skipped until the next sweep loses its textures
  // then.
  for (Entry& e : entries) e.used = false;
}

}  // namespace Engine
