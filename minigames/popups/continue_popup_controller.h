// ContinuePopupController: carries out the continue popup's choice once the popup has closed —
// continue the game, or start it anew — and shows the opening tile's block pictures (per
// location, for games that keep one). Closing without a choice changes nothing.
#pragma once
#include <string>
#include <vector>

#include "common/ui/ui_controller.h"
#include "engine/core/ref.h"
#include "minigames/popups/continue_popup_view.h"

namespace Pebblix::Popup {

class ContinuePopupController : public Common::UI::UIController<ContinuePopupView> {
 public:
  enum class State { None = 0, NewGame = 1, Continue = 2 };

  static constexpr const char* blockLeftFormat = "pic_continue_or_new_game_{0}{1}_left@3x~iphone";
  static constexpr const char* blockRightFormat = "pic_continue_or_new_game_{0}{1}_right@3x~iphone";

  // Scene content: the asset paths of every block picture; a picture is found by its name (the
  // last part of its path) and loaded when first shown.
  std::vector<std::string> sprites;
  State state = State::None;
  Engine::Ref<IBanner> Banner;

  // The picture name for a tile node's name and the model's location ("" for none).
  static std::string BlockName(const std::string& format, const std::string& tileName, const std::string& location);

  void OnContinuePopupOpen(IBanner* banner);
  void OnNewGameButtonClick();
  void OnContinueButtonClick();
  void OnPopupClosed();

 protected:
  void _OnEnable() override;
  void _OnDisable() override;

 private:
  void SetBlock(Engine::Image* block, const std::string& format, const std::string& tileName,
                const std::string& location);
};

}  // namespace Pebblix::Popup
