#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/draw_context.h"

namespace Engine {
namespace {

constexpr int kRadialSegments = 48;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void ApplyTint(SDL_Texture* texture, const Color& tint) {
  SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
}

// A rectangle of local space drawn as one copy when the transform keeps it upright.
void DrawQuad(DrawContext& ctx, const Affine2D& toScreen, const Rect& local, SDL_Texture* texture,
              const SDL_Rect* src, const Color& tint) {
  const float eps = 1e-4f;
  Vec2 centre = toScreen.TransformPoint(local.Center());
  Vec2 scale = toScreen.ScaleFactors();
  float w = std::fabs(scale.x) * local.width;
  float h = std::fabs(scale.y) * local.height;
  if (w < 0.01f || h < 0.01f) return;
  SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  // Screen space flips y, so an unmirrored node has a negative determinant here.
  bool mirrored = toScreen.Determinant() > 0;
  double angle = std::atan2(toScreen.b, toScreen.a) * kRadToDeg;
  if (!texture) {
    SDL_SetRenderDrawColor(ctx.renderer, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a));
    if (std::fabs(toScreen.b) < eps && std::fabs(toScreen.c) < eps) {
      SDL_RenderFillRectF(ctx.renderer, &dst);
      return;
    }
    SDL_Color c = ToSdl(tint);
    Vec2 p[4] = {toScreen.TransformPoint(local.Min()), toScreen.TransformPoint({local.XMax(), local.YMin()}),
                 toScreen.TransformPoint(local.Max()), toScreen.TransformPoint({local.XMin(), local.YMax()})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(ctx.renderer, nullptr, v, 4, quad, 6);
    return;
  }
  ApplyTint(texture, tint);
  if (!mirrored && std::fabs(angle) < 1e-3) {
    SDL_RenderCopyF(ctx.renderer, texture, src, &dst);
  } else {
    SDL_RenderCopyExF(ctx.renderer, texture, src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

}  // namespace

float* Image::FloatField(const std::string& name) {
  if (name == "fillAmount") return &fillAmount;
  return Graphic::FloatField(name);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  Transform().SetSize(sprite->Size());
}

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
  if (tint.a <= 0.002f) return;
  Affine2D toScreen = ctx.worldToScreen * Transform().WorldMatrix();
  SDL_Texture* texture = sprite && sprite->texture ? sprite->texture->Handle() : nullptr;
  Rect local = DrawRect();

  if (type == Type::Mesh || (type == Type::Filled && fillMethod == FillMethod::Radial360)) {
    ctx.vertices.clear();
    ctx.indices.clear();
    float texW = texture ? static_cast<float>(sprite->texture->Width()) : 1.0f;
    float texH = texture ? static_cast<float>(sprite->texture->Height()) : 1.0f;
    Rect region = sprite ? sprite->region : Rect{0, 0, 1, 1};
    auto push = [&](Vec2 localPos, Color c, Vec2 uv) {
      Vec2 p = toScreen.TransformPoint(localPos);
      SDL_FPoint tex{(region.x + uv.x * region.width) / texW, (region.y + (1 - uv.y) * region.height) / texH};
      ctx.vertices.push_back({{p.x, p.y}, ToSdl(c * tint), tex});
    };
    if (type == Type::Mesh) {
      for (const MeshVertex& v : meshVertices) push(v.position, v.color, v.uv);
      for (std::uint32_t i : meshIndices) {
        if (i < meshVertices.size()) ctx.indices.push_back(static_cast<int>(i));
      }
      if (ctx.indices.size() % 3 != 0) ctx.indices.resize(ctx.indices.size() / 3 * 3);
    } else {
      float amount = Mathf::Clamp01(fillAmount);
      if (amount <= 0) return;
      Vec2 centre = local.Center();
      Vec2 half = local.Size() * 0.5f;
      auto uvOf = [&](Vec2 p) {
        return Vec2{local.width > 0 ? (p.x - local.x) / local.width : 0, local.height > 0 ? (p.y - local.y) / local.height : 0};
      };
      push(centre, Color::White(), {0.5f, 0.5f});
      float start = 270.0f - 90.0f * static_cast<float>(fillOrigin);  // bottom, right, top, left
      float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
      int segments = std::max(2, static_cast<int>(std::ceil(kRadialSegments * amount)));
      for (int i = 0; i <= segments; ++i) {
        float a = (start + sweep * static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
        Vec2 dir{std::cos(a), std::sin(a)};
        // Project the direction onto the rectangle's border so the fill covers the corners.
        float k = 1.0f / std::max(std::fabs(dir.x), std::fabs(dir.y));
        Vec2 p = centre + Vec2{dir.x * k * half.x, dir.y * k * half.y};
        push(p, Color::White(), uvOf(p));
        if (i > 0) {
          ctx.indices.push_back(0);
          ctx.indices.push_back(i);
          ctx.indices.push_back(i + 1);
        }
      }
    }
    if (texture) ApplyTint(texture, Color::White());
    if (!ctx.indices.empty()) {
      SDL_RenderGeometry(ctx.renderer, texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()),
                         ctx.indices.data(), static_cast<int>(ctx.indices.size()));
    }
    return;
  }

  SDL_Rect src{};
  if (sprite) {
    src = {static_cast<int>(sprite->region.x), static_cast<int>(sprite->region.y),
           static_cast<int>(sprite->region.width), static_cast<int>(sprite->region.height)};
  }
  if (type == Type::Filled) {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      float cut = local.width * (1 - amount);
      int srcCut = static_cast<int>(std::lround(src.w * (1 - amount)));
      if (fillOrigin == 0) {
        local.width -= cut;
        src.w -= srcCut;
      } else {
        local.x += cut;
        local.width -= cut;
        src.x += srcCut;
        src.w -= srcCut;
      }
    } else {
      float cut = local.height * (1 - amount);
      int srcCut = static_cast<int>(std::lround(src.h * (1 - amount)));
      if (fillOrigin == 0) {  // from the bottom: keep the lower part of the picture
        local.height -= cut;
        src.y += srcCut;
        src.h -= srcCut;
      } else {
        local.y += cut;
        local.height -= cut;
        src.h -= srcCut;
      }
    }
    if (sprite && (src.w <= 0 || src.h <= 0)) return;
  }
  DrawQuad(ctx, toScreen, local, texture, sprite ? &src : nullptr, tint);
}

}  // namespace Engine
