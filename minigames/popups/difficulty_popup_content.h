// Scene content of the difficulty popup that games place in their scenes: the window with the
// four-stop slider (one to four stars above the stops), the ring that marks the chosen stop and
// the big play button that confirms. Each game passes its own view and controller classes and
// builds it below its controller's node, where the controller looks for the game.
#pragma once
#include "engine/core/node.h"
#include "minigames/popups/base_difficulty_popup_controller.h"
#include "minigames/popups/base_difficulty_popup_view.h"
#include "scene/content/widget_content.h"

namespace Pebblix::Minigames::Popups {

// Builds the window and slider for a popup whose view and controller are already on frame.root.
void BuildDifficultyPopup(const Scene::Content::PopupFrame& frame, BaseDifficultyPopupView& view,
                          BaseDifficultyPopupController& controller);

template <class TView = BaseDifficultyPopupView, class TController = BaseDifficultyPopupController>
TView* MakeDifficultyPopup(Engine::Node* layer) {
  Scene::Content::PopupFrame frame = Scene::Content::MakePopupFrame(layer, "DifficultyPopup", {1240, 720});
  auto* view = frame.root->AddComponent<TView>();
  auto* controller = frame.root->AddComponent<TController>();
  controller->SetView(view);
  BuildDifficultyPopup(frame, *view, *controller);
  return view;
}

}  // namespace Pebblix::Minigames::Popups
