// CollectAnimalsController: fills both strips with the same animals on the same pages, collects
// the animal when both strips rest on the same page, and after the success panel refills the other
// pages and scatters the strips. Nothing is saved. The help hand points at the lower strip's arrow
// that turns it the short way toward the upper strip's page.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/collect_animals/collect_animals_view.h"

namespace Engine {
class Animator;
class AudioClip;
class Button;
class PagedScrollRect;
class Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::CollectAnimals {
class AnimalPage;
class SuccessHandler;
}  // namespace Pebblix::Minigames::CollectAnimals

namespace Pebblix::Scene::MinigameScene {

enum class CollectHelpState { Hidden = 0, GotoArrow = 1 };

class CollectAnimalsController : public MinigameController<CollectAnimalsView> {
 public:
  struct LoadedSprite {
    std::shared_ptr<Engine::Sprite> sprite;
    int pageIndex = 0;
    std::string name;
  };

  static constexpr const char* path = "Textures/games/collectAnimals/images/";
  static constexpr const char* filenameFormat = "collect-animals-{0}-x@3x~iphone";
  static constexpr float kHandRate = 4;

  // Fills the pages of both strips: page number, page name, picture.
  static Engine::Event<int, const std::string&, const std::shared_ptr<Engine::Sprite>&> OnSpriteLoaded;

  static const std::vector<std::string>& animalNames();
  static std::string PicturePath(const std::string& name);
  static std::string GetAnimalNameFromPageName(const std::string& pageName);

  // Scene content.
  std::shared_ptr<Engine::AudioClip> swipeClip;
  int maxAnimals = 10;
  Engine::Ref<Minigames::CollectAnimals::SuccessHandler> successHandler;
  Engine::Ref<Engine::Animator> helpAnimator;
  // The lower strip's arrows, which the help hand points at.
  Engine::Ref<Engine::Button> bottomPreviousButton;
  Engine::Ref<Engine::Button> bottomNextButton;

  std::map<std::string, LoadedSprite> loadedSprites;
  std::optional<LoadedSprite> successfulSprite;
  // False when the strips have too few pages: the game does not run.
  bool Active() const { return active; }

  const SceneClass* ControllerClass() const override;

  void OnSelectionPageChangeStart();
  void OnSelectionPageChangeEnd();
  void OnSectionPageChanged();
  void OnPageNavigationButtonClick();
  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();
  void GenAnimals();
  // The page of the upper strip at rest now.
  Minigames::CollectAnimals::AnimalPage* ShownPage() const;

  static const Minigames::OperationTable<CollectAnimalsController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void OnSuccessAnimationFinished();
  void ScatterStrips();
  bool StripsAtRest() const;

  bool active = true;
  CollectHelpState helpHandState = CollectHelpState::Hidden;
  Engine::Vec2 handTarget;
  Engine::Vec2 handOriginalPos;
};

}  // namespace Pebblix::Scene::MinigameScene
