// SoundOfAnimalsController: opens the preview of a tapped animal and steers the help hand, which
// comes by itself once the strip has been left alone a while (then not again until the child next
// taps or scrolls) and points at the icon nearest the middle of the screen. Nothing is saved: the controller does not observe its model.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/minigame_item.h"
#include "minigames/base/operation_table.h"
#include "minigames/sound_of_animals/sound_of_animals_view.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::SoundOfAnimals {
class AnimalPreview;
class AnimatedScroll;
}  // namespace Pebblix::Minigames::SoundOfAnimals

namespace Pebblix::Scene::MinigameScene {

class SoundOfAnimalsController : public MinigameController<SoundOfAnimalsView> {
 public:
  static constexpr float kHandRate = 4;
  // Seconds the strip is left alone before the help hand comes by itself (once, until the child
  // next taps or scrolls).
  static constexpr float kHelpAfterSeconds = 8;

  // The animals that have a preview, with their number of photos.
  static const std::map<std::string, Minigames::MinigameItem>& animals();

  // Scene content.
  Engine::Ref<Minigames::SoundOfAnimals::AnimalPreview> animalPreview;
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Minigames::SoundOfAnimals::AnimatedScroll> animatedScroll;

  Engine::Vec2 iconPos;
  Engine::Vec2 handOriginalPos;
  bool helpHandIsActive = false;

  const SceneClass* ControllerClass() const override;

  void OnAnimalIconClick(const std::string& key);
  void OnScrollValueChanged();
  void OnHelpAnimationStarted();
  void OnHelpAnimationStoped();
  // The icon the help hand points at: the one nearest the vertical line through the middle.
  Engine::Node* HelpTarget() const;

  static const Minigames::OperationTable<SoundOfAnimalsController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void StopHelp();
  float idleSeconds = 0;
  bool helpDue = true;
};

}  // namespace Pebblix::Scene::MinigameScene
