#include "minigames/animal_puzzles/piece_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/draw_submit.h"
#include "engine/ui/textured_quad.h"

namespace Pebblix::Minigames::AnimalPuzzles {
namespace {
// A scale within this share of the baked one draws from the baked texture as it is.
constexpr float kScaleTolerance = 0.05f;
// Below this alpha nothing is drawn.
constexpr float kInvisibleAlpha = 0.002f;
// Room around a turned copy for the renderer's rounding of its box.
constexpr int kPosedMargin = 2;
// Below this the picture is upright: the renderer copies it plainly anyway.
constexpr float kUpright = 1e-4f;
// A turned copy stands in for a pose this close (a share of the picture's size: a fifth of a
// degree, or a pixel in 300): a piece that is still turning is never that far from its copy
// for the eye. Once the pose stays, the copy is made again exactly.
constexpr float kPoseTolerance = 0.003f;
// A copy is made during a turn only when it will serve a few frames.
constexpr float kSlowTurnShare = 1.0f / 3;

// Colours blended onto a clear target come out multiplied by their alpha; drawn blended again
// they would be darkened twice at the soft edges.
void Unpremultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 0 || a == 255) continue;
    for (std::size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
  }
}

// A new, clear render target made current; the one it replaces is left in `previous`.
std::shared_ptr<Engine::Texture> BeginTarget(SDL_Renderer* renderer, int width, int height, const char* name,
                                             SDL_Texture*& previous) {
  auto target = Engine::Texture::RenderTarget(renderer, width, height, name);
  if (!target) return nullptr;
  previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target->Handle()) != 0) return nullptr;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  return target;
}
}  // namespace

void PiecePicture::SetPicture(std::shared_ptr<Engine::Sprite> value) {
  picture = std::move(value);
  // Until it is baked the piece draws its mesh straight from the picture.
  sprite = picture;
  type = Type::Mesh;
  baked = nullptr;
  bakedFrom = nullptr;
}

void PiecePicture::Draw(Engine::DrawContext& ctx) {
  const float ppu = std::fabs(ctx.worldToScreen.ScaleFactors().y);
  const Engine::Texture* source = picture && picture->texture ? picture->texture.get() : nullptr;
  const bool current = baked && bakedFrom == source && std::fabs(ppu - bakedScale) <= kScaleTolerance * bakedScale;
  if (!current && ctx.renderer && ppu > 0 && !meshIndices.empty() && (source || !picture)) Bake(ctx, ppu);
  if (PiecePicture* caster = shadowOf.Get()) {
    // Drawn before the picture: whether the picture carries it is settled here, for both.
    if (ctx.record && ctx.renderer && Baked() && caster->Baked()) {
      if (color == lastShadowColor && !caster->CarriesShadow()) caster->BakeCarried(ctx, *this);
      lastShadowColor = color;
    }
    if (caster->CarriesShadow()) {
      drewTurnedCopy = false;
      return;
    }
  }
  drewTurnedCopy = Baked() && DrawPosed(ctx);
  if (drewTurnedCopy) return;
  if (CarriesShadow()) {
    DrawCarried(ctx);
    return;
  }
  Image::Draw(ctx);
}

bool PiecePicture::CarriesShadow() const {
  const PiecePicture* shadow = castShadow.Get();
  return carried && shadow && shadow->color == carriedColor && shadow->baked.get() == carriedShape &&
         baked.get() == carriedPicture && Baked() && shadow->Baked();
}

void PiecePicture::BakeCarried(Engine::DrawContext& ctx, PiecePicture& shadow) {
  carried = nullptr;
  const float ppu = bakedScale;
  const Engine::Rect own = DrawRect();
  // The shadow's rectangle in this picture's units.
  const Engine::Affine2D toOwn = Transform().WorldMatrix().Inverse() * shadow.Transform().WorldMatrix();
  const Engine::Rect theirs = shadow.DrawRect();
  const Engine::Vec2 low = toOwn.TransformPoint(theirs.Min()), high = toOwn.TransformPoint(theirs.Max());
  const Engine::Rect cast{std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
  const float x0 = std::min(own.x, cast.x), y0 = std::min(own.y, cast.y);
  const float x1 = std::max(own.XMax(), cast.XMax()), y1 = std::max(own.YMax(), cast.YMax());
  const int width = static_cast<int>(std::ceil((x1 - x0) * ppu)), height = static_cast<int>(std::ceil((y1 - y0) * ppu));
  if (width <= 0 || height <= 0 || ppu <= 0) return;
  SDL_Texture* previous = nullptr;
  auto target = BeginTarget(ctx.renderer, width, height, "jigsaw-piece-shadowed", previous);
  if (!target) return;
  // Units, y up, to the texture's pixels, y down.
  auto place = [&](const Engine::Rect& r) {
    return SDL_FRect{(r.x - x0) * ppu, (y1 - r.YMax()) * ppu, r.width * ppu, r.height * ppu};
  };
  // The shadow blended in its colour, then the picture over it as the screen would show them.
  SDL_Texture* shape = shadow.baked->texture->Handle();
  const SDL_FRect shadowAt = place(cast);
  Engine::SetTextureTint(shape, shadow.color);
  SDL_RenderCopyF(ctx.renderer, shape, nullptr, &shadowAt);
  SDL_Texture* own_texture = baked->texture->Handle();
  const SDL_FRect ownAt = place(own);
  Engine::SetTextureTint(own_texture, Engine::Color::White());
  SDL_RenderCopyF(ctx.renderer, own_texture, nullptr, &ownAt);
  SDL_SetRenderTarget(ctx.renderer, previous);
  SDL_RenderSetClipRect(ctx.renderer, ctx.hasClip ? &ctx.clip : nullptr);
  carried = Engine::Sprite::WholeTexture(std::move(target), "jigsaw-piece-shadowed");
  if (!carried) return;
  carried->pixelsPerUnit = ppu;
  carriedRect = {x0, y0, x1 - x0, y1 - y0};
  carriedColor = shadow.color;
  carriedShape = shadow.baked.get();
  carriedPicture = baked.get();
}

void PiecePicture::DrawCarried(Engine::DrawContext& ctx) {
  Engine::Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= kInvisibleAlpha) return;
  const Engine::Affine2D toScreen = ctx.worldToScreen * Transform().WorldMatrix();
  Engine::DrawTexturedQuad(ctx, toScreen, carriedRect, carried->texture->Handle(), nullptr, tint);
}

bool PiecePicture::Near(const Pose& x, const Pose& y, float share) {
  if (x.from != y.from) return false;
  const float size = std::max(std::max(std::fabs(x.a), std::fabs(x.b)), std::max(std::fabs(x.c), std::fabs(x.d)));
  const float gap = std::max(std::max(std::fabs(x.a - y.a), std::fabs(x.b - y.b)), std::max(std::fabs(x.c - y.c), std::fabs(x.d - y.d)));
  return gap <= share * size;
}

bool PiecePicture::DrawPosed(Engine::DrawContext& ctx) {
  Engine::Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= kInvisibleAlpha || !ctx.renderer) return false;
  const Engine::Affine2D toScreen = ctx.worldToScreen * Transform().WorldMatrix();
  if (std::fabs(toScreen.b) < kUpright && std::fabs(toScreen.c) < kUpright) return false;
  const Pose pose{toScreen.a, toScreen.b, toScreen.c, toScreen.d, Source()};
  // Measuring comes first in a frame, so measure and draw agree on which copy is drawn.
  if (ctx.record) {
    const bool exact = posed && posedPose == pose;
    const bool close = posed && Near(posedPose, pose, kPoseTolerance);
    if ((!exact && pose == lastPose) || (!close && Near(lastPose, pose, kPoseTolerance * kSlowTurnShare))) {
      BakePosed(ctx, pose, toScreen.tx, toScreen.ty);
    }
    lastPose = pose;
  }
  if (!posed || !Near(posedPose, pose, kPoseTolerance)) return false;
  const SDL_FRect dst{std::round(toScreen.tx + posedX), std::round(toScreen.ty + posedY), static_cast<float>(posed->Width()),
                      static_cast<float>(posed->Height())};
  Engine::SetTextureTint(posed->Handle(), tint);
  Engine::SubmitCopy(ctx, posed->Handle(), nullptr, dst, false, 0, SDL_FLIP_NONE);
  return true;
}

void PiecePicture::BakePosed(Engine::DrawContext& ctx, const Pose& pose, float tx, float ty) {
  posed = nullptr;
  const Engine::Rect local = SourceRect();
  const Engine::Sprite* source = Source();
  const Engine::Affine2D toScreen = ctx.worldToScreen * Transform().WorldMatrix();
  const Engine::Vec2 corners[4] = {toScreen.TransformPoint(local.Min()), toScreen.TransformPoint({local.XMax(), local.YMin()}),
                                   toScreen.TransformPoint(local.Max()), toScreen.TransformPoint({local.XMin(), local.YMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Engine::Vec2& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const int left = static_cast<int>(std::floor(x0)) - kPosedMargin, top = static_cast<int>(std::floor(y0)) - kPosedMargin;
  const int width = static_cast<int>(std::ceil(x1)) + kPosedMargin - left;
  const int height = static_cast<int>(std::ceil(y1)) + kPosedMargin - top;
  SDL_Texture* previous = nullptr;
  auto target = BeginTarget(ctx.renderer, width, height, "jigsaw-piece-turned", previous);
  if (!target) return;
  // Turned exactly as it would be on the screen, untinted: the tint is the plain copy's.
  Engine::DrawContext into = ctx;
  into.record = nullptr;
  into.hasClip = false;
  into.regionClipped = false;
  const Engine::Affine2D shifted =
      Engine::Affine2D::Translation({static_cast<float>(-left), static_cast<float>(-top)}) * toScreen;
  const Engine::Rect region = source->region;
  SDL_Rect src{static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
               static_cast<int>(std::lround(region.width)), static_cast<int>(std::lround(region.height))};
  Engine::DrawTexturedQuad(into, shifted, local, source->texture->Handle(), &src, Engine::Color::White());
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const bool read = SDL_RenderReadPixels(ctx.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(ctx.renderer, previous);
  SDL_RenderSetClipRect(ctx.renderer, ctx.hasClip ? &ctx.clip : nullptr);
  if (!read) return;
  Unpremultiply(pixels);
  posed = Engine::Texture::FromPixels(ctx.renderer, width, height, pixels.data(), "jigsaw-piece-turned");
  posedPose = pose;
  posedX = static_cast<float>(left) - tx;
  posedY = static_cast<float>(top) - ty;
}

void PiecePicture::Bake(Engine::DrawContext& ctx, float pixelsPerUnit) {
  const Engine::Rect rect = Transform().GetRect();
  const int width = static_cast<int>(std::ceil(rect.width * pixelsPerUnit));
  const int height = static_cast<int>(std::ceil(rect.height * pixelsPerUnit));
  if (width <= 0 || height <= 0) return;
  auto target = Engine::Texture::RenderTarget(ctx.renderer, width, height, "jigsaw-piece");
  if (!target) return;
  SDL_Texture* texture = picture && picture->texture ? picture->texture->Handle() : nullptr;
  const float texW = texture ? static_cast<float>(picture->texture->Width()) : 1.0f;
  const float texH = texture ? static_cast<float>(picture->texture->Height()) : 1.0f;
  const Engine::Rect region = picture ? picture->region : Engine::Rect{0, 0, 1, 1};
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(meshVertices.size());
  for (const Engine::MeshVertex& v : meshVertices) {
    // Rectangle units, y up, to the texture's pixels, y down.
    const float x = (v.position.x - rect.x) * pixelsPerUnit;
    const float y = (rect.YMax() - v.position.y) * pixelsPerUnit;
    vertices.push_back({{x, y}, {255, 255, 255, 255},
                        {(region.x + v.uv.x * region.width) / texW, (region.y + (1 - v.uv.y) * region.height) / texH}});
  }
  std::vector<int> indices;
  indices.reserve(meshIndices.size());
  for (std::uint32_t i : meshIndices) {
    if (i < vertices.size()) indices.push_back(static_cast<int>(i));
  }
  indices.resize(indices.size() - indices.size() % 3);

  SDL_Texture* previous = SDL_GetRenderTarget(ctx.renderer);
  if (SDL_SetRenderTarget(ctx.renderer, target->Handle()) != 0) return;
  SDL_SetRenderDrawColor(ctx.renderer, 0, 0, 0, 0);
  SDL_RenderClear(ctx.renderer);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (texture) {
    // Written, not blended: the piece holds the picture's own colours.
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(ctx.renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  if (texture) SDL_SetTextureBlendMode(texture, mode);
  SDL_SetRenderTarget(ctx.renderer, previous);
  SDL_RenderSetClipRect(ctx.renderer, ctx.hasClip ? &ctx.clip : nullptr);

  baked = Engine::Sprite::WholeTexture(std::move(target), "jigsaw-piece");
  if (!baked) return;
  baked->pixelsPerUnit = pixelsPerUnit;
  bakedFrom = picture && picture->texture ? picture->texture.get() : nullptr;
  bakedScale = pixelsPerUnit;
  sprite = baked;
  type = Type::Simple;
  preserveAspect = false;
}

}  // namespace Pebblix::Minigames::AnimalPuzzles
