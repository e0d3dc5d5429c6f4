/*
 * Draws a vector drawing as one triangle mesh in its node's rect, and turns points back into
 * drawing regions. On each draw, MatchResolution may re-tessellate the drawing for the size it is
 * shown at, Upload then brings the shared vertex and index arrays up to date, and the base class
 * draws them. Upload compares three things kept from the last upload: the stale flag, the mapping
 * and one slot per shape with its version and ranges. The hit tests run the DrawingToLocal mapping
 * backwards, so they agree with what is drawn.
 */
#include "engine/vector_ui/vector_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/draw_context.h"
#include "engine/vector_ui/vector_asset_loader.h"

namespace Engine {
namespace {

int enabledImages = 0;

// Tessellation scales (output units per viewport pixel) kept to a sane range, so a huge zoom or
// a nearly collapsed node never asks the tessellators for absurd numbers.
constexpr float kMinScale = 1.0f / 64;
constexpr float kMaxScale = 256;
// The fringe is one output unit wide, which the resolution match makes about one pixel.
constexpr float kFeatherPixels = 1;
// Mappings at or below this are treated as having no inverse. The tests are written as !(x >
// limit) so that NaN is refused too.
constexpr float kMinDeterminant = 1e-12f;

bool SameMapping(const Affine2D& x, const Affine2D& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// The largest stretch of the linear part (its largest singular value).
float LargestStretch(const Affine2D& m) {
  // The squared singular values add up to s and multiply to det², so the larger one is a
  // quadratic's root. For a 3 by 2 scale, s = 13, det = 6, root = 5 and the result is sqrt(9) = 3.
  // The max absorbs rounding below zero when both stretches are equal.
  float s = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  float det = m.Determinant();
  float root = std::sqrt(std::max(0.0f, s * s - 4 * det * det));
  return std::sqrt((s + root) * 0.5f);
}

}  // namespace

VectorImage::VectorImage() {
  raycastTarget = false;
  type = Type::Mesh;
}

int VectorImage::EnabledCount() { return enabledImages; }

void VectorImage::OnEnable() {
  Image::OnEnable();
  ++enabledImages;
}

void VectorImage::OnDisable() {
  --enabledImages;
  Image::OnDisable();
}

void VectorImage::SetDrawing(const Vector::VectorDrawing& source) {
  drawing = source;
  // The new drawing's versions and sizes may equal those in the old slots, so only the flag can
  // tell the swap.
  stale = true;
}

void VectorImage::SetDrawing(const std::shared_ptr<const Vector::VectorDrawing>& source) {
  if (source) {
    SetDrawing(*source);
  } else {
    SetDrawing(Vector::VectorDrawing{});
  }
}

bool VectorImage::LoadDrawing(const std::string& assetPath) {
  std::shared_ptr<const Vector::VectorDrawing> loaded = LoadVectorDrawing(assetPath);
  // A missing asset passes nullptr on, so a failed load also clears the picture shown before.
  SetDrawing(loaded);
  return loaded != nullptr;
}

Vector::VectorDrawing& VectorImage::EditDrawing() {
  // The flag is set before the caller edits and the next rebuild clears it, so call this again for
  // later edits instead of keeping the reference.
  stale = true;
  return drawing;
}

// Leaves stale unset: Upload notices the shapes whose version moved and rewrites just those.
int VectorImage::SetFillColor(std::string_view id, Color fill) { return drawing.SetFillColor(id, fill); }

int VectorImage::SetRegionFillColor(int region, Color fill) {
  const Vector::MeshRegion* r = Region(region);
  if (!r) {
    Log::Warning("VectorImage on '" + (GetNode() ? GetNode()->Path() : std::string("?")) + "' has no region " +
                 std::to_string(region));
    return 0;
  }
  return drawing.SetFillColor(r->node, fill);
}

int VectorImage::SetStrokeWidth(std::string_view id, float width) { return drawing.SetStrokeWidth(id, width); }

const Vector::MeshRegion* VectorImage::Region(int index) const {
  const auto& regions = drawing.Regions();
  // A miss from the hit tests (-1) may be passed straight in and gives nullptr. The pointer leads
  // into the drawing's list, so do not hold it across a change to the drawing.
  if (index < 0 || index >= static_cast<int>(regions.size())) return nullptr;
  return &regions[static_cast<std::size_t>(index)];
}

Affine2D VectorImage::DrawingToLocal() const {
  Rect viewport = drawing.ViewportRect();
  Vec2 size = drawing.Document().Size();
  if (viewport.width <= 0 || viewport.height <= 0 || size.x <= 0 || size.y <= 0) return {};
  Rect rect = GetNode() ? Transform().GetRect() : Rect{};
  Rect target;
  switch (fit) {
    case Fit::Contain: {
      // A 200x100 drawing in a 300x300 rect gets k = min(1.5, 3) = 1.5 and becomes 300x150. A
      // negative rect size gives 0 instead of a mirrored picture.
      float k = std::max(0.0f, std::min(rect.width / size.x, rect.height / size.y));
      Vec2 fitted = size * k;
      Vec2 centre = rect.Center();
      target = {centre.x - fitted.x * 0.5f, centre.y - fitted.y * 0.5f, fitted.x, fitted.y};
      break;
    }
    case Fit::Stretch:
      target = rect;
      break;
    case Fit::None: {
      Vec2 pivot = drawing.Options().pivot;
      target = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
      break;
    }
  }
  float sx = target.width / viewport.width, sy = target.height / viewport.height;
  // The translation undoes the scaled viewport origin: with x = 10, sx = 0.5 and target.x = -100,
  // tx is -105, so 10 lands on -100.
  return {sx, 0, 0, sy, target.x - viewport.x * sx, target.y - viewport.y * sy};
}

void VectorImage::SetNativeSize() {
  if (GetNode()) Transform().SetSize(drawing.Document().Size());
}

int VectorImage::RegionAtLocal(Vec2 local) const {
  Affine2D toLocal = DrawingToLocal();
  if (!(std::fabs(toLocal.Determinant()) > kMinDeterminant)) return -1;
  return drawing.RegionAt(toLocal.Inverse().TransformPoint(local));
}

int VectorImage::RegionAtWorld(Vec2 world) const {
  if (!GetNode()) return -1;
  Affine2D toWorld = Transform().WorldMatrix();
  // A collapsed node (a scale of 0) covers no point.
  if (!(std::fabs(toWorld.Determinant()) > kMinDeterminant)) return -1;
  return RegionAtLocal(toWorld.Inverse().TransformPoint(world));
}

int VectorImage::RegionAtScreen(Vec2 screen) const {
  if (!GetNode()) return -1;
  Affine2D toScreen = Camera::MainWorldToScreen() * Transform().WorldMatrix();
  if (!(std::fabs(toScreen.Determinant()) > kMinDeterminant)) return -1;
  return RegionAtLocal(toScreen.Inverse().TransformPoint(screen));
}

void VectorImage::MatchResolution(const Affine2D& localToScreen) {
  Vec2 size = drawing.Document().Size();
  if (drawing.Document().Empty() || size.x <= 0 || size.y <= 0) return;
  // Screen pixels per viewport pixel, through the fit and the node's placement.
  float pixelsPerLocal = LargestStretch(localToScreen);
  Affine2D toLocal = DrawingToLocal();
  float localPerOutput = LargestStretch(toLocal);
  // Multiplying by the current scale cancels the one already inside localPerOutput, so the result
  // does not depend on the present tessellation.
  float wanted = pixelsPerLocal * localPerOutput * drawing.Options().scale;
  if (!std::isfinite(wanted) || !(wanted > 0)) return;  // not visible: keep what there is
  // Clamped before the ratio is taken: past the limit the ratio settles at 1, and the drawing is
  // not tessellated again on every draw.
  wanted = std::clamp(wanted, kMinScale, kMaxScale);
  const Vector::VectorDrawingOptions& current = drawing.Options();
  float ratio = wanted / current.scale;
  bool sameLook = current.antialias == antialias && current.featherWidth == kFeatherPixels;
  if (sameLook && ratio < kRetessellateLarger && ratio > 1 / kRetessellateSmaller) return;
  Vector::VectorDrawingOptions options = current;
  options.scale = wanted;
  options.antialias = antialias;
  options.featherWidth = kFeatherPixels;
  drawing.SetOptions(options);
  // Re-tessellating everything restarts the shapes' versions, so they cannot tell.
  stale = true;
}

void VectorImage::WriteShape(std::size_t shape, const Affine2D& toLocal) {
  const Vector::TriangleMesh& mesh = drawing.Shapes()[shape].mesh;
  const Slot& slot = slots[shape];
  for (std::size_t i = 0; i < slot.vertexCount; ++i) {
    MeshVertex& v = meshVertices[slot.firstVertex + i];
    v.position = toLocal.TransformPoint(mesh.positions[i]);
    v.color = mesh.colors[i];
    v.uv = {};
  }
  for (std::size_t i = 0; i < slot.indexCount; ++i) {
    // A shape's indices count from its own first vertex, but all shapes share one array: index 2
    // of a shape starting at vertex 40 becomes 42.
    meshIndices[slot.firstIndex + i] = mesh.indices[i] + static_cast<std::uint32_t>(slot.firstVertex);
  }
}

// Lays the shapes back to back in drawing order. All ranges are worked out first, because the
// arrays need their final size before WriteShape fills them.
void VectorImage::Rebuild(const Affine2D& toLocal) {
  const auto& shapes = drawing.Shapes();
  slots.assign(shapes.size(), {});
  std::size_t vertexCount = 0, indexCount = 0;
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    slots[k] = {shapes[k].version, vertexCount, shapes[k].mesh.positions.size(), indexCount,
                shapes[k].mesh.indices.size()};
    vertexCount += slots[k].vertexCount;
    indexCount += slots[k].indexCount;
  }
  meshVertices.resize(vertexCount);
  meshIndices.resize(indexCount);
  for (std::size_t k = 0; k < shapes.size(); ++k) WriteShape(k, toLocal);
  uploadedMapping = toLocal;
  stale = false;
}

void VectorImage::Upload() {
  Affine2D toLocal = DrawingToLocal();
  const auto& shapes = drawing.Shapes();
  if (stale || slots.size() != shapes.size() || !SameMapping(toLocal, uploadedMapping)) {
    Rebuild(toLocal);
    ++revision;
    return;
  }
  bool changed = false;
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    Slot& slot = slots[k];
    if (shapes[k].version == slot.version) continue;
    // A new size would shift the range of each later shape, so patching in place cannot work. The
    // rebuild also rewrites shapes already patched in this loop.
    if (shapes[k].mesh.positions.size() != slot.vertexCount || shapes[k].mesh.indices.size() != slot.indexCount) {
      Rebuild(toLocal);
      ++revision;
      return;
    }
    WriteShape(k, toLocal);
    slot.version = shapes[k].version;
    changed = true;
  }
  if (changed) ++revision;
}

void VectorImage::Draw(DrawContext& ctx) {
  // Must come before Upload, which acts on the stale flag this may set.
  MatchResolution(ctx.worldToScreen * Transform().WorldMatrix());
  Upload();
  type = Type::Mesh;
  Image::Draw(ctx);
}

}  // namespace Engine
