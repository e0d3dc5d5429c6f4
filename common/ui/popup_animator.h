// The animator controller every animated popup can share: "Open" scales the panel up from
// nothing, "Close" scales it back down and ends with the event OnCloseAnimationEnded. Scene
// content helper; a popup with its own look builds its own controller with the same triggers.
#pragma once
#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
}

namespace Common::UI {

struct PopupAnimation {
  std::string panelPath;  // the node that scales, relative to the popup's node ("" for itself)
  float openSeconds = 0.3f;
  float closeSeconds = 0.25f;
};

std::shared_ptr<Engine::AnimatorController> MakePopupAnimatorController(const PopupAnimation& animation = {});

}  // namespace Common::UI
