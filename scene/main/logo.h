// Logo: the menu's animated title picture. A tap clicks and fires the animator's "Tap" trigger;
// the animator on the same node plays the reaction and returns to its idle motion by itself.
#pragma once
#include "engine/core/component.h"

namespace Pebblix::Logo {

class Logo : public Engine::Component {
 public:
  static constexpr const char* kTapTrigger = "Tap";

  void OnLogoClick();
};

}  // namespace Pebblix::Logo
