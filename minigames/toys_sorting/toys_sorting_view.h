// ToysSortingView: builds a level of Toys Sorting from the model: the colours in play (one area
// each), the order in which the toys come out of the start box, and which layout shows. The view
// is the only writer of Level and Colors; saved progress that does not fit is repaired first.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class Node;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::ToysSorting {
class Background;
class Place;
}  // namespace Pebblix::Minigames::ToysSorting

namespace Pebblix::Scene::MinigameScene {

class ToysSortingView : public MinigameView {
 public:
  using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;
  static constexpr int maxLevel = 5;
  static constexpr int kColorCount = 4;
  static constexpr const char* kSceneName = "ToysSortingScene";

  // Raised at the end of every level load.
  static Engine::Event<ToysSortingView*>& OnLevelLoadedEvent();

  // Colours in play at a level: 2, 2, 3, 3, 4; toys of each colour: 10, or 8 at level 5.
  static int ColorsAt(int level);
  static int ToysPerColorAt(int level);
  // A toy's colour from its picture's name: "_green@", "_yellow@", "_red@", anything else blue.
  static int ColorIndexBySprite(const Engine::Sprite* sprite);
  // A toy's key: its picture's name up to the first underscore.
  static std::string KeyBySprite(const Engine::Sprite* sprite);

  // Scene content.
  Engine::Ref<Engine::Node> bg2;
  Engine::Ref<Engine::Node> bg3;
  Engine::Ref<Engine::Node> bg4;
  Engine::Color blueColor{0, 0, 1, 1};
  Engine::Color greenColor{0, 1, 0, 1};
  Engine::Color yellowColor{1, 0.92156863f, 0.015686275f, 1};
  Engine::Color redColor{1, 0, 0, 1};
  SpriteList blueSprites;
  SpriteList greenSprites;
  SpriteList yellowSprites;
  SpriteList redSprites;
  SpriteList smallBlueSprites;
  SpriteList smallGreenSprites;
  SpriteList smallYellowSprites;
  SpriteList smallRedSprites;
  Engine::Ref<Engine::Node> FinalItemContainer;
  Engine::Ref<Engine::Image> HandImage;

  // Collected on every load.
  std::vector<Engine::Ref<Minigames::ToysSorting::Place>> Places;
  std::vector<Engine::Ref<Minigames::ToysSorting::Background>> Backgrounds;
  SpriteList sprites;
  SpriteList smallSprites;
  std::vector<Engine::Color> colors;

  // The next toy: VariationIndex moves on; false past the last (VariationIndex stays).
  bool NextSprite(std::shared_ptr<Engine::Sprite>& sprite);
  // The toy at VariationIndex; false when out of range.
  bool GetSprite(std::shared_ptr<Engine::Sprite>& sprite);
  // The small picture of the toy at `variationIndex` of Variations (nullptr out of range).
  std::shared_ptr<Engine::Sprite> GetSmallSprite(int variationIndex) const;
  // The tint of the area at position `index` of Colors.
  Engine::Color GetColor(int index) const;
  // The next level (the last repeats) in a fresh model.
  void NextLevel();
  void LoadLevel(Common::Model::MinigameModel& model);

 protected:
  void OnModelApplied() override;

 private:
  const SpriteList& SpritesOf(int color) const;
  const SpriteList& SmallSpritesOf(int color) const;
  bool SpriteAt(int variationIndex, std::shared_ptr<Engine::Sprite>& sprite, const char* warning);
  void Repair(Common::Model::MinigameModel& model) const;
};

}  // namespace Pebblix::Scene::MinigameScene
