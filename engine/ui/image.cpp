/*
 * Draws an image by one of two routes. Meshes and radial fills go to DrawGeometry, which writes
 * tinted triangles; simple images and strip fills become one textured quad, its source rectangle
 * cut to match the strip. On the quad route BakedTexture either hands back a copy that already
 * holds the tint, which is then drawn in white, or null, and the tint is applied while drawing.
 * That choice rests on baked, lastTint and measuredBake, which carry it from the measuring pass to
 * the drawing pass and on to the next frame.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/mesh_writer.h"
#include "engine/ui/textured_quad.h"
#include "engine/ui/tint_cache.h"

namespace Engine {
namespace {

// Below this alpha nothing visible would be drawn.
constexpr float kInvisibleAlpha = 0.002f;
// All four bytes at 255 in PackTint's layout. Such a tint leaves the sprite as it is, so
// DecideBake makes no copy for it.
constexpr std::uint32_t kPlainTint = 0xffffffffu;

// Red takes the top byte and alpha the lowest, so the bytes 255, 0, 0, 255 give 0xff0000ff. Tints
// are compared through this key, so a change too small to move a byte counts as the same tint.
std::uint32_t PackTint(const Color& c) {
  return (static_cast<std::uint32_t>(ColorByte(c.r)) << 24) | (static_cast<std::uint32_t>(ColorByte(c.g)) << 16) |
         (static_cast<std::uint32_t>(ColorByte(c.b)) << 8) | ColorByte(c.a);
}

}  // namespace

// The pointer leads straight into this object: a write through it shows in the next Draw, and it
// must not outlive the image.
float* Image::FloatField(const std::string& name) {
  if (name == "fillAmount") return &fillAmount;
  return Graphic::FloatField(name);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  Transform().SetSize(sprite->Size());
}

// Switches the type as well, so the caller need not. Indices are not checked here but when
// DrawGeometry reads them.
void Image::SetMesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
  meshVertices = std::move(vertices);
  meshIndices = std::move(indices);
  type = Type::Mesh;
}

Rect Image::DrawRect() const {
  Rect r = Transform().GetRect();
  if (!preserveAspect || !sprite || sprite->region.width <= 0 || sprite->region.height <= 0) return r;
  float spriteAspect = sprite->region.width / sprite->region.height;
  float rectAspect = r.height > 0 ? r.width / r.height : spriteAspect;
  // The rectangle is too wide for the sprite: keep the height and centre the narrower width. A 200
  // x 100 rectangle with a square sprite gives w = 100 and moves x by 50.
  if (rectAspect > spriteAspect) {
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / spriteAspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::Draw(DrawContext& ctx) {
  Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= kInvisibleAlpha) return;
  Affine2D toScreen = ctx.worldToScreen * Transform().WorldMatrix();
  SDL_Texture* texture = sprite && sprite->texture ? sprite->texture->Handle() : nullptr;
  Rect local = DrawRect();
  if (type == Type::Mesh || (type == Type::Filled && fillMethod == FillMethod::Radial360)) {
    DrawGeometry(ctx, toScreen, local, texture, tint);
    return;
  }
  Rect region = sprite ? sprite->region : Rect{};
  if (type == Type::Filled) {
    Rect strip = FilledStrip(local, fillMethod == FillMethod::Horizontal, fillOrigin, fillAmount);
    // An empty strip shows nothing, and the divisions below need a rectangle with a real width and
    // height.
    if (strip.width <= 0 || strip.height <= 0 || local.width <= 0 || local.height <= 0) return;
    // The same part of the picture: texture rows run downwards, local y upwards.
    Rect cut{region.x + (strip.x - local.x) / local.width * region.width,
             region.y + (local.YMax() - strip.YMax()) / local.height * region.height,
             strip.width / local.width * region.width, strip.height / local.height * region.height};
    // With local 100 high from 0 and a region 50 high from 0, a quarter filled from the bottom
    // cuts y = 37.5 and height 12.5, the lowest quarter of the picture.
    region = cut;
    local = strip;
  }
  // Both edges are rounded and the size is their difference, so the rectangle ends on the texel
  // nearest its true edge: x = 10.4 with width 5.2 gives 10 to 16, six texels, where rounding the
  // width alone would give five.
  SDL_Rect src{static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
               static_cast<int>(std::lround(region.XMax())) - static_cast<int>(std::lround(region.x)),
               static_cast<int>(std::lround(region.YMax())) - static_cast<int>(std::lround(region.y))};
  // A very thin strip can round to no texels at all.
  if (texture && (src.w <= 0 || src.h <= 0)) return;
  if (texture) {
    if (SDL_Texture* plain = BakedTexture(ctx, tint, src)) {
      DrawTexturedQuad(ctx, toScreen, local, plain, &src, Color::White());
      return;
    }
  }
  DrawTexturedQuad(ctx, toScreen, local, texture, texture ? &src : nullptr, tint);
}

// Needs a sprite with a texture, which Draw has checked. A non-null result means src has been
// moved into the copy's coordinates; on null it is untouched and the caller applies the tint.
SDL_Texture* Image::BakedTexture(DrawContext& ctx, const Color& tint, SDL_Rect& src) {
  std::uint32_t key = PackTint(tint);
  // A frame is measured, then drawn: both must pick the same texture, and only the measure
  // counts as a frame for telling a fade from a tint that stays.
  if (!ctx.record && measuredBake.valid && measuredBake.tint == key) {
    if (!measuredBake.baked) return nullptr;
    // The measured choice holds only while the copy still belongs to this sprite's texture and
    // region; otherwise the decision is made afresh below.
    if (baked.copy && baked.source == sprite->texture.get() && baked.region == sprite->region) return BakedRegion(src);
  }
  SDL_Texture* chosen = DecideBake(ctx, tint, key, src);
  if (ctx.record) measuredBake = {true, key, chosen != nullptr};
  return chosen;
}

SDL_Texture* Image::BakedRegion(SDL_Rect& src) const {
  // The copy starts at the sprite region's corner.
  src.x -= static_cast<int>(std::lround(baked.region.x));
  src.y -= static_cast<int>(std::lround(baked.region.y));
  return baked.copy->Handle();
}

// A copy takes two decisions with the same key: the first finds a different lastTint and returns
// null, the second makes the copy. lastTint is therefore stored before any of the early returns.
SDL_Texture* Image::DecideBake(DrawContext& ctx, const Color& tint, std::uint32_t key, SDL_Rect& src) {
  std::uint32_t previous = lastTint;
  lastTint = key;
  if (key == kPlainTint || !TintCache::Instance().Worthwhile(ctx.renderer)) return nullptr;
  const Texture* source = sprite->texture.get();
  bool current = baked.copy && baked.source == source && baked.region == sprite->region && baked.tint == key;
  if (!current) {
    // The outdated copy is let go even if no new one follows, so a fading image does not hold on
    // to it.
    baked = {};
    if (key != previous) return nullptr;  // still changing: a fade, not worth a copy per frame
    SDL_Rect whole{static_cast<int>(std::lround(sprite->region.x)), static_cast<int>(std::lround(sprite->region.y)),
                   static_cast<int>(std::lround(sprite->region.width)), static_cast<int>(std::lround(sprite->region.height))};
    auto copy = TintCache::Instance().TintedCopy(ctx.renderer, sprite->texture, whole, ToSdlColor(tint));
    // Set the context's clip again after the copy was made, and before the null check, so both
    // outcomes go on with the clip the caller expects.
    SDL_RenderSetClipRect(ctx.renderer, ctx.hasClip ? &ctx.clip : nullptr);
    if (!copy) return nullptr;
    baked = {copy, source, sprite->region, key};
  }
  return BakedRegion(src);
}

void Image::DrawGeometry(DrawContext& ctx, const Affine2D& toScreen, const Rect& local, SDL_Texture* texture,
                         const Color& tint) {
  MeshWriter mesh(ctx, toScreen, tint);
  float texW = texture ? static_cast<float>(sprite->texture->Width()) : 1.0f;
  float texH = texture ? static_cast<float>(sprite->texture->Height()) : 1.0f;
  Rect region = sprite ? sprite->region : Rect{0, 0, 1, 1};
  auto vertex = [&](Vec2 localPos, Color c, Vec2 uv) {
    // Picture v runs upwards and texture rows downwards, hence 1 - uv.y. With a region at y = 16,
    // 32 high, in a texture 64 high, uv.y = 1 gives 0.25 and uv.y = 0 gives 0.75.
    mesh.Vertex(localPos, c, {(region.x + uv.x * region.width) / texW, (region.y + (1 - uv.y) * region.height) / texH});
  };
  if (type == Type::Mesh) {
    // The writer starts with empty buffers, so each vertex gets the same index there as in
    // meshVertices and meshIndices can be used unchanged.
    for (const MeshVertex& v : meshVertices) vertex(v.position, v.color, v.uv);
    // Indices past the vertices are left out; a trailing part of a triangle is no triangle.
    int corners[3];
    int count = 0;
    for (std::uint32_t i : meshIndices) {
      if (i >= meshVertices.size()) continue;
      corners[count++] = static_cast<int>(i);
      if (count == 3) {
        mesh.Triangle(corners[0], corners[1], corners[2]);
        count = 0;
      }
    }
  } else {
    // With nothing filled the fan has count 0, both loops are skipped and Submit returns without
    // drawing.
    RadialFill fan = RadialFillFan(local, fillOrigin, fillClockwise, fillAmount);
    auto uvOf = [&](Vec2 p) {
      return Vec2{local.width > 0 ? (p.x - local.x) / local.width : 0, local.height > 0 ? (p.y - local.y) / local.height : 0};
    };
    for (int i = 0; i < fan.count; ++i) vertex(fan.points[i], Color::White(), uvOf(fan.points[i]));
    for (int i = 1; i + 1 < fan.count; ++i) mesh.Triangle(0, i, i + 1);
  }
  if (texture) SetTextureTint(texture, Color::White());
  mesh.Submit(texture);
}

}  // namespace Engine
