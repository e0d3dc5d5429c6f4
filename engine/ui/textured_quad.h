// Drawing one rectangle of a node's local space on the screen: a plain copy (the software
// renderer's fast path) when the node is upright, a rotated or mirrored copy otherwise; a
// coloured rectangle when there is no texture. Shared by the graphics that draw rectangles.
#pragma once
#include <SDL.h>

#include "engine/core/math.h"

namespace Engine {

struct DrawContext;

Uint8 ColorByte(float channel);
SDL_Color ToSdlColor(const Color& color);
// Sets the texture's colour and alpha modulation; white and opaque leave the fast path.
void SetTextureTint(SDL_Texture* texture, const Color& tint);

// `local` is in the node's space (y up); `toScreen` maps it to window pixels. `src` is the texture
// region (nullptr: all of it).
void DrawTexturedQuad(DrawContext& ctx, const Affine2D& toScreen, const Rect& local, SDL_Texture* texture,
                      const SDL_Rect* src, const Color& tint);

}  // namespace Engine
