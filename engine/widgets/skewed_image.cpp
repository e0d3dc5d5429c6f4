/*
 * Builds the sheared picture's geometry itself and submits it once, leaving the case without skew
 * or offset to Image::Draw. The image type selects a free mesh, a radial fan or a quad that a
 * linear fill may shorten. Each branch sends unsheared local points through push, which shears the
 * position and maps the uv into the sprite's region, so the picture shears along with its outline.
 */
#include "engine/widgets/skewed_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/mesh_writer.h"

namespace Engine {

float* SkewedImage::FloatField(const std::string& name) {
  if (name == "skewX") return &skewX;
  if (name == "skewY") return &skewY;
  if (name == "skewOffset.x") return &skewOffset.x;
  if (name == "skewOffset.y") return &skewOffset.y;
  return Image::FloatField(name);
}

// Both shears read the original p, so neither feeds into the other: with skewX 45 and skewY 0,
// (10, 20) goes to (30, 20) before the offset. The clamp keeps the tangent away from its pole at
// 90 degrees.
Vec2 SkewedImage::SkewPoint(Vec2 p) const {
  float tx = std::tan(std::clamp(skewX, -kMaxSkew, kMaxSkew) * kDegToRad);
  float ty = std::tan(std::clamp(skewY, -kMaxSkew, kMaxSkew) * kDegToRad);
  return Vec2{p.x + tx * p.y, p.y + ty * p.x} + skewOffset;
}

void SkewedImage::Draw(DrawContext& ctx) {
  if (skewX == 0 && skewY == 0 && skewOffset == Vec2{}) {
    Image::Draw(ctx);
    return;
  }
  Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= 0.002f || !GetNode()) return;
  SDL_Texture* texture = sprite && sprite->texture ? sprite->texture->Handle() : nullptr;
  float texW = texture ? static_cast<float>(std::max(1, sprite->texture->Width())) : 1.0f;
  float texH = texture ? static_cast<float>(std::max(1, sprite->texture->Height())) : 1.0f;
  // Without a texture the unit region and size 1 let push run unchanged; with one, the minimum
  // size of 1 prevents a division by zero.
  Rect region = texture ? sprite->region : Rect{0, 0, 1, 1};
  MeshWriter mesh(ctx, ctx.worldToScreen * Transform().WorldMatrix(), tint);
  // uv runs 0..1 over the sprite's region with v up, as MeshVertex has it.
  auto push = [&](Vec2 local, Color c, Vec2 uv) {
    // The region counts y downwards, so v is flipped: with y 64, height 32 and a texture 128 high,
    // v 1 gives 0.5 and v 0 gives 0.75.
    Vec2 tex{(region.x + uv.x * region.width) / texW, (region.y + (1 - uv.y) * region.height) / texH};
    return mesh.Vertex(SkewPoint(local), c, tex);
  };

  Rect local = DrawRect();
  float amount = Mathf::Clamp01(fillAmount);
  if (type == Type::Mesh) {
    int base = mesh.VertexCount();
    for (const MeshVertex& v : meshVertices) push(v.position, v.color, v.uv);
    // Leftover indices that form no full triangle are dropped: 8 indices draw 2 triangles.
    std::size_t whole = meshIndices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
      std::uint32_t a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
      // A bad index loses only its own triangle. The check precedes the cast and the addition of
      // base, as indices count from this mesh's first vertex.
      if (a >= meshVertices.size() || b >= meshVertices.size() || c >= meshVertices.size()) continue;
      mesh.Triangle(base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c));
    }
  } else if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
    // The same fan as an unskewed Image, so both agree on origins, direction and corners.
    RadialFill fan = RadialFillFan(local, fillOrigin, fillClockwise, amount);
    auto uvOf = [&](Vec2 p) {
      return Vec2{local.width > 0 ? (p.x - local.x) / local.width : 0, local.height > 0 ? (p.y - local.y) / local.height : 0};
    };
    int base = mesh.VertexCount();
    for (int i = 0; i < fan.count; ++i) push(fan.points[i], Color::White(), uvOf(fan.points[i]));
    for (int i = 1; i + 1 < fan.count; ++i) mesh.Triangle(base, base + i, base + i + 1);
  } else {
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (type == Type::Filled) {
      if (amount <= 0) return;
      bool horizontal = fillMethod == FillMethod::Horizontal;
      // References into the local rect, so one piece of code trims either axis.
      float& size = horizontal ? local.width : local.height;
      float& origin = horizontal ? local.x : local.y;
      // Width 200 at amount 0.25 cuts 150: origin 0 keeps the first 50 with u 0 to 0.25, any other
      // origin moves x by 150 and keeps u 0.75 to 1.
      float cut = size * (1 - amount);
      if (fillOrigin == 0) {
        (horizontal ? uv1.x : uv1.y) = amount;
      } else {
        origin += cut;
        (horizontal ? uv0.x : uv0.y) = 1 - amount;
      }
      size -= cut;
    }
    int a = push(local.Min(), Color::White(), uv0);
    int b = push({local.XMax(), local.YMin()}, Color::White(), {uv1.x, uv0.y});
    int c = push(local.Max(), Color::White(), uv1);
    int d = push({local.XMin(), local.YMax()}, Color::White(), {uv0.x, uv1.y});
    mesh.Quad(a, b, c, d);
  }
  mesh.Submit(texture);
}

}  // namespace Engine
