// MatchingHalvesView: fills the place and the row with a new random object each time the scene
// loads. The game keeps no progress: a save that claims some for it is dropped.
#pragma once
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

namespace Pebblix::Minigames::MatchingHalves {
class InitialPlace;
class Place;
}  // namespace Pebblix::Minigames::MatchingHalves

namespace Pebblix::Scene::MinigameScene {

class MatchingHalvesView : public MinigameView {
 public:
  static constexpr const char* kSceneName = "MatchingHalvesScene";
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{0}";
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kSpotWait = 0.1f;

  using GameItem = Minigames::Cards::GameItem;

  // Every spot of the row has been filled.
  static Engine::Event<> OnLevelLoadedEvent;

  // Scene content.
  Engine::Ref<Engine::Node> initialPlacesParent;
  std::vector<GameItem> gameItems;
  Engine::Ref<Minigames::MatchingHalves::Place> Place;
  std::shared_ptr<Engine::AudioClip> showPlacesClip;
  Minigames::TitlePair title;
  Engine::Ref<Engine::Image> HandImage;

  // Collected at level load.
  std::vector<Engine::Ref<Minigames::MatchingHalves::InitialPlace>> InitialPlaces;
  Minigames::MatchingHalves::InitialPlace* RightItemPlace() const { return rightItemPlace.Get(); }

  // The object's name spoken and shown.
  void ShowTitle(const std::string& key);
  // The objects of the row, the right one first: the shuffled list from its start, wrapping
  // round when it has fewer objects than there are spots.
  static std::vector<GameItem> RowObjects(const std::vector<GameItem>& items, std::size_t spots);

 protected:
  void OnModelApplied() override;

 private:
  void LoadLevel();
  Engine::Routine FillPlacesC();

  Engine::Ref<Minigames::MatchingHalves::InitialPlace> rightItemPlace;
};

}  // namespace Pebblix::Scene::MinigameScene
