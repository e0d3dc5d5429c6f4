#include "engine/vector_ui/vector_region_tap.h"

#include "engine/core/node.h"
#include "engine/vector/mesh_region.h"
#include "engine/vector_ui/vector_image.h"

namespace Engine {

void VectorRegionTap::OnPointerClick(PointerEventData& eventData) {
  auto* image = GetNode()->GetComponent<VectorImage>();
  if (!image) return;
  // The region pressed is the one aimed at; the release may have slid a little.
  int region = image->RegionAtScreen(eventData.pressPosition);
  if (region < 0) region = image->RegionAtScreen(eventData.position);
  const Vector::MeshRegion* found = image->Region(region);
  if (!found) return;
  std::string id = found->id;
  OnRegionTappedEvent.Raise(region, id);
}

}  // namespace Engine
