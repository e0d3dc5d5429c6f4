// The only way graphics reach the renderer. While the draw pass measures a frame (the context
// carries a DrawRecord), nothing is drawn: each call folds what it would draw into a hash and
// grows the screen box it would touch, so the pass can tell which parts of the screen changed.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace Engine {

struct DrawContext;

// What one graphic would draw this frame.
struct DrawRecord {
  std::uint64_t hash = 0;
  bool touches = false;  // false: it draws nothing
  bool coversTarget = false;  // a call replaced every pixel of the target (an unblended full copy)
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  void Reset() { *this = DrawRecord{}; }
  void Mix(std::uint64_t value);
  void MixBytes(const void* data, std::size_t size);
  void Extend(float x0, float y0, float x1, float y1);
  // The pixel box, grown by a pixel for antialiased edges; empty when it draws nothing.
  SDL_Rect Bounds() const;
};

void SubmitGeometry(DrawContext& ctx, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount);
// A rectangle in the renderer's draw colour.
void SubmitFillRect(DrawContext& ctx, const SDL_FRect& rect);
// `angle` and `flip` are used when `transformed`.
void SubmitCopy(DrawContext& ctx, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, bool transformed,
                double angle, SDL_RendererFlip flip);

}  // namespace Engine
