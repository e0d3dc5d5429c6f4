// SpotTheDifferenceView: shows the saved spread of the book. Levels are the children "Level1" …
// "Level8" of LevelWrap, spreads their children "Step0" …; the level number is also the number of
// ticks shown. Saved progress that does not fit the book is repaired before it is shown.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class SpotTheDifferenceView : public MinigameView {
 public:
  static constexpr const char* kLevelPrefix = "Level";
  static constexpr const char* kStepPrefix = "Step";

  // One row of picture names per level; the row count is the highest level.
  static const std::vector<std::vector<std::string>>& SpriteNames();
  static int LevelCount() { return static_cast<int>(SpriteNames().size()); }

  // Scene content.
  Engine::Ref<Engine::Node> progressWrap;
  Engine::Ref<Engine::Node> LevelWrap;
  Engine::Ref<Engine::Image> leftAnimPageImage;
  Engine::Ref<Engine::Image> rightAnimPageImage;
  Engine::Ref<Engine::Image> HandImage;

  // Where the book turns to from a spread: its next sibling, else the first spread of the next
  // level (the last level repeats).
  struct NextSpread {
    Engine::Node* spread = nullptr;
    int level = 1;
    int step = 0;
    bool nextLevel = false;
  };
  NextSpread NextSpreadAfter(const Engine::Node* spread) const;
  // The one writer of the place in the book: Level and Step, and no pair found yet there.
  void MoveTo(const NextSpread& next);
  // A found pair of the shown spread, by the tapped spot's index among its page's children.
  void MarkFound(int index);

  // The node of the level after the current one (the last level repeats); with changeNumber the
  // model moves there, at its first spread.
  Engine::Node* NextLevel(bool changeNumber);
  // The turning page shows `right` on its front and `left` on its back.
  void UpdateAnimPages(Engine::Image* left, Engine::Image* right);
  void LoadLevel(Common::Model::MinigameModel& model);

  Engine::Node* LevelNode(int level) const;
  // The spread the model points at (nullptr before a model was applied).
  Engine::Node* CurrentSpread() const;

 protected:
  void OnModelApplied() override;

 private:
  NextSpread FirstSpreadOfNextLevel(const Common::Model::MinigameModel& model) const;
  // Level, Step and Numbers brought inside what the book holds; true when something changed.
  bool Repair(Common::Model::MinigameModel& model) const;
};

}  // namespace Pebblix::Scene::MinigameScene
