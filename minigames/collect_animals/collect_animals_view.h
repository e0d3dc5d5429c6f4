// CollectAnimalsView: the two paged strips, one above the other, and the help hand. The game
// keeps no progress, so the view has no level to build.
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
};

}  // namespace Pebblix::Scene::MinigameScene
