/*
 * Maps a local rectangle through an affine transform and submits it in the cheapest form that
 * fits: a filled rectangle, two triangles, a plain copy or a rotated copy. Colours are converted
 * from floats to bytes on the way, and textures get their tint set just before the copy.
 */
#include "engine/ui/textured_quad.h"

#include <cmath>

#include "engine/ui/draw_context.h"

namespace Engine {

// Out-of-range channels are clamped first, then rounded to nearest: 0.5 becomes 127.5 and so 128.
Uint8 ColorByte(float channel) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

SDL_Color ToSdlColor(const Color& c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

void SetTextureTint(SDL_Texture* texture, const Color& tint) {
  SDL_SetTextureColorMod(texture, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ColorByte(tint.a));
}

void DrawTexturedQuad(DrawContext& ctx, const Affine2D& toScreen, const Rect& local, SDL_Texture* texture,
                      const SDL_Rect* src, const Color& tint) {
  constexpr float kUpright = 1e-4f;
  Vec2 centre = toScreen.TransformPoint(local.Center());
  Vec2 scale = toScreen.ScaleFactors();
  float w = std::fabs(scale.x) * local.width;
  float h = std::fabs(scale.y) * local.height;
  if (w < 0.01f || h < 0.01f) return;
  // The size comes from the scale factors alone and is laid around the mapped centre; rotation is
  // passed on separately as an angle.
  SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  // Also true for a half turn, where a is negative, which is why the plain copy below checks the
  // sign of a too.
  bool upright = std::fabs(toScreen.b) < kUpright && std::fabs(toScreen.c) < kUpright;
  if (!texture) {
    SDL_SetRenderDrawColor(ctx.renderer, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b), ColorByte(tint.a));
    if (upright) {
      SubmitFillRect(ctx, dst);
      return;
    }
    SDL_Color c = ToSdlColor(tint);
    Vec2 p[4] = {toScreen.TransformPoint(local.Min()), toScreen.TransformPoint({local.XMax(), local.YMin()}),
                 toScreen.TransformPoint(local.Max()), toScreen.TransformPoint({local.XMin(), local.YMax()})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    // The corners run around the perimeter, so both triangles share the diagonal from corner 0 to
    // corner 2.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    SubmitGeometry(ctx, nullptr, v, 4, quad, 6);
    return;
  }
  SetTextureTint(texture, tint);
  // Screen space flips y, so an unmirrored node has a negative determinant here. A mirrored one is
  // drawn flipped horizontally, and the rotation is measured after taking that flip out.
  bool mirrored = toScreen.Determinant() > 0;
  // For a purely mirrored node with a = -1 and b = 0, negating both gives atan2(0, 1), an angle of
  // 0, and the flip flag does all the work. Without the negation it would also be turned by 180
  // degrees.
  double angle = mirrored ? std::atan2(-toScreen.b, -toScreen.a) * kRadToDeg : std::atan2(toScreen.b, toScreen.a) * kRadToDeg;
  bool plain = !mirrored && upright && toScreen.a > 0;
  SubmitCopy(ctx, texture, src, dst, !plain, angle, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace Engine
