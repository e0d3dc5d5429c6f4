// WhatComesNextView: shows one pattern of the level: the row of six pictures with one behind a
// question mark and the cards to choose from. A level is five patterns, one scene load each; the
// model keeps the background, the pattern within the level and the level's order of patterns.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_view.h"
#include "minigames/base/title_pair.h"
#include "minigames/cards/game_item.h"

namespace Engine {
class AudioClip;
class Image;
class Node;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::WhatComesNext {
class InitialPlace;
class Place;
}  // namespace Pebblix::Minigames::WhatComesNext

namespace Pebblix::Scene::MinigameScene {

class WhatComesNextView : public MinigameView {
 public:
  static constexpr const char* kSceneName = "WhatComesNextScene";
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{0}";
  static constexpr const char* kBackgroundFormat =
      "Textures/games/whatComesNext/backgrounds/what-comes-next-background-{0}-x@3x~iphone";
  static constexpr int maxStep = 5;
  static constexpr int kBackgroundCount = 4;
  static constexpr int kRowLength = 6;
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kSlotWait = 0.1f;

  using GameItem = Minigames::Cards::GameItem;
  using Pattern = std::array<int, kRowLength>;
  // The five patterns, as indices into the shuffled gameItems.
  static const std::array<Pattern, maxStep>& variations();
  // The fewest objects the patterns need.
  static int RequiredItems();
  static std::string BackgroundPath(const std::string& number);

  // The row and the cards are filled.
  static Engine::Event<Common::Model::MinigameModel&> OnLevelLoadedEvent;

  // Scene content.
  Engine::Ref<Engine::Image> backgroundImage;
  Engine::Ref<Engine::Node> itemsContainer;
  Engine::Ref<Engine::Node> placesParent;
  Engine::Ref<Engine::Node> initialPlacesParent;
  std::vector<GameItem> gameItems;
  std::shared_ptr<Engine::AudioClip> showPlacesClip;
  Minigames::TitlePair title;
  Engine::Ref<Engine::Image> HandImage;

  // Collected at each load.
  std::vector<Engine::Ref<Minigames::WhatComesNext::Place>> Places;
  std::vector<Engine::Ref<Minigames::WhatComesNext::InitialPlace>> InitialPlaces;
  // The level's order of the patterns.
  std::vector<int> steps{0, 1, 2, 3, 4};

  Minigames::WhatComesNext::InitialPlace* RightItemPlace() const { return rightItemPlace.Get(); }
  Engine::Node* ItemsContainer() const { return itemsContainer.Get(); }

  void ShowTitle(const std::string& key);
  // The next pattern: true while the level goes on; false after its fifth (a new level follows).
  bool NextStep();

  // The cards: the pattern's distinct objects, then others from the end of the shuffled list
  // (each once while there are enough) up to `slots`.
  static std::vector<GameItem> CardCandidates(const std::vector<GameItem>& pattern, const std::vector<GameItem>& items,
                                              std::size_t slots);

 protected:
  void OnModelApplied() override;

 private:
  void Repair(Common::Model::MinigameModel& model) const;
  void LoadLevel(Common::Model::MinigameModel& model);
  Engine::Routine FillPlacesC();

  Engine::Ref<Minigames::WhatComesNext::InitialPlace> rightItemPlace;
};

}  // namespace Pebblix::Scene::MinigameScene
