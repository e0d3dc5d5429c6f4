// ButtonOffset: when created, moves a laid-out element (a corner button) to 55 units across and 45
// up or down from its anchor, keeping the side each axis already pointed to (0 counts as +), so
// buttons in mirrored corners sit alike.
#pragma once
#include "engine/core/component.h"

namespace Pebblix {

class ButtonOffset : public Engine::Component {
 public:
  static constexpr float offsetX = 55;
  static constexpr float offsetY = 45;

 protected:
  void Awake() override;
};

}  // namespace Pebblix
