// Toys Sorting in the whole app (GameTest): saved progress, finders for the boxes, slots and
// toys, and a child's drags of the toy in the start box.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/base/drag_piece.h"
#include "minigames/toys_sorting/background.h"
#include "minigames/toys_sorting/initial_place.h"
#include "minigames/toys_sorting/item.h"
#include "minigames/toys_sorting/place.h"
#include "minigames/toys_sorting/toys_sorting_controller.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::ToysSorting::Testing {

using Scene::MinigameScene::HelpHandState;
using Scene::MinigameScene::ToysSortingController;
using Scene::MinigameScene::ToysSortingView;

constexpr const char* kScene = "ToysSortingScene";

class ToysSortingTest : public Minigames::Testing::GameTest {
 protected:
  ToysSortingTest() : GameTest(kScene, "ToysSortingController") {}

  void SetLevel(int level) {
    auto model = Model();
    model->Level = level;
    model->HasProgress = true;
  }
  void OpenGame() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
  }

  ToysSortingController* Controller() const { return Find<ToysSortingController>(); }
  ToysSortingView* View() const { return Controller() ? Controller()->View() : nullptr; }
  InitialPlace* Box() const { return Controller()->initialPlace.Get(); }
  Item* Toy() const { return Box()->CurrentItem(); }

  // The boxes in play (their fronts left out).
  std::vector<Background*> Areas() const {
    std::vector<Background*> areas;
    for (const auto& b : View()->Backgrounds) {
      if (b && !b->IsBottom()) areas.push_back(b.Get());
    }
    return areas;
  }
  Background* AreaOf(int color) const {
    for (Background* area : Areas()) {
      if (area->ColorIndex() == color) return area;
    }
    return nullptr;
  }
  Background* OtherArea(int color) const {
    for (Background* area : Areas()) {
      if (area->ColorIndex() != color) return area;
    }
    return nullptr;
  }
  static std::vector<Place*> SlotsOf(const Background* area) {
    std::vector<Place*> slots;
    for (int i = 0; i < area->GetNode()->ChildCount(); ++i) {
      if (auto* place = area->GetNode()->Child(i)->GetComponent<Place>()) slots.push_back(place);
    }
    return slots;
  }
  int EmptySlots(int color) const {
    int n = 0;
    for (Place* slot : SlotsOf(AreaOf(color))) n += slot->Empty() ? 1 : 0;
    return n;
  }
  // The colour of the toy at `position` of the order.
  int ColorAt(int position) const { return ToysSortingView::ColorIndexBySprite(View()->GetSmallSprite(position).get()); }

  // Until a toy sits in the start box, ready to be taken.
  bool WaitForToy(float seconds = 3) {
    return app->RunUntil([&] { return Toy() && !Toy()->waitingForAppear; }, seconds);
  }
  // A finger drags the toy in the box onto `target` (a slot, a box).
  void DragToy(const Engine::Node* target) {
    ASSERT_TRUE(WaitForToy());
    DragNode(Toy()->GetNode(), target);
    app->RunFrames(2);
  }
  void PlaceToy() {
    ASSERT_TRUE(WaitForToy());
    ASSERT_NO_FATAL_FAILURE(DragToy(AreaOf(Toy()->ColorIndex)->GetNode()));
  }
  // Placed toys of the whole order, by position.
  std::map<int, std::string> Placed() const { return Model()->Dictionary ? *Model()->Dictionary : std::map<int, std::string>{}; }
};

}  // namespace Pebblix::Minigames::ToysSorting::Testing
