// VectorRegionTap: tells which region of the VectorImage on its node was tapped (a click, so a
// drag never counts). Only drawn regions are hit when the event system has the region ray
// caster (AddVectorRegionRaycaster); colouring pictures listen here and restyle the region.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {

class VectorRegionTap : public Component, public IPointerClickHandler {
 public:
  // The region's index in the image's Drawing().Regions() and its id ("" when it has none).
  Event<int, const std::string&> OnRegionTappedEvent;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
