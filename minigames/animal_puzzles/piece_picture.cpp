/*
 * Rasterises a piece's triangle mesh into a texture of its own and then shows that texture as a
 * simple image. SetPicture discards the earlier result and goes back to mesh drawing; Draw
 * compares the picture's texture and the screen scale with those of the last bake, calls Bake when
 * either differs, and leaves the drawing to Image. When Bake gives up early, sprite and type stay
 * as they were, so the piece keeps its present look and the next Draw tries again.
 */
#include "minigames/animal_puzzles/piece_picture.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_context.h"

namespace Pebblix::Minigames::AnimalPuzzles {
namespace {
// A scale within this share of the baked one draws from the baked texture as it is.
constexpr float kScaleTolerance = 0.05f;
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
  // The tolerance is relative: a texture baked at 2 pixels per unit serves scales from about 1.9
  // to 2.1.
  const bool current = baked && bakedFrom == source && std::fabs(ppu - bakedScale) <= kScaleTolerance * bakedScale;
  // A picture whose texture is absent waits, while no picture at all bakes the plain white shape.
  if (!current && ctx.renderer && ppu > 0 && !meshIndices.empty() && (source || !picture)) Bake(ctx, ppu);
  Image::Draw(ctx);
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
    // Measured down from the rectangle's top: with YMax 50 and 2 pixels per unit, y = 50 lands on
    // row 0 and y = -50 on row 200.
    const float y = (rect.YMax() - v.position.y) * pixelsPerUnit;
    vertices.push_back({{x, y}, {255, 255, 255, 255},
                        {(region.x + v.uv.x * region.width) / texW, (region.y + (1 - v.uv.y) * region.height) / texH}});
  }
  std::vector<int> indices;
  indices.reserve(meshIndices.size());
  for (std::uint32_t i : meshIndices) {
    if (i < vertices.size()) indices.push_back(static_cast<int>(i));
  }
  // SDL takes the indices in threes, so a tail is cut: 8 indices become 6.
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
  // The picture's texture is used outside this bake too, so its blend mode is put back.
  if (texture) SDL_SetTextureBlendMode(texture, mode);
  SDL_SetRenderTarget(ctx.renderer, previous);
  SDL_RenderSetClipRect(ctx.renderer, ctx.hasClip ? &ctx.clip : nullptr);

  baked = Engine::Sprite::WholeTexture(std::move(target), "jigsaw-piece");
  if (!baked) return;
  baked->pixelsPerUnit = pixelsPerUnit;
  // Kept only to be compared by address in Draw, never dereferenced.
  bakedFrom = picture && picture->texture ? picture->texture.get() : nullptr;
  bakedScale = pixelsPerUnit;
  sprite = baked;
  type = Type::Simple;
  preserveAspect = false;
}

}  // namespace Pebblix::Minigames::AnimalPuzzles
