// SoundOfAnimalsView: the icon strip and the help hand. The game keeps no progress: the view only
// drops a saved mark that says otherwise.
#pragma once
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class ScrollRect;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class SoundOfAnimalsView : public MinigameView {
 public:
  Engine::Ref<Engine::ScrollRect> IconStrip;
  Engine::Ref<Engine::Image> HandImage;

 protected:
  void OnModelApplied() override;
};

}  // namespace Pebblix::Scene::MinigameScene
