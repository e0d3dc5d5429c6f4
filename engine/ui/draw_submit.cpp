/*
 * Sends geometry, filled rectangles and texture copies to SDL, or only records them when the
 * context carries a DrawRecord. Each submit function tests `ctx.record` first. When recording, it
 * folds every input into the hash, extends the box with the part of the call inside the clip, and
 * returns before any render call. Both paths must describe the same picture: an input that alters
 * the drawing but is not mixed in would leave the hash unchanged. The texture's modulation and the
 * renderer's draw colour are read back from SDL, so callers set them before submitting, in either
 * mode.
 */
#include "engine/ui/draw_submit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture.h"
#include "engine/ui/draw_context.h"

namespace Engine {
namespace {
// Odd, so multiplying by it modulo 2^64 maps different values to different results.
constexpr std::uint64_t kPrime = 1099511628211ull;

// Colour, alpha and blend mode live on the SDL texture and not in the submit arguments, so they
// are read here. A null texture has none of them and stops after its id and pointer.
void MixTexture(DrawRecord& record, SDL_Texture* texture) {
  record.Mix(Texture::ContentIdOf(texture));
  record.Mix(reinterpret_cast<std::uintptr_t>(texture));
  if (!texture) return;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &mode);
  record.Mix((std::uint64_t{r} << 24) | (std::uint64_t{g} << 16) | (std::uint64_t{b} << 8) | a);
  record.Mix(static_cast<std::uint64_t>(mode));
}

// The flag goes in first and the rectangle only when it applies, so a leftover `ctx.clip` cannot
// alter the hash of an unclipped call.
void MixClip(DrawRecord& record, const DrawContext& ctx) {
  record.Mix(ctx.hasClip ? 1 : 0);
  if (ctx.hasClip) record.MixBytes(&ctx.clip, sizeof ctx.clip);
}

// The box a call touches, cut to the clip the renderer applies.
void ExtendClipped(DrawRecord& record, const DrawContext& ctx, float x0, float y0, float x1, float y1) {
  if (ctx.hasClip) {
    x0 = std::max(x0, static_cast<float>(ctx.clip.x));
    y0 = std::max(y0, static_cast<float>(ctx.clip.y));
    x1 = std::min(x1, static_cast<float>(ctx.clip.x + ctx.clip.w));
    y1 = std::min(y1, static_cast<float>(ctx.clip.y + ctx.clip.h));
  }
  // A call wholly outside its clip adds no box, though its hash has already been mixed. With x
  // 0..100 and a clip of x 40, w 30 the box becomes 40..70.
  if (x1 <= x0 || y1 <= y0) return;
  record.Extend(x0, y0, x1, y1);
}
}  // namespace

// Order matters: the same values mixed in another order generally give another hash.
// Multiplication carries bits only upwards, so the shift brings high bits back down.
void DrawRecord::Mix(std::uint64_t value) {
  hash = (hash ^ value) * kPrime;
  hash ^= hash >> 29;
}

// Reads whole 8-byte words through memcpy, which needs no alignment, then the zero-padded rest.
// Three 20-byte vertices are 60 bytes: seven words and a tail of 4. The size is folded into the
// tail so that padding is told apart from real zeros.
void DrawRecord::MixBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    Mix(word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes + i, size - i);
  Mix(tail ^ size);
}

void DrawRecord::Extend(float x0, float y0, float x1, float y1) {
  // The first box replaces the initial zeros; taking the minimum with them would stretch the box
  // to the screen's origin.
  if (!touches) {
    minX = x0, minY = y0, maxX = x1, maxY = y1;
    touches = true;
    return;
  }
  minX = std::min(minX, x0);
  minY = std::min(minY, y0);
  maxX = std::max(maxX, x1);
  maxY = std::max(maxY, y1);
}

// Rounds outwards before adding the pixel: x from 10.2 to 20.5 gives 9 to 22, a width of 13.
SDL_Rect DrawRecord::Bounds() const {
  if (!touches) return {0, 0, 0, 0};
  int x0 = static_cast<int>(std::floor(minX)) - 1;
  int y0 = static_cast<int>(std::floor(minY)) - 1;
  int x1 = static_cast<int>(std::ceil(maxX)) + 1;
  int y1 = static_cast<int>(std::ceil(maxY)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

void SubmitGeometry(DrawContext& ctx, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) {
  if (DrawRecord* record = ctx.record) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // Each submit function mixes its own tag, which keeps the three kinds of call apart in the
    // hash.
    record->Mix(0x67656f);
    MixTexture(*record, texture);
    MixClip(*record, ctx);
    record->MixBytes(vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
    record->MixBytes(indices, sizeof(int) * static_cast<std::size_t>(indexCount));
    // The box spans all vertices, including those no index uses, so it may be larger than what is
    // drawn but not smaller.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
      x0 = std::min(x0, vertices[i].position.x);
      x1 = std::max(x1, vertices[i].position.x);
      y0 = std::min(y0, vertices[i].position.y);
      y1 = std::max(y1, vertices[i].position.y);
    }
    ExtendClipped(*record, ctx, x0, y0, x1, y1);
    return;
  }
  SDL_RenderGeometry(ctx.renderer, texture, vertices, vertexCount, indices, indexCount);
}

void SubmitFillRect(DrawContext& ctx, const SDL_FRect& rect) {
  if (DrawRecord* record = ctx.record) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(ctx.renderer, &r, &g, &b, &a);
    record->Mix(0x72656374);
    record->Mix((std::uint64_t{r} << 24) | (std::uint64_t{g} << 16) | (std::uint64_t{b} << 8) | a);
    MixClip(*record, ctx);
    record->MixBytes(&rect, sizeof rect);
    ExtendClipped(*record, ctx, rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    return;
  }
  SDL_RenderFillRectF(ctx.renderer, &rect);
}

void SubmitCopy(DrawContext& ctx, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, bool transformed,
                double angle, SDL_RendererFlip flip) {
  if (DrawRecord* record = ctx.record) {
    record->Mix(0x636f7079);
    MixTexture(*record, texture);
    MixClip(*record, ctx);
    // A null `src` means the whole texture; this rectangle takes its place in the hash.
    SDL_Rect whole{-1, -1, -1, -1};
    record->MixBytes(src ? src : &whole, sizeof(SDL_Rect));
    record->MixBytes(&dst, sizeof dst);
    if (transformed) {
      record->MixBytes(&angle, sizeof angle);
      record->Mix(static_cast<std::uint64_t>(flip));
      // Turned about its centre: the box of the turned rectangle, and a pixel more each way for
      // the rounding of the turned picture's size.
      float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
      double radians = angle * 3.14159265358979323846 / 180.0;
      float c = static_cast<float>(std::fabs(std::cos(radians))), s = static_cast<float>(std::fabs(std::sin(radians)));
      // A 100 by 40 copy turned by 90 degrees has c = 0 and s = 1, so halfW is 21 and halfH is 51.
      float halfW = 0.5f * (dst.w * c + dst.h * s) + 1, halfH = 0.5f * (dst.w * s + dst.h * c) + 1;
      ExtendClipped(*record, ctx, cx - halfW, cy - halfH, cx + halfW, cy + halfH);
    } else {
      ExtendClipped(*record, ctx, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
      SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
      if (texture) SDL_GetTextureBlendMode(texture, &mode);
      const SDL_Rect target{0, 0, ctx.targetWidth, ctx.targetHeight};
      SDL_Rect kept = target;
      if (ctx.hasClip) SDL_IntersectRect(&ctx.clip, &target, &kept);
      // Only an unturned, unblended copy counts as covering, and only if the clip leaves the
      // entire target free and `dst` reaches all four edges. One pixel short on a side and what
      // lies beneath could still show.
      if (texture && mode == SDL_BLENDMODE_NONE && SDL_RectEquals(&kept, &target) && dst.x <= 0 && dst.y <= 0 &&
          dst.x + dst.w >= static_cast<float>(ctx.targetWidth) && dst.y + dst.h >= static_cast<float>(ctx.targetHeight)) {
        record->coversTarget = true;
      }
    }
    return;
  }
  if (transformed) {
    SDL_RenderCopyExF(ctx.renderer, texture, src, &dst, angle, nullptr, flip);
  } else if (ctx.regionClipped) {
    // A scaled copy cut by a clip samples its source from a rounded corner, a texel off the
    // whole picture; drawn whole (into the scratch target) it matches a full frame exactly.
    SDL_RenderSetClipRect(ctx.renderer, ctx.maskHasClip ? &ctx.maskClip : nullptr);
    SDL_RenderCopyF(ctx.renderer, texture, src, &dst);
    // Puts the context's clip back, because fills, geometry and turned copies set none themselves.
    SDL_RenderSetClipRect(ctx.renderer, ctx.hasClip ? &ctx.clip : nullptr);
  } else {
    SDL_RenderCopyF(ctx.renderer, texture, src, &dst);
  }
}

}  // namespace Engine
