// World Of Animals in the whole app (GameTest): saved progress, finders for the map, its places
// and the panel's animals, and a child's drags of the offered animal.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "minigames/base/drag_piece.h"
#include "minigames/base/help_hand.h"
#include "minigames/world_of_animals/animal_item.h"
#include "minigames/world_of_animals/initial_place.h"
#include "minigames/world_of_animals/map.h"
#include "minigames/world_of_animals/place.h"
#include "minigames/world_of_animals/world_of_animals_controller.h"
#include "minigames/world_of_animals/world_of_animals_view.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::WorldOfAnimals::Testing {

using Scene::MinigameScene::HelpHandState;
using Scene::MinigameScene::WorldOfAnimalsController;
using Scene::MinigameScene::WorldOfAnimalsView;

struct Saved {
  int level = 1;
  int step = 0;
  std::optional<std::vector<std::string>> characters;
  std::string character;
};

class WorldOfAnimalsTest : public Minigames::Testing::GameTest {
 protected:
  WorldOfAnimalsTest() : GameTest("WorldOfAnimalsScene", "WorldOfAnimalsController") {}

  void SetProgress(const Saved& saved) {
    auto model = Model();
    model->HasProgress = true;
    model->Level = saved.level;
    model->Step = saved.step;
    model->Characters = saved.characters;
    model->Character = saved.character;
  }
  void OpenGame() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
  }

  WorldOfAnimalsController* Controller() const { return Find<WorldOfAnimalsController>(); }
  WorldOfAnimalsView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Map* TheMap() const { return Find<Map>(); }
  InitialPlace* Panel() const { return Controller()->initialPlace.Get(); }
  bool Locked() const { return Controller()->HelpAnimator()->GetBool(Help::kLockedBool); }

  // The animal shown in the panel (nullptr while none is).
  AnimalItem* Offered() const { return Panel()->GetNode()->GetComponentInChildren<AnimalItem>(); }
  Engine::Node* PlaceOf(const std::string& animal) const {
    Engine::Node* continent = TheMap()->locationAnimals.Get();
    return continent ? continent->Find(animal) : nullptr;
  }
  // Until an animal can be dragged and the help is free.
  bool WaitForOffer(float seconds = 12) {
    return app->RunUntil([&] { return Offered() && Offered()->CanDrag() && !Locked(); }, seconds);
  }
  // The finger from the offered animal to `offset` (world units) beside its place.
  void DragOffered(const std::string& to, Engine::Vec2 offset = {0, 0}) {
    AnimalItem* animal = Offered();
    ASSERT_TRUE(animal);
    Engine::Node* place = PlaceOf(to);
    ASSERT_TRUE(place);
    const Engine::Vec2 target = Engine::Camera::Main()->WorldToScreenPoint(place->Transform().Position() + offset);
    app->Drag(app->ScreenCenter(animal->GetNode()), target, 0.4f);
    app->RunFrames(3);
  }
  // Places every animal the view offers; the map then moves on.
  void PlaceTheView() {
    const int step = Model()->Step;
    const int level = Model()->Level;
    while (Model()->Step == step && Model()->Level == level && !TheMap()->levelCompleted) {
      ASSERT_TRUE(WaitForOffer());
      const std::string name = Offered()->GetNode()->Name();
      ASSERT_NO_FATAL_FAILURE(DragOffered(name));
      ASSERT_TRUE(PlaceOf(name)->GetComponentInChildren<AnimalItem>()) << name;
    }
  }
};

}  // namespace Pebblix::Minigames::WorldOfAnimals::Testing
