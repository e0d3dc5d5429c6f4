// SuccessHandler: the panel that shows the collected animal whole, with its name shown and spoken
// and the success sound. Its animator's "Show" clip calls OnSuccessAnimationFinished at its end;
// the panel then hides and tells the controller, which refills the strips.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/base/title_pair.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Pebblix::Minigames::CollectAnimals {

class SuccessHandler : public Engine::Component {
 public:
  static constexpr const char* kShowTrigger = "Show";
  static constexpr const char* path = "Sounds/speech/{0}/objects/game-object-{1}-{2}";

  // Scene content.
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> titleOutline;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Animator> animator;
  std::shared_ptr<Engine::AudioClip> successClip;

  Engine::Event<> OnSuccessAnimationFinishedEvent;

  bool Showing() const;
  void Show(const std::string& animalName, const std::shared_ptr<Engine::Sprite>& sprite);
  void OnSuccessAnimationFinished();
  bool InvokeOperation(const std::string& name) override;
};

}  // namespace Pebblix::Minigames::CollectAnimals
