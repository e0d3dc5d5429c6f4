// InitialPlace: the side panel where the animals of the current view are offered one at a time,
// each over its black outline and under its name. It asks the map for the next animal when the
// view's places have popped up and after every animal placed.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
class Node;
class Text;
}  // namespace Engine

namespace Common::Model {
struct MinigameModel;
}

namespace Pebblix::Scene::MinigameScene {
class WorldOfAnimalsController;
}

namespace Pebblix::Minigames::WorldOfAnimals {

class AnimalItem;
class Map;

class InitialPlace : public Engine::Component {
 public:
  static constexpr const char* bgImageFormat = "Textures/games/worldAnimals/animals-places/world-animals-animal-place-{0}-x@3x~iphone";
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{0}";
  static constexpr const char* kAnimalPictureFormat = "Textures/objects/{0}";
  static constexpr float kShowDelay = 1;
  static constexpr float kSpeakDelay = 0.2f;
  // The panel narrows from its full width at 16:9 and wider toward three quarters at 4:3.
  static constexpr float kAspectFrom = 0.462f;
  static constexpr float kAspectSpan = 0.288f;
  static constexpr float kNarrowShare = 0.75f;

  // Scene content.
  Engine::Ref<Engine::Image> bgImage;
  Engine::Ref<Engine::Node> outlineImageContainer;
  Engine::Ref<Engine::Node> imageContainer;
  Engine::Ref<Map> map;
  std::shared_ptr<Engine::AudioClip> showAnimalClip;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> titleOutline;
  Engine::Ref<Engine::Animator> titleAnimator;
  Engine::Ref<Scene::MinigameScene::WorldOfAnimalsController> sceneController;
  // Where the panel's pictures show, for their decoded size.
  float animalSize = 180;

  std::string currentLocationName;

  // The animal node imageContainer/location/animalName (nullptr when the scene has none).
  Engine::Node* GetAnimal(const std::string& location, const std::string& animalName) const;
  void NextAnimal();
  void UpdatePosition();
  void OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& model, const std::string& location);
  void OnAnimalItemDidAppear(AnimalItem* animalItem);
  void OnAnimalItemSuccessfullyPlaced(AnimalItem* animalItem);

  Engine::RectTransform& LayoutRect() const { return Transform(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Routine ShowAnimalC(std::string animalName);
  // The outlines of this continent's animals only, at the size they show (an animal loads its own).
  void LoadPictures(const std::string& location);
};

}  // namespace Pebblix::Minigames::WorldOfAnimals
