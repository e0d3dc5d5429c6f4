/*
 * Gathers vertices and indices in the draw context's buffers and hands them over in one call. The
 * constructor empties those shared buffers, so a second writer on the same context must wait until
 * the first has submitted. Vertices come first, since triangles refer to the indices they return.
 */
#include "engine/ui/mesh_writer.h"

#include "engine/ui/draw_submit.h"
#include "engine/ui/textured_quad.h"

namespace Engine {

MeshWriter::MeshWriter(DrawContext& c, const Affine2D& m, Color t) : ctx(c), toScreen(m), tint(t) {
  ctx.vertices.clear();
  ctx.indices.clear();
}

int MeshWriter::Vertex(Vec2 local, Color color, Vec2 uv) { return ScreenVertex(toScreen.TransformPoint(local), color * tint, uv); }

int MeshWriter::ScreenVertex(Vec2 screen, Color color, Vec2 uv) {
  ctx.vertices.push_back({{screen.x, screen.y}, ToSdlColor(color), {uv.x, uv.y}});
  return static_cast<int>(ctx.vertices.size()) - 1;
}

void MeshWriter::Triangle(int a, int b, int c) {
  ctx.indices.push_back(a);
  ctx.indices.push_back(b);
  ctx.indices.push_back(c);
}

// Split along the a-c diagonal, so the corners must follow the edge in order.
void MeshWriter::Quad(int a, int b, int c, int d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

int MeshWriter::VertexCount() const { return static_cast<int>(ctx.vertices.size()); }

void MeshWriter::Submit(SDL_Texture* texture) {
  if (ctx.indices.empty()) return;
  // The tint is already in the vertex colours, and SDL keeps a texture's modulation between draws,
  // so it is put back to neutral.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SubmitGeometry(ctx, texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()),
                     ctx.indices.data(), static_cast<int>(ctx.indices.size()));
}

}  // namespace Engine
