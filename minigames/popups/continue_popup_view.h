// ContinuePopupView: the menu's question "carry on or start again?" for a game with saved
// progress. Open shows it for the tile that was tapped; the two blocks show that game's pictures.
// The choice is acted on by the controller only after the closing animation.
#pragma once
#include "common/ui/animated_popup_view.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "minigames/popups/i_banner.h"

namespace Pebblix::Popup {

class ContinuePopupView : public Common::UI::AnimatedPopupView {
 public:
  Engine::Event<IBanner*> OnContinuePopupOpenEvent;
  Engine::Ref<Engine::Image> LeftBlockImage;
  Engine::Ref<Engine::Image> RightBlockImage;

  // Shows the popup (it joins the shown list and plays "Open"), then tells the controller which
  // tile opened it.
  void Open(IBanner* banner);
};

}  // namespace Pebblix::Popup
