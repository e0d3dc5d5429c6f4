// Map: the large map of the current continent, shown one screen-sized view at a time. It restores
// saved progress (the animals already placed sit on their places), pops up the places of the
// view, hands the panel its animals one by one, pans to the next view when a view is done and
// zooms out after the last. Only the current continent's tiles are loaded.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/world_of_animals/world_of_animals_tables.h"

namespace Engine {
class AudioClip;
class Node;
}  // namespace Engine

namespace Common::Model {
struct MinigameModel;
}

namespace Pebblix::Scene::MinigameScene {
class WorldOfAnimalsController;
}

namespace Pebblix::Minigames::WorldOfAnimals {

class InitialPlace;

class Map : public Engine::Component {
 public:
  static constexpr const char* imageFormat = "Textures/games/worldAnimals/maps/{0}/world-animals-map-{0}-{1}-iphone@3x";
  static constexpr const char* kAnimalPictureFormat = "Textures/objects/{0}";
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kPlaceInterval = 0.1f;
  static constexpr float kChangeViewDelay = 1;
  static constexpr float kChangeViewRate = 5;
  static constexpr float kArrived = 1;  // units

  static Engine::Event<>& OnShowAnimalsFinishedEvent();
  static Engine::Event<>& OnCompleteEvent();

  // Scene content.
  Engine::Ref<Engine::Node> background;
  Engine::Ref<Engine::Node> animals;
  std::shared_ptr<Engine::AudioClip> showAnimalsClip;
  std::shared_ptr<Engine::AudioClip> changingViewClip;
  Engine::Vec2 finalPosition;
  Engine::Vec3 finalScale{1, 1, 1};
  Engine::Ref<InitialPlace> initialPlace;
  Engine::Ref<Scene::MinigameScene::WorldOfAnimalsController> sceneController;
  float placePictureSize = 150;

  Locations locations;
  std::string currentLocationName;
  Location* currentLocation = nullptr;
  Engine::Ref<Engine::Node> locationAnimals;
  int currentViewId = 0;
  int currentAnimalId = -1;
  bool levelCompleted = false;
  bool changingView = false;
  std::shared_ptr<Common::Model::MinigameModel> minigameModel;

  void OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& model, const std::string& location);
  void LoadBackground(const std::string& location);
  void RestoreView(const std::string& location);
  void RestoreAnimal(const std::string& location, const std::string& animal);
  void ShowAnimals();
  void RestoreAnimals(LocationView& view);
  // The next animal of the view; false when the view is finished (the map then moves on).
  bool NextAnimal(std::string& animal);

  Engine::RectTransform& LayoutRect() const { return Transform(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Routine ShowAnimalsC(int viewId);
  Engine::Routine StartChangingViewC();
  void OnPreviewDidDisappear() { ShowAnimals(); }
  // The silhouettes on this continent's places, at the size they show.
  void LoadPlaces();
};

}  // namespace Pebblix::Minigames::WorldOfAnimals
