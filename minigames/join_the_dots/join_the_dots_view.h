// JoinTheDotsView: the drawing the model points at, its title and finished picture. Saved
// progress that does not fit the drawing table is repaired (with one warning) before anything is
// built from it; the Step a drawing's dots allow is checked by the Item, which knows its curves.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"
#include "minigames/base/title_pair.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class JoinTheDotsView : public MinigameView {
 public:
  static constexpr const char* kTitleKeyPrefix = "gameObject.";

  JoinTheDotsView();

  // Scene content. itemSprites are the asset paths of the finished pictures; only the one shown
  // is loaded.
  std::vector<std::string> itemSprites;
  Engine::Ref<Engine::Image> itemImage;
  Minigames::TitlePair titlePair;
  Engine::Ref<Engine::Node> FinalItemContainer;
  Engine::Ref<Engine::Image> HandImage;

  // The drawing table: one row of names per level.
  std::vector<std::vector<std::string>> spriteNames;

  static Engine::Event<JoinTheDotsView*> OnLevelLoadedEvent;

  const std::string& ItemName() const;
  const std::string& TitleText() const { return titleText; }
  // The next drawing, Step 0; true when the level was finished (after the last level the first).
  bool NextLevel();

 protected:
  void OnModelApplied() override;

 private:
  void Repair(Common::Model::MinigameModel& model);
  void LoadLevel();

  std::string titleText;
};

}  // namespace Pebblix::Scene::MinigameScene
