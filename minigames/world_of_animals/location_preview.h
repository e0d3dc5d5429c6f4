// LocationPreview: the title card of a continent, shown at every level load (also when a game is
// continued): its picture and name, the name spoken as it appears. The map starts showing its
// places when the card has gone.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Common::Model {
struct MinigameModel;
}

namespace Pebblix::Minigames::WorldOfAnimals {

class LocationPreview : public Engine::Component {
 public:
  static constexpr const char* imageFormat = "Textures/games/worldAnimals/preview/world-animals-location-preview-{0}@3x~iphone";
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{2}";

  static Engine::Event<>& OnPreviewDidDisappearEvent();

  // Scene content.
  Engine::Ref<Engine::Image> previewImage;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> titleOutline;

  std::string currentLocationName;

  // "NORTH AMERICA" for "north-america": the name when the texts lack it.
  static std::string FallbackTitle(const std::string& location);

  void OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& model, const std::string& location);
  void OnLocationTitleDidAppear();
  void OnHideAnimationFinished();

  static const OperationTable<LocationPreview>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Pebblix::Minigames::WorldOfAnimals
