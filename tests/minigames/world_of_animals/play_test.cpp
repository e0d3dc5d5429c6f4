// Playing through taps and drags: the continent menu, the views of a continent, the drop test,
// the end of a continent and continuing a saved game.
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "world_of_animals_fixture.h"

namespace Pebblix::Minigames::WorldOfAnimals::Testing {
namespace {

// No progress is set up here, so the game opens on the continent menu with the level hidden. The
// tapped button is the node named "5", which must start level 5, Antarctica, at view 0.
TEST_F(WorldOfAnimalsTest, AContinentButtonOpensItsFirstViewWithTheNameSpokenAndItsPlacesShown) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_TRUE(View()->MainMenu->ActiveSelf());
  EXPECT_FALSE(View()->level->ActiveSelf());
  EXPECT_FALSE(View()->helpButton->ActiveSelf());
  // The clips heard so far are taken and dropped, so the spoken name looked for below has to come
  // from after the tap.
  Played();
  TapNode(View()->MainMenu->Find("5"));
  // The button's flight and fade, then the scene again.
  ASSERT_TRUE(app->RunUntil([&] { return View() && View()->level->ActiveSelf(); }, 5));
  EXPECT_TRUE(Model()->HasProgress);
  EXPECT_EQ(Model()->Level, 5);
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_FALSE(View()->MainMenu->ActiveSelf());
  ASSERT_TRUE(WaitForOffer());
  EXPECT_TRUE(Contains(Played(), "game-object-antarctica-en"));
  // The saved order is the view's animals; the first of it is offered.
  ASSERT_TRUE(Model()->Characters);
  std::vector<std::string> order = *Model()->Characters;
  // The game may deal the animals in an order of its own, so the saved list is compared as a
  // permutation. With both end iterators given, a missing or extra animal fails too.
  EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), TheMap()->locations.Item("antarctica")->Views[0].Animals.begin(),
                                  TheMap()->locations.Item("antarctica")->Views[0].Animals.end()));
  EXPECT_EQ(Offered()->GetNode()->Name(), order[0]);
  EXPECT_EQ(Model()->Character, order[0]);
  for (const std::string& animal : order) EXPECT_TRUE(PlaceOf(animal)->ActiveSelf()) << animal;
  // The jellyfish belongs to Antarctica's second view, so its place has to stay hidden while the
  // first view is played.
  EXPECT_FALSE(PlaceOf("jellyfish")->ActiveSelf());
}

// Starts at view 0 with no saved order, so the game deals one itself. Placing its three animals
// must advance the step to 1 and leave the placed ones where they are.
TEST_F(WorldOfAnimalsTest, AViewDoneMovesTheMapOnAndTheTableKeepsItsAnimals) {
  SetProgress({5, 0, std::nullopt, ""});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  Map* map = TheMap();
  ASSERT_NO_FATAL_FAILURE(PlaceTheView());
  EXPECT_EQ(Model()->Step, 1);
  // The order is present but empty at this point: the old view is used up and the next one has not
  // been dealt yet. It fills again by the time an animal is offered, with the two of view 1.
  EXPECT_TRUE(Model()->Characters && Model()->Characters->empty());
  EXPECT_EQ(Model()->Character, "");
  // Emptying the saved order must not empty the view it was copied from.
  EXPECT_EQ(map->locations.Item("antarctica")->Views[0].Animals.size(), 3u);
  const Engine::Vec2 next = map->locations.Item("antarctica")->Views[1].Position;
  ASSERT_TRUE(WaitForOffer());
  EXPECT_EQ(map->LayoutRect().AnchoredPosition(), next);
  EXPECT_EQ(Model()->Characters->size(), 2u);
  for (const char* animal : {"whale", "albatross", "octopus"}) {
    EXPECT_EQ(PlaceOf(animal)->GetComponentInChildren<AnimalItem>()->Transform().AnchoredPosition(), Engine::Vec2(0, 0)) << animal;
  }
}

// Tries the drop test from both sides with a radius of 90. A drop on the wrong place and one 117
// units off both miss, a distance of exactly 90 misses too, and 54 units off is a hit.
TEST_F(WorldOfAnimalsTest, ADropPlacesTheAnimalOnlyStrictlyWithinItsRadiusOfItsOwnPlace) {
  SetProgress({5, 0, std::vector<std::string>{"whale", "albatross", "octopus"}, "whale"});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_TRUE(WaitForOffer());
  AnimalItem* whale = Offered();
  ASSERT_EQ(whale->GetNode()->Name(), "whale");
  const float radius = whale->WorldRadius();
  EXPECT_FLOAT_EQ(radius, 90);
  Played();
  struct Case {
    const char* what;
    const char* place;
    float offset;
  };
  // The first miss lands on the exact centre of another animal's place, so distance alone cannot
  // explain the refusal. The second is aimed at the right place, so distance is its sole reason.
  const Case misses[] = {{"the wrong place", "octopus", 0}, {"beyond the radius", "whale", radius * 1.3f}};
  for (const Case& c : misses) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(DragOffered(c.place, {c.offset, 0}));
    EXPECT_FALSE(whale->successfullyPlaced);
    EXPECT_TRUE(Contains(Played(), "drag-end"));
    // The animal has to finish its flight back before the next case, which would otherwise pick it
    // up in mid-air.
    ASSERT_TRUE(app->RunUntil([&] { return !whale->piece->Returning(); }, 3));
    // A refused animal still hangs under the node named after the continent, while an accepted one
    // becomes a child of its place.
    EXPECT_EQ(whale->GetNode()->Parent()->Name(), "antarctica");
  }
  // Exactly at the radius is not within it.
  Place* place = PlaceOf("whale")->GetComponent<Place>();
  // A finger drag goes through screen pixels and could not hit the limit exactly, so the animal is
  // set 90 units from the centre and the place's handler is called directly.
  whale->Transform().SetPosition(place->Transform().Position() + Engine::Vec2{radius, 0});
  place->OnAnimalItemEndDrag(whale);
  EXPECT_FALSE(whale->piece->dropTarget.Get());
  // The direct call went round the normal drag, so no return flight follows. The animal is put
  // back by hand for the real drag below.
  whale->Transform().SetAnchoredPosition(whale->Position);

  ASSERT_NO_FATAL_FAILURE(DragOffered("whale", {radius * 0.6f, 0}));
  EXPECT_TRUE(whale->successfullyPlaced);
  EXPECT_EQ(whale->GetNode()->Parent(), PlaceOf("whale"));
  EXPECT_TRUE(Contains(Played(), "success"));
  // The saved animal moves on as soon as the whale is accepted: in the order whale, albatross,
  // octopus the next one is the albatross.
  EXPECT_EQ(Model()->Character, "albatross");
  // It settles into the middle of its place.
  app->RunSeconds(1.5f);
  EXPECT_NEAR(whale->Transform().AnchoredPosition().x, 0, 0.01f);
}

// A dropped animal becomes a child of its place. Working out its local scale by dividing by a
// parent scale of 0 would give infinity or NaN, which later animation could not repair.
TEST_F(WorldOfAnimalsTest, AnAnimalDroppedOnAPlaceStillAtScaleZeroGetsAFiniteScale) {
  SetProgress({5, 1, std::vector<std::string>{"penguin", "jellyfish"}, "penguin"});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_TRUE(WaitForOffer());
  AnimalItem* penguin = Offered();
  Engine::Node* place = PlaceOf("penguin");
  // The place's own animator is switched off first, since it could write another scale over the
  // zero set on the next line.
  place->GetComponent<Engine::Animator>()->SetEnabled(false);
  place->Transform().SetLocalScale(Engine::Vec3{0, 0, 1});
  ASSERT_NO_FATAL_FAILURE(DragOffered("penguin"));
  ASSERT_TRUE(penguin->successfullyPlaced);
  const Engine::Vec3 scale = penguin->Transform().LocalScale();
  EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
  // With the place back at full size, the animal must settle at a local scale of exactly 1.
  place->Transform().SetLocalScale(1);
  app->RunSeconds(2);
  EXPECT_EQ(penguin->Transform().LocalScale(), (Engine::Vec3{1, 1, 1}));
}

// The saved animal is the second in the order, so the penguin before it counts as placed. That
// gives one animal in the panel and one on the map to tap in the same session.
TEST_F(WorldOfAnimalsTest, ATapWithoutADragSpeaksTheName) {
  SetProgress({5, 1, std::vector<std::string>{"penguin", "jellyfish"}, "jellyfish"});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_TRUE(WaitForOffer());
  app->RunSeconds(1.5f);
  Played();
  // The offered animal, and the restored one on the map.
  for (const char* animal : {"jellyfish", "penguin"}) {
    SCOPED_TRACE(animal);
    // Wrapping one side in a string makes this compare the text; two plain character pointers
    // would be compared by address.
    AnimalItem* item = animal == std::string("jellyfish") ? Offered() : PlaceOf(animal)->GetComponentInChildren<AnimalItem>();
    ASSERT_TRUE(item);
    TapNode(item->GetNode());
    app->RunFrames(3);
    const auto clips = Played();
    EXPECT_TRUE(Contains(clips, "drag-start"));
    EXPECT_TRUE(Contains(clips, std::string("game-object-") + animal + "-en"));
    // Lets the tap's sounds and movement run out, then drops what was heard, so the next tap is
    // judged on its own clips.
    app->RunSeconds(1.5f);
    Played();
  }
  // After a drag the name is not spoken.
  ASSERT_NO_FATAL_FAILURE(DragOffered("penguin"));
  EXPECT_FALSE(Contains(Played(), "game-object-jellyfish-en"));
}

// The saved order is rabbit, hamster with the hamster on offer, so the rabbit before it is already
// placed. The frog and the hedgehog are not in this view's order and come from the view before.
TEST_F(WorldOfAnimalsTest, ContinuingMidViewRestoresThePlacedAnimalsOnTheirPlacesAndOffersTheSavedOne) {
  SetProgress({2, 1, std::vector<std::string>{"rabbit", "hamster"}, "hamster"});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  Map* map = TheMap();
  EXPECT_EQ(map->LayoutRect().AnchoredPosition(), map->locations.Item("europe")->Views[1].Position);
  for (const char* animal : {"frog", "hedgehog", "rabbit"}) {
    SCOPED_TRACE(animal);
    Engine::Node* place = PlaceOf(animal);
    ASSERT_TRUE(place->ActiveSelf());
    AnimalItem* item = place->GetComponentInChildren<AnimalItem>();
    ASSERT_TRUE(item);
    // Centred on its place, never dragged again.
    EXPECT_EQ(item->Transform().AnchoredPosition(), Engine::Vec2(0, 0));
    EXPECT_EQ(item->Transform().Position(), place->Transform().Position());
    EXPECT_FALSE(item->CanDrag());
    EXPECT_TRUE(item->GetNode()->GetComponent<Engine::Image>()->sprite);
  }
  ASSERT_TRUE(WaitForOffer());
  EXPECT_EQ(Offered()->GetNode()->Name(), "hamster");
  // Restoring must not shorten the order: the rabbit stays in it although it is already on the
  // map, because its position before the hamster is what marks it as placed.
  EXPECT_EQ(*Model()->Characters, (std::vector<std::string>{"rabbit", "hamster"}));
  EXPECT_TRUE(PlaceOf("hamster")->ActiveSelf());
  EXPECT_FALSE(PlaceOf("deer")->ActiveSelf());
}

// Level 7 is the last continent and step 2 its third view, so finishing it has to wrap round to
// level 1, step 0 instead of going on to a level 8.
TEST_F(WorldOfAnimalsTest, TheLastViewOfTheLastContinentLeadsToTheFirst) {
  SetProgress({7, 2, std::nullopt, ""});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  Played();
  ASSERT_NO_FATAL_FAILURE(PlaceTheView());
  // This flag ends the placing loop as well, as the level and step may still be the old ones while
  // the closing animation runs.
  EXPECT_TRUE(TheMap()->levelCompleted);
  // The map zooms out to the whole continent while the animals rain.
  ASSERT_TRUE(app->RunUntil([&] { return !TheMap()->changingView && TheMap()->LayoutRect().LocalScale().x < 1; }, 5));
  ASSERT_TRUE(app->RunUntil([&] { return Model()->Level == 1; }, 10));
  EXPECT_TRUE(Contains(Played(), "complete"));
  EXPECT_TRUE(Model()->HasProgress);
  EXPECT_EQ(Model()->Step, 0);
  // No order at all, in contrast to the empty one after a finished view: the new continent has not
  // been dealt its animals yet.
  EXPECT_FALSE(Model()->Characters);
  ASSERT_TRUE(WaitForOffer());
  EXPECT_EQ(TheMap()->currentLocationName, "north-america");
}

// Each case opens the game on a save that cannot be played as it stands. The game must correct it,
// log a warning and still offer an animal of the resulting view.
TEST_F(WorldOfAnimalsTest, SavedProgressThatDoesNotFitIsRepairedWithAWarning) {
  struct Case {
    const char* what;
    Saved saved;
    int level;
    int step;
    std::string offered;  // empty: any animal of the view
  };
  // Levels are clamped, 0 to 1 and 12 to 7, while a step past the end goes back to 0. The doubled
  // penguin has the right length of two, so a check of size alone would let it through. With the
  // lion, the order itself is valid and its first animal is offered.
  const Case cases[] = {
      {"a level below the first", {0, 0, std::nullopt, ""}, 1, 0, ""},
      {"a level past the last", {12, 1, std::nullopt, ""}, 7, 1, ""},
      {"a view past the continent's", {5, 4, std::nullopt, ""}, 5, 0, ""},
      {"an order of another view", {5, 1, std::vector<std::string>{"whale", "octopus"}, "octopus"}, 5, 1, ""},
      {"an order with an animal twice", {5, 1, std::vector<std::string>{"penguin", "penguin"}, "penguin"}, 5, 1, ""},
      {"an offered animal outside the order", {5, 1, std::vector<std::string>{"jellyfish", "penguin"}, "lion"}, 5, 1, "jellyfish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetProgress(c.saved);
    // The capture starts before the game opens, because the repair happens during opening, and it
    // is new for each case so that earlier warnings do not count.
    Engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    EXPECT_EQ(Model()->Level, c.level);
    EXPECT_EQ(Model()->Step, c.step);
    EXPECT_GT(log.Count(Engine::LogLevel::Warning), 0u);
    ASSERT_TRUE(WaitForOffer());
    const std::string offered = Offered()->GetNode()->Name();
    const auto& animals = TheMap()->currentLocation->Views[static_cast<std::size_t>(c.step)].Animals;
    EXPECT_NE(std::find(animals.begin(), animals.end(), offered), animals.end()) << offered;
    if (!c.offered.empty()) {
      EXPECT_EQ(offered, c.offered);
    }
    // Leaves through the game's own back button, so the next case writes its progress from the
    // menu and opens a fresh scene.
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::WorldOfAnimals::Testing
