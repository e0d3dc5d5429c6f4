// AnimalPreview: the panel that presents one animal: its photo, then its own sound, then its name
// shown and spoken; it closes by itself or with its close button. The panel's animations call its
// three callbacks at their ends. While it is open it refuses another animal, so sounds and titles
// of two animals never overlap and one close never hides the other's preview.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Pebblix::Minigames::SoundOfAnimals {

class AnimalPreview : public Engine::Component {
 public:
  static constexpr const char* kTitleTrigger = "Title";
  static constexpr const char* kCloseTrigger = "Close";
  static constexpr const char* kPresentState = "Present";
  static constexpr const char* speechPath = "Sounds/speech/{0}/objects/game-object-{1}-{2}";
  static constexpr const char* imagePath =
      "Textures/games/soundsOfAnimals/photo/sounds-of-animals-character-{0}-{1}-x@3x~iphone";
  // The strip's picture of the animal, shown when none of its photos is packaged.
  static constexpr const char* kIconPath = "Textures/objects/{0}";

  Engine::Event<> OnPreviewAnimationFinishedEvent;

  // Scene content.
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> titleOutline;

  std::string AnimalName;
  bool waitingForSoundPlayingFinish = false;

  static std::string PhotoPath(const std::string& animalName, int number);
  bool Open() const;

  void Show(const std::string& animalName, int variationCount);
  void ShowTitle();
  void OnCloseButtonClick();
  void OnPresentImageAnimationFinished();
  void OnPresentTitleAnimationFinished();
  void OnCloseAnimationFinished();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Update() override;

 private:
  bool closing = false;
};

}  // namespace Pebblix::Minigames::SoundOfAnimals
