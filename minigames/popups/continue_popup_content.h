// Scene content of the continue popup: the window with its two picture blocks — carry on (left,
// with a play badge) and start again (right, with a circling-arrows badge) — and the list of
// every block picture: one pair per menu tile, and one pair per house for Home Decoration.
#pragma once
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Pebblix::Popup {

class ContinuePopupView;

inline constexpr const char* kContinueBlockFolder = "Textures/menu/continue/";

// The asset paths of every block picture.
std::vector<std::string> ContinueBlockPictures();
// Builds the hidden popup into a popup layer.
ContinuePopupView* MakeContinuePopup(Engine::Node* layer);

}  // namespace Pebblix::Popup
