// ClapHandsView: the choice screen with its two paging selectors, the playing field, the pause
// panel and the celebrations. The only writer of the saved match (animals, roles, hits and false
// alarms); saved progress that does not fit is repaired, or the choice is offered again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Button;
class Image;
class Node;
class PagedScrollRect;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class ClapHandsView : public MinigameView {
 public:
  enum ModelNumbers { LeftAnimalScore = 0, RightAnimalScore = 1, LeftAnimalAttempts = 2, RightAnimalAttempts = 3 };
  static constexpr int kModelNumberCount = 4;
  static constexpr const char* kSceneName = "ClapHandsScene";
  // Tufts on each animal: the hits a side can take.
  static constexpr int kTuftCount = 5;
  // False alarms before the defender is chained.
  static constexpr int kMarkCount = 3;
  static constexpr float kPauseHideSeconds = 0.5f;

  // One key per page of each selector, in page order.
  static const std::vector<std::string>& AnimalKeys();
  const std::vector<std::string> animalNames = AnimalKeys();

  // Scene content.
  Engine::Ref<Engine::PagedScrollRect> leftScrollSnap;
  Engine::Ref<Engine::PagedScrollRect> rightScrollSnap;
  Engine::Ref<Engine::Button> leftSelectButton;
  Engine::Ref<Engine::Button> rightSelectButton;
  Engine::Ref<Engine::Node> level;
  Engine::Ref<Engine::Node> MainMenu;
  Engine::Ref<Engine::Node> pause;
  Engine::Ref<Engine::Node> AttackTextLeft;
  Engine::Ref<Engine::Node> AttackTextRight;
  Engine::Ref<Engine::Node> FinalItemContainerLeft;
  Engine::Ref<Engine::Node> FinalItemContainerRight;
  Engine::Ref<Engine::Image> HandImage;

  static Engine::Event<std::shared_ptr<Common::Model::MinigameModel>> OnLevelLoadedEvent;

  // The key of each selector's current page.
  std::string LeftAnimal() const;
  std::string RightAnimal() const;
  bool LeftAnimalAttacker() const;
  void SetLeftAnimalAttacker(bool value);

  void RandomStartingScreen();
  // The match starts with the animals the players chose.
  void ShowLevel(const std::string& leftKey, const std::string& rightKey);
  void HideMenu();
  void ShowPauseMenu();
  void HidePauseMenu();
  // A fresh model under the game's name: the next start offers the choice again.
  void ResetModel();
  void SetModelNumber(int modelNumber, int value);
  int GetModelNumber(int modelNumber) const;
  // Whether both choose buttons and selectors take input.
  void SetChoiceInteractable(bool value);
  bool IsAnimal(const std::string& key) const;

 protected:
  void OnModelApplied() override;

 private:
  std::string KeyOfPage(const Engine::PagedScrollRect* selector) const;
  // True when something was repaired.
  bool Repair(Common::Model::MinigameModel& model) const;
  Engine::Routine HidePauseMenuC();
};

}  // namespace Pebblix::Scene::MinigameScene
