// RememberAnimalsView: deals the grid of the model's level on its background — the saved deal
// when there is one, else a new one — and shows and speaks the names of found animals. Saved
// progress that does not fit the grids is repaired before it is dealt.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Animator;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::RememberAnimals {
class Card;
}

namespace Pebblix::Scene::MinigameScene {

class RememberAnimalsView : public MinigameView {
 public:
  struct AnimalItem {
    std::shared_ptr<Engine::Sprite> sprite;
    std::string key;
  };

  static constexpr int kLevelCount = 4;
  static constexpr int kStepCount = 5;
  static constexpr int kBackgroundCount = 9;
  static constexpr float kRevealSeconds = 0.5f;
  static constexpr float kSpeechDelay = 0.3f;
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{2}";
  static constexpr const char* bgImageFormat =
      "Textures/games/rememberAnimals/backgrounds/remember-animals-background-{0}-x@3x~iphone";

  // Raised at the end of level loading.
  static Engine::Event<Common::Model::MinigameModel&>& OnLevelLoadedEvent();

  // Scene content.
  Engine::Ref<Engine::Node> level3x2, level4x2, level4x3, level6x3;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> titleOutline;
  Engine::Ref<Engine::Animator> titleAnimator;
  Engine::Ref<Engine::Image> backgroundImage;
  std::vector<AnimalItem> items;
  Engine::Ref<Engine::Node> animalContainer;

  bool canShowTitle = true;

  Engine::Node* AnimalContainer() const { return animalContainer.Get(); }
  // The grid node of a level (1 to 4), nullptr for any other.
  Engine::Node* Grid(int level) const;
  // The active cards under the view, in child order.
  std::vector<Minigames::RememberAnimals::Card*> ActiveCards() const;

  bool ShowTitle(const std::string& animalName);
  void CommitCard(const std::string& name);
  // Stores the model of the next round (step 0: of the next level).
  void NextLevel(int step);

 protected:
  void OnModelApplied() override;

 private:
  void LoadLevel(Common::Model::MinigameModel& model);
  // Level, Step, Background, Variations and Characters brought inside what the grids hold.
  void Repair(Common::Model::MinigameModel& model) const;
  void FitGrid(Engine::Node* grid) const;
  Engine::Routine ShowCards(std::vector<Minigames::RememberAnimals::Card*> cards);
  Engine::Routine PlaySpeechC(std::string path);
};

}  // namespace Pebblix::Scene::MinigameScene
