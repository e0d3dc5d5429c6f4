// AnimalPuzzlesView: the animal table, the four grids of pieces and places, the whole picture
// and the title. It chooses the animal from the saved model (repairing what does not fit), shows
// the grid of the model's level and hands the picture to the pieces.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_item.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::AnimalPuzzles {
class Place;
class Puzzle;
}  // namespace Pebblix::Minigames::AnimalPuzzles

namespace Pebblix::Scene::MinigameScene {

class AnimalPuzzlesView : public MinigameView {
 public:
  static constexpr const char* kPictureFormat = "Textures/games/animalPuzzles/objects/animal-puzzles-{0}-{1}@3x~iphone";
  static constexpr const char* kTitleKeyPrefix = "gameObject.";
  static constexpr int kLevelCount = 4;

  // Scene content.
  Engine::Ref<Engine::Node> place2x2, place3x3, place4x4, place5x5;
  Engine::Ref<Engine::Node> puzzle2x2, puzzle3x3, puzzle4x4, puzzle5x5;
  Engine::Ref<Minigames::AnimalPuzzles::Puzzle> puzzleTemplate;
  Engine::Ref<Minigames::AnimalPuzzles::Place> placeTemplate;
  Engine::Ref<Engine::Image> PuzzleImage;
  Engine::Ref<Engine::Text> Title;
  Engine::Ref<Engine::Image> HandImage;
  // How big the whole picture is shown, in canvas units (its decode size follows).
  float pictureUnits = 0;

  const std::vector<Minigames::AnimalPuzzles::Place*>& Places() const { return places; }
  Minigames::AnimalPuzzles::Place* PlaceOf(int number) const;

  static Engine::Event<std::shared_ptr<Engine::Sprite>>& OnPuzzleLoaded();
  static const std::vector<Minigames::MinigameItem>& animals();
  // The picture of an animal's variation.
  static std::string PicturePath(const std::string& name, int variation);
  // Grid side of a level (2 to 5), 0 for none.
  static int GridOf(int level);

  void LoadLevel(Common::Model::MinigameModel& model);
  void SwitchLevel(int level);

 protected:
  void OnModelApplied() override;

 private:
  // The saved animal, variation, grid and placed pieces brought inside what the game holds.
  void Repair(Common::Model::MinigameModel& model) const;
  static void ChooseAnimal(Common::Model::MinigameModel& model);

  std::vector<Minigames::AnimalPuzzles::Place*> places;
};

}  // namespace Pebblix::Scene::MinigameScene
