// WorldOfAnimalsView: switches between the continent menu (no progress) and the play area, and
// announces the continent to the map, the title card and the panel. Saved progress that does not
// fit the continent table is repaired first, never trusted.
#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class LayoutGroup;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class WorldOfAnimalsView : public MinigameView {
 public:
  static constexpr int maxLevel = 7;
  static constexpr const char* kSceneName = "WorldOfAnimalsScene";
  static constexpr float kNarrowAspect = 1.4f;
  static constexpr Engine::Vec2 kNarrowSpacing{15, 0};

  static Engine::Event<std::shared_ptr<Common::Model::MinigameModel>, std::string>& OnLevelLoadedEvent();

  // 1 "north-america" … 7 "australia"; anything else logs and gives "".
  static std::string LevelToLocationKey(int level);
  // Brings Level, Step, Characters and Character inside the continent table; true when it did.
  static bool Repair(Common::Model::MinigameModel& model);

  // Scene content.
  Engine::Ref<Engine::LayoutGroup> bottomGridLayoutGroup;
  Engine::Ref<Engine::Node> helpButton;
  Engine::Ref<Engine::Node> level;
  Engine::Ref<Engine::Node> animals;
  Engine::Ref<Engine::Node> MainMenu;
  Engine::Ref<Engine::Image> HandImage;
  Engine::Ref<Engine::Node> PlacesParent;

  Engine::Node* Animals() const { return animals.Get(); }
  // The next continent (the first after the last) in a fresh model with progress.
  void NextLevel();

 protected:
  void OnStart() override;
  void OnModelApplied() override;
};

}  // namespace Pebblix::Scene::MinigameScene
