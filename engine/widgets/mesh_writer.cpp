/*
 * Builds one triangle batch in the draw context's own vertex and index buffers. Construction
 * empties both, Vertex and Triangle append to them, and Submit passes the whole batch on. Since
 * the buffers belong to the context, a second writer on it wipes whatever the first has not yet
 * submitted.
 */
#include "engine/widgets/mesh_writer.h"

#include <cmath>

namespace Engine {
namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

MeshWriter::MeshWriter(DrawContext& c, const Affine2D& m, Color t) : ctx(c), toScreen(m), tint(t) {
  ctx.vertices.clear();
  ctx.indices.clear();
}

SDL_Color MeshWriter::ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

int MeshWriter::Vertex(Vec2 local, Color color, Vec2 uv) {
  Vec2 p = toScreen.TransformPoint(local);
  // The tint multiplies before ToByte clamps, so a channel of 1.5 under a tint of 0.5 ends as
  // 0.75, byte 191.
  ctx.vertices.push_back({{p.x, p.y}, ToSdl(color * tint), {uv.x, uv.y}});
  return static_cast<int>(ctx.vertices.size()) - 1;
}

void MeshWriter::Triangle(int a, int b, int c) {
  ctx.indices.push_back(a);
  ctx.indices.push_back(b);
  ctx.indices.push_back(c);
}

void MeshWriter::Quad(int a, int b, int c, int d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

int MeshWriter::VertexCount() const { return static_cast<int>(ctx.vertices.size()); }

void MeshWriter::Submit(SDL_Texture* texture) {
  if (ctx.indices.empty()) return;
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SubmitGeometry(ctx, texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()),
                     ctx.indices.data(), static_cast<int>(ctx.indices.size()));
}

}  // namespace Engine
