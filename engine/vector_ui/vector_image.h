// VectorImage: draws its own copy of a VectorDrawing in its node's rect and tells which region
// lies under a point; only drawn regions take taps (vector_region_raycaster.h). Its `sprite` is
// unused. Re-uploads only shapes whose version moved; tessellates near the size it is shown at.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/vector/vector_drawing.h"

namespace Engine {

class VectorImage : public Image {
 public:
  // Contain: as large as fits in the rect, keeping the aspect, centred. Stretch: fills the rect.
  // None: one local unit per viewport pixel, the drawing's pivot on the node's pivot.
  enum class Fit { Contain, Stretch, None };
  // The tessellation stays until the picture is shown this much larger, or this much smaller
  // (coarse enough to keep while growing in from nothing; a finer mesh only costs triangles).
  static constexpr float kRetessellateLarger = 1.6f;
  static constexpr float kRetessellateSmaller = 4;

  Fit fit = Fit::Contain;
  bool antialias = true;
  // Taps on drawn regions reach this node. The plain `raycastTarget` (off here) would make the
  // whole rect a target instead, as for any graphic.
  bool regionRaycastTarget = true;

  VectorImage();

  // Enabled images of every runtime; the region ray caster skips its walk when there are none.
  static int EnabledCount();

  void SetDrawing(const Vector::VectorDrawing& drawing);
  // nullptr clears the picture.
  void SetDrawing(const std::shared_ptr<const Vector::VectorDrawing>& drawing);
  // From the AssetCatalog; false (with the catalog's warning) when the asset is missing.
  bool LoadDrawing(const std::string& assetPath);
  const Vector::VectorDrawing& Drawing() const { return drawing; }
  // For changes beyond the helpers below; everything is uploaded again at the next draw.
  Vector::VectorDrawing& EditDrawing();

  // Restyle through the drawing (an id or a region of Drawing().Regions()); shapes changed.
  int SetFillColor(std::string_view id, Color fill);
  int SetRegionFillColor(int region, Color fill);
  int SetStrokeWidth(std::string_view id, float width);

  // The top-most region under a point, -1 for none. Screen points are window pixels through the
  // main camera.
  int RegionAtLocal(Vec2 local) const;
  int RegionAtWorld(Vec2 world) const;
  int RegionAtScreen(Vec2 screen) const;
  const Vector::MeshRegion* Region(int index) const;

  // From the drawing's output space to the node's local space, for the current rect.
  Affine2D DrawingToLocal() const;
  // The viewport's size in local units at one unit per viewport pixel (hides Image's).
  void SetNativeSize();

  // Grows whenever the drawn mesh is rebuilt or a shape in it re-uploaded.
  std::uint64_t MeshRevision() const { return revision; }

  void Draw(DrawContext& ctx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Slot {
    std::uint32_t version = 0;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
  };

  void MatchResolution(const Affine2D& localToScreen);
  void Upload();
  void Rebuild(const Affine2D& toLocal);
  void WriteShape(std::size_t shape, const Affine2D& toLocal);

  Vector::VectorDrawing drawing;
  std::vector<Slot> slots;
  Affine2D uploadedMapping{0, 0, 0, 0, 0, 0};
  bool stale = true;
  std::uint64_t revision = 0;
};

}  // namespace Engine
