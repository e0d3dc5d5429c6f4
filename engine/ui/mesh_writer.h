// MeshWriter: collects the triangles of one graphic in the draw context's scratch buffers, in
// local units, and submits them with one geometry call. Every graphic that draws triangles (the
// shapes, images' meshes and fills, particles) goes through it, so each draws with a single call
// and no allocation once the buffers have grown.
#pragma once
#include <SDL.h>

#include "engine/core/math.h"
#include "engine/ui/draw_context.h"

namespace Engine {

class MeshWriter {
 public:
  // `toScreen` maps the graphic's local units to screen pixels; `tint` multiplies every colour.
  MeshWriter(DrawContext& ctx, const Affine2D& toScreen, Color tint);

  // Returns the index of the new vertex.
  int Vertex(Vec2 local, Color color, Vec2 uv = {});
  // A vertex already in screen pixels with its final colour (no transform, no tint).
  int ScreenVertex(Vec2 screen, Color color, Vec2 uv = {});
  void Triangle(int a, int b, int c);
  void Quad(int a, int b, int c, int d);  // a-b-c-d around the edge
  int VertexCount() const;

  // One geometry call; nothing when no triangle was written.
  void Submit(SDL_Texture* texture = nullptr);

 private:
  DrawContext& ctx;
  Affine2D toScreen;
  Color tint;
};

}  // namespace Engine
