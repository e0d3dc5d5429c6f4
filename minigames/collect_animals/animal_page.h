// AnimalPage: one page of a strip. It shows the picture the controller hands out for its
// position, so the pages at the same position of both strips always show the same animal.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::CollectAnimals {

class AnimalPage : public Engine::Component {
 public:
  int pageIndex = 0;
  std::string PageName;

  Engine::Image* PageImage() const;
  void OnSpriteLoaded(int page, const std::string& name, const std::shared_ptr<Engine::Sprite>& sprite);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Pebblix::Minigames::CollectAnimals
