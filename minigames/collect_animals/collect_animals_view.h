// CollectAnimalsView: the two paged strips, one above the other, and the help hand. The game
// keeps no progress: the view only drops a saved mark that says otherwise.
#pragma once
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class PagedScrollRect;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class CollectAnimalsView : public MinigameView {
 public:
  Engine::Ref<Engine::PagedScrollRect> TopScrollSnap;
  Engine::Ref<Engine::PagedScrollRect> BottomScrollSnap;
  Engine::Ref<Engine::Image> HandImage;

 protected:
  void OnModelApplied() override;
};

}  // namespace Pebblix::Scene::MinigameScene
