// PickVehicleView: one round: the landscape of the asked-for vehicle with its outline, and three
// vehicles of three categories in the start places. The model keeps the shuffled cycle through
// all vehicles and the position of the round in it; nothing else is saved.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_view.h"
#include "minigames/base/title_pair.h"
#include "minigames/pick_vehicle/pick_vehicle_tables.h"

namespace Engine {
class AudioClip;
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::PickVehicle {
class InitialPlace;
class Place;
}  // namespace Pebblix::Minigames::PickVehicle

namespace Pebblix::Scene::MinigameScene {

class PickVehicleView : public MinigameView {
 public:
  static constexpr const char* kSceneName = "PickVehicleScene";
  static constexpr const char* introFormat = "Sounds/speech/{0}/phrases/phrase-{1}-{0}";
  static constexpr const char* speechFormat = "Sounds/speech/{0}/vehicles/vehicle-{1}-{0}";
  static constexpr const char* kBackgroundFormat =
      "Textures/games/pickVehicle/backgrounds/pick-vehicle-background-{0}-iphonex@3x";
  static constexpr const char* kHintPrefix = "pick-vehicle-1.";
  static constexpr const char* kTitlePrefix = "pickVehicle.";
  // The cycle is also kept here: the menu starts the game with a fresh model, which would lose it.
  static constexpr const char* kCycleKey = "PickVehicleScene.Cycle";
  static constexpr int kFirstSuccessHint = 1;
  static constexpr int kLastSuccessHint = 4;
  static constexpr int kFirstFailureHint = 5;
  static constexpr int kLastFailureHint = 7;
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kPlaceWait = 0.1f;
  static constexpr float kTitleWait = 1;

  struct GameItem {
    std::string key;
    std::string bgKey;
    std::vector<std::string> speechVariants;
    PickVehicleCategory category = PickVehicleCategory::None;
  };

  static Engine::Event<> OnLevelLoadedEvent;
  static std::string BackgroundPath(const std::string& bgKey);

  // Scene content.
  Engine::Ref<Engine::Node> initialPlacesParent;
  std::vector<GameItem> gameItems;
  std::shared_ptr<Engine::AudioClip> showPlacesClip;
  Minigames::TitlePair title;
  Engine::Ref<Engine::Image> backgroundImage;
  Engine::Ref<Engine::Image> HandImage;
  Engine::Ref<Minigames::PickVehicle::Place> Place;

  std::vector<Engine::Ref<Minigames::PickVehicle::InitialPlace>> InitialPlaces;
  Minigames::PickVehicle::InitialPlace* RightItemPlace() const { return rightItemPlace.Get(); }

  // The round's three: the right one, then the first of `others` of another category, then the
  // first of a category different from both. Without a third category the round is filled with
  // any other vehicle (one warning), so it stays playable.
  static std::vector<GameItem> Candidates(const GameItem& right, const std::vector<GameItem>& others);
  // The content holds all three categories.
  static bool HasEveryCategory(const std::vector<GameItem>& items);

  void LoadLevel(Common::Model::MinigameModel& model);
  void NextVariation();
  void PlayVehicle(const std::string& key);
  void PlayIntro(const std::string& key);
  void PlayHint(bool success);
  Engine::Routine ShowTitleC(std::string key);

 protected:
  void OnModelApplied() override;

 private:
  void Repair(Common::Model::MinigameModel& model) const;
  // A fresh model takes the remembered cycle ("order|place"); one that does not read is ignored.
  static void RestoreCycle(Common::Model::MinigameModel& model);
  static void StoreCycle(const Common::Model::MinigameModel& model);
  Engine::Routine FillPlacesC();

  Engine::Ref<Minigames::PickVehicle::InitialPlace> rightItemPlace;
};

}  // namespace Pebblix::Scene::MinigameScene
