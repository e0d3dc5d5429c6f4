// Animal Puzzles in the whole app (GameTest): the saved progress, finders for the shown grid's
// pieces and places, and the child's drags of a piece.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "minigames/animal_puzzles/animal_puzzles_controller.h"
#include "minigames/animal_puzzles/animal_puzzles_view.h"
#include "minigames/animal_puzzles/place.h"
#include "minigames/animal_puzzles/puzzle.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::AnimalPuzzles::Testing {

using Scene::MinigameScene::AnimalPuzzlesController;
using Scene::MinigameScene::AnimalPuzzlesView;
using HelpHandState = AnimalPuzzlesController::HelpHandState;

constexpr const char* kScene = "AnimalPuzzlesScene";
// Past the opening: the name, the silhouettes, the pieces flying apart and settling.
constexpr float kOpeningSeconds = 3.4f;
constexpr float kSettleSeconds = 2.5f;

struct Saved {
  std::string character;
  int variation = 1;
  int level = 1;
  std::optional<std::set<int>> numbers;
  bool nextState = false;
};

class AnimalPuzzlesTest : public Minigames::Testing::GameTest {
 protected:
  AnimalPuzzlesTest() : GameTest(kScene, "AnimalPuzzlesController") {}

  void Save(const Saved& saved) {
    auto model = Model();
    model->Character = saved.character;
    model->VariationIndex = saved.variation;
    model->Level = saved.level;
    model->Numbers = saved.numbers;
    model->NextState = saved.nextState;
    model->HasProgress = true;
  }
  // Opens the game (with `saved` first) and, unless told otherwise, waits until the pieces rest
  // on their scattered spots.
  void OpenGame(std::optional<Saved> saved = std::nullopt, bool settle = true) {
    if (saved) Save(*saved);
    ASSERT_NO_FATAL_FAILURE(OpenDirectly(0.1f));
    ASSERT_TRUE(Controller());
    if (settle) app->RunSeconds(kOpeningSeconds + kSettleSeconds);
  }

  AnimalPuzzlesController* Controller() const { return Find<AnimalPuzzlesController>(); }
  AnimalPuzzlesView* View() const { return Controller() ? Controller()->View() : nullptr; }
  std::vector<Puzzle*> Loose() const { return Controller()->ActivePuzzles(); }
  Place* PlaceOf(const Puzzle* piece) const { return View()->PlaceOf(piece->Number()); }
  Place* OtherPlace(const Puzzle* piece) const {
    for (Place* place : View()->Places()) {
      if (place->Number() != piece->Number()) return place;
    }
    return nullptr;
  }
  bool Locked() const { return Controller()->HelpAnimator()->GetBool("Locked"); }

  // A finger takes the piece and lets it go over `to`; then the piece glides and comes to rest.
  void DragTo(const Puzzle* piece, const Engine::Node* to, float rest = 1.5f) {
    DragNode(piece->GetNode(), to);
    app->RunSeconds(rest);
  }
  void PlaceAll() {
    for (Puzzle* piece : Loose()) DragTo(piece, PlaceOf(piece)->GetNode(), 0.8f);
    app->RunSeconds(1);
  }
};

}  // namespace Pebblix::Minigames::AnimalPuzzles::Testing
