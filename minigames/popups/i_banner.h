// IBanner: what the continue popup needs of the menu tile that opened it — the tile's node (its
// name picks the block pictures), the game's model and the start of the game. The menu's Banner
// implements it; the popup never outlives the tile's scene.
#pragma once
#include <memory>

#include "common/model/minigame_model.h"

namespace Engine {
class Node;
}

namespace Pebblix::Popup {

class IBanner {
 public:
  virtual ~IBanner() = default;
  virtual Engine::Node* BannerNode() const = 0;
  // The model fetched by the last tap; nullptr before one.
  virtual std::shared_ptr<Common::Model::MinigameModel> BannerModel() const = 0;
  virtual void StartMinigame(bool continueGame) = 0;
};

}  // namespace Pebblix::Popup
