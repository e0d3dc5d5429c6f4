// Playing through drags: the layouts of the levels, right and wrong boxes, the end of a level,
// leaving and coming back.
#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "toys_sorting_fixture.h"

namespace Pebblix::Minigames::ToysSorting::Testing {
namespace {

// Plays the game by dragging toys and compares what the scene shows with the model: the order of
// toys, the current position in it and the placed toys. Each test opens the game, waits for a toy
// and acts on it; tests with several cases go back to the main menu before the next one. Progress
// is checked both within a running app and across a restart. The last tests shorten the picture
// lists after opening, so that the order runs out early or has no toys at all.
TEST_F(ToysSortingTest, EachLevelShowsItsBoxesWithASlotForEveryToy) {
  struct Case {
    int level;
    const char* layout;
    int areas;
    int toysPerColor;
  };
  // The order holds boxes times toys per colour: 2 × 10 = 20, 3 × 10 = 30 and 4 × 8 = 32 toys.
  const Case cases[] = {{1, "bg2", 2, 10}, {3, "bg3", 3, 10}, {5, "bg4", 4, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetLevel(c.level);
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    for (const char* layout : {"bg2", "bg3", "bg4"}) {
      // All three layouts are checked, so one left active from another level fails as well. The
      // std::string makes this compare text instead of pointers.
      EXPECT_EQ(Controller()->GetNode()->Find(layout)->ActiveSelf(), std::string(layout) == c.layout) << layout;
    }
    ASSERT_EQ(static_cast<int>(Areas().size()), c.areas);
    ASSERT_EQ(static_cast<int>(Model()->Colors->size()), c.areas);
    EXPECT_EQ(static_cast<int>(Model()->Variations->size()), c.areas * c.toysPerColor);
    // A set drops duplicates, so its size equals the number of boxes only if no two boxes share a
    // colour.
    std::set<int> colors;
    for (Background* area : Areas()) {
      colors.insert(area->ColorIndex());
      EXPECT_EQ(static_cast<int>(SlotsOf(area).size()), c.toysPerColor);
      EXPECT_EQ(area->image->color, View()->colors[area->ColorIndex()]);
      // Every toy of the order has a slot in the box of its colour.
      int toys = 0;
      for (int i = 0; i < static_cast<int>(Model()->Variations->size()); ++i) toys += ColorAt(i) == area->ColorIndex() ? 1 : 0;
      EXPECT_EQ(toys, c.toysPerColor);
    }
    EXPECT_EQ(static_cast<int>(colors.size()), c.areas);
    ASSERT_TRUE(WaitForToy());
    // Variations holds indices into the view's sprites, so its first entry names the picture of
    // the first toy.
    EXPECT_EQ(Toy()->image->sprite, View()->sprites[(*Model()->Variations)[0]]);
    EXPECT_EQ(Toy()->GetNode()->Name(), ToysSortingView::KeyBySprite(Toy()->image->sprite.get()));
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
}

TEST_F(ToysSortingTest, AToyGlidesBackFromTheWrongBoxAndDropsIntoTheNearestFreeSlotOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_TRUE(WaitForToy());
  Item* toy = Toy();
  const Engine::Vec2 home = toy->Transform().Position();
  // The clips heard so far are taken and dropped, so that the checks below concern the drag alone.
  Played();
  // Touching it speaks its name.
  const std::string word = "game-object-" + toy->GetNode()->Name() + "-en";
  ASSERT_NO_FATAL_FAILURE(DragToy(OtherArea(toy->ColorIndex)->GetNode()));
  auto clips = Played();
  EXPECT_TRUE(Contains(clips, word));
  EXPECT_TRUE(Contains(clips, "drag-start"));
  EXPECT_TRUE(Contains(clips, "drag-end"));
  EXPECT_FALSE(Contains(clips, "success"));
  app->RunSeconds(1);
  EXPECT_LT(Engine::Vec2::Distance(toy->Transform().Position(), home), 1.0f);
  EXPECT_FALSE(toy->SuccessfullyPlaced);
  // A refused drop must leave no entry, or the toy would count as placed when the game is opened
  // again.
  EXPECT_TRUE(Placed().empty());

  // Let go a little off slot 7 of its box: slot 7 takes it.
  Background* area = AreaOf(toy->ColorIndex);
  Place* slot = SlotsOf(area)[7];
  ASSERT_NO_FATAL_FAILURE(DragToy(slot->GetNode()));
  EXPECT_TRUE(toy->SuccessfullyPlaced);
  EXPECT_FALSE(slot->Empty());
  EXPECT_EQ(toy->GetNode()->Parent(), slot->GetNode());
  // The key is the toy's position in the order, the value its box and the slot's index among the
  // box's children, joined by two underscores. Comparing the whole map also shows that the refused
  // drop added nothing.
  EXPECT_EQ(Placed(), (std::map<int, std::string>{{0, area->GetNode()->Name() + "__" + std::to_string(slot->GetNode()->SiblingIndex())}}));
  EXPECT_TRUE(slot->particles->ActiveSelf());
  EXPECT_TRUE(Contains(Played(), "success"));
  // It shrinks to its small picture, and the next toy comes out.
  ASSERT_TRUE(WaitForToy());
  EXPECT_NE(Toy(), toy);
  EXPECT_EQ(Model()->VariationIndex, 1);
  // GetSmallSprite takes the position in the order, here 0, while the view's sprites are indexed
  // by the value stored at that position.
  EXPECT_EQ(toy->image->sprite, View()->GetSmallSprite(0));
  EXPECT_EQ(toy->Transform().LocalScale().x, 1.0f);
  EXPECT_TRUE(Contains(Played(), "appear"));
  // The front of a box counts for the box.
  Item* second = Toy();
  ASSERT_NO_FATAL_FAILURE(DragToy(AreaOf(second->ColorIndex)->GetNode()->Find(Background::kBottom)));
  EXPECT_TRUE(second->SuccessfullyPlaced);
  // The toy hangs under a slot and the slot under the box, so the box is two parents up.
  EXPECT_EQ(second->GetNode()->Parent()->Parent(), AreaOf(second->ColorIndex)->GetNode());
}

TEST_F(ToysSortingTest, FinishingALevelCelebratesAndOpensTheNext) {
  struct Case {
    int level;
    int next;
  };
  // Level 5 repeats with a new draw.
  for (const Case& c : {Case{1, 2}, Case{5, 5}}) {
    SCOPED_TRACE(c.level);
    SetLevel(c.level);
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    const std::vector<int> order = *Model()->Variations;
    // The count is taken before playing, because finishing the level replaces the order: 20 toys
    // for level 1 and 32 for level 5.
    const int toys = static_cast<int>(order.size());
    for (int i = 0; i < toys; ++i) ASSERT_NO_FATAL_FAILURE(PlaceToy()) << i;
    EXPECT_EQ(static_cast<int>(Placed().size()), toys);
    EXPECT_TRUE(Controller()->LevelCompleting());
    Played();
    auto* first = Controller();
    // The next level comes with a new controller. The old pointer is only compared, never
    // followed, as its object may be gone by then. Controller() can be null in between, hence the
    // first half of the condition.
    ASSERT_TRUE(app->RunUntil([&] { return Controller() && Controller() != first; }, 12));
    EXPECT_TRUE(Contains(Played(), "complete"));
    app->RunFrames(2);
    EXPECT_EQ(Model()->Level, c.next);
    EXPECT_TRUE(Model()->HasProgress);
    // The finished level's position and placed toys must not carry over, or the new level would
    // open partly filled.
    EXPECT_EQ(Model()->VariationIndex, 0);
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(static_cast<int>(Model()->Colors->size()), ToysSortingView::ColorsAt(c.next));
    EXPECT_TRUE(WaitForToy());
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
}

TEST_F(ToysSortingTest, LeavingAfterFiveToysRestoresThemInTheirSlotsAndTheSixthComesOut) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(PlaceToy());
  // These are copies, not references, because the restart below ends the app whose model they come
  // from.
  const std::map<int, std::string> placed = Placed();
  const std::vector<int> order = *Model()->Variations;
  const std::vector<int> colors = *Model()->Colors;
  ASSERT_EQ(placed.size(), 5u);
  TapNode(Controller()->GetNode()->Find("BackButton"));
  ASSERT_TRUE(RunUntilScene("MainScene", 10));
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
  // The snapshot fade took 1.2 s of the restore's wait already; the toys are there but unseen
  // until their appear animation runs.
  EXPECT_EQ(*Model()->Variations, order);
  EXPECT_EQ(*Model()->Colors, colors);
  EXPECT_EQ(Placed(), placed);
  EXPECT_EQ(Model()->VariationIndex, 5);
  for (const auto& [position, entry] : placed) {
    const auto name = entry.substr(0, entry.find("__"));
    // Adding 2 skips both underscores: "Box2__1" gives the box "Box2" and the child index 1.
    const int index = std::stoi(entry.substr(entry.find("__") + 2));
    Engine::Node* slot = nullptr;
    for (Background* area : Areas()) {
      if (area->GetNode()->Name() == name) slot = area->GetNode()->Child(index);
    }
    ASSERT_TRUE(slot) << entry;
    EXPECT_FALSE(slot->GetComponent<Place>()->Empty());
    ASSERT_EQ(slot->ChildCount(), 2) << "its sparkles and the toy";
    auto* toy = slot->Child(1)->GetComponent<Item>();
    ASSERT_TRUE(toy);
    EXPECT_TRUE(toy->SuccessfullyPlaced);
    EXPECT_EQ(toy->image->sprite, View()->GetSmallSprite(position));
    // The sparkles belong to a fresh drop; a restored toy must not set them off again.
    EXPECT_FALSE(slot->GetComponent<Place>()->particles->ActiveSelf());
  }
  ASSERT_TRUE(WaitForToy());
  // Five toys hold positions 0 to 4, so the toy now in play is the one at position 5.
  EXPECT_EQ(Toy()->image->sprite, View()->sprites[order[5]]);
  app->RunSeconds(1);
  for (Background* area : Areas()) {
    for (Place* slot : SlotsOf(area)) {
      if (slot->Empty()) continue;
      EXPECT_EQ(slot->GetNode()->Child(1)->GetComponent<Engine::Image>()->color.a, 1.0f);
    }
  }
}

class ToysSortingMissingToysTest : public ToysSortingTest {
 protected:
  // Only `count` toys of every colour loaded; the level is drawn again with them.
  void KeepToys(std::size_t count) {
    ToysSortingView* view = View();
    // Large and small lists are cut alike, so every colour keeps the same number of toys in both
    // sizes. The count must not exceed what is loaded, since resize would then add empty entries.
    for (auto* list : {&view->blueSprites, &view->greenSprites, &view->yellowSprites, &view->redSprites, &view->smallBlueSprites,
                       &view->smallGreenSprites, &view->smallYellowSprites, &view->smallRedSprites}) {
      list->resize(count);
    }
    auto model = Model();
    // Without colours the level cannot be kept as it is, so LoadLevel draws a new one. The old
    // order could still point at pictures that were just removed.
    model->Colors.reset();
    view->LoadLevel(*model);
  }
};

TEST_F(ToysSortingMissingToysTest, NoToyPictureAtAllLeadsBackToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // Capturing starts after the normal opening, so the count covers only the reaction to the
  // missing pictures.
  Engine::LogCapture log;
  KeepToys(0);
  EXPECT_TRUE(RunUntilScene("MainScene", 10));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ToysSortingMissingToysTest, TooFewToysForTheSlotsEndTheLevelInsteadOfStallingIt) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // Pictures of three toys of every colour failed to load.
  KeepToys(7);
  auto model = Model();
  // Two colours with seven toys each make 14, while the boxes of level 1 have 20 slots. Six slots
  // stay empty, so the end must come from the order running out and not from full boxes.
  ASSERT_EQ(model->Variations->size(), 14u);
  Engine::LogCapture log;
  for (int i = 0; i < 14; ++i) ASSERT_NO_FATAL_FAILURE(PlaceToy()) << i;
  app->RunSeconds(1);
  EXPECT_TRUE(Controller()->LevelCompleting());
  // 13 is the last valid position of 14 toys; the index does not step past the end of the order.
  EXPECT_EQ(Model()->VariationIndex, 13) << "the placed toys stay saved";
  EXPECT_EQ(Placed().size(), 14u);
  EXPECT_EQ(Toy(), nullptr) << "no empty toy was made";
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Pebblix::Minigames::ToysSorting::Testing
