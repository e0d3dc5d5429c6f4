/*
 * Plays the game as a child would, in the running app: pieces are dragged, the help and difficulty
 * buttons are tapped, and the results are read from the saved model, the view and the clips heard.
 * A test usually writes a save, opens the scene, waits until the pieces have settled and then
 * acts, because input is refused during the opening. Time advances only through the app's run
 * calls, so the waits decide which stage of an animation a check sees.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "minigames/animal_puzzles/piece_picture.h"
#include "tests/minigames/animal_puzzles/animal_puzzles_fixture.h"

namespace Pebblix::Minigames::AnimalPuzzles::Testing {
namespace {

// Finds the animal's index in the table, or -1 for a name that is not there; callers must check
// before using it as an index.
int RowOf(const std::string& name) {
  const auto& table = AnimalPuzzlesView::animals();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].Name() == name) return static_cast<int>(i);
  }
  return -1;
}

// Runs a whole round without a save: level 1 means a 2x2 grid, so four loose pieces. Completing it
// must empty the placed numbers and reload the scene with the following animal.
TEST_F(AnimalPuzzlesTest, ANewPlayerPlacesEveryPieceAndTheNextAnimalFollows) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  auto model = Model();
  ASSERT_TRUE(model->Character);
  const int row = RowOf(*model->Character);
  ASSERT_GE(row, 0);
  EXPECT_EQ(model->Level, 1);
  ASSERT_EQ(Loose().size(), 4u);
  EXPECT_TRUE(View()->puzzle2x2->ActiveSelf());
  EXPECT_FALSE(View()->puzzle3x3->ActiveSelf());
  // The result is dropped on purpose: the opening's clips should not count towards the check after
  // the last piece.
  Played();

  PlaceAll();
  EXPECT_TRUE(Contains(Played(), "complete"));
  EXPECT_TRUE(model->Numbers && model->Numbers->empty());
  ASSERT_TRUE(RunUntilScene(kScene, 1));
  app->RunSeconds(4.5f);
  // The scene was loaded again with the animal of the next row.
  model = Model();
  // The modulo wraps the last row to the first: row 35 gives 36 % 36 = 0. The 36 has to agree with
  // the length of the animal table.
  EXPECT_EQ(*model->Character, AnimalPuzzlesView::animals()[(row + 1) % 36].Name());
  EXPECT_FALSE(model->NextState);
  EXPECT_EQ(Loose().size(), 4u);
}

// Level 2 is a 3x3 grid, so one placed piece leaves eight loose. The piece itself is hidden and
// its place's shadow becomes fully transparent, which lets the picture show there.
TEST_F(AnimalPuzzlesTest, APlacedPieceIsSavedAndHiddenAndItsPlaceUncovered) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"owl", 1, 2}));
  Puzzle* piece = Loose().front();
  Place* place = PlaceOf(piece);
  Played();
  DragTo(piece, place->GetNode());
  EXPECT_TRUE(Contains(Played(), "success"));
  EXPECT_EQ(*Model()->Numbers, std::set<int>{piece->Number()});
  EXPECT_FALSE(piece->GetNode()->ActiveSelf());
  EXPECT_EQ(place->shadowImage->color.a, 0);
  EXPECT_EQ(Loose().size(), 8u);
}

// The drop lands on a real place with another number, a stricter case than empty ground. The save
// holds no numbers at all, so reading the set afterwards also relies on the opening having created
// an empty one.
TEST_F(AnimalPuzzlesTest, APieceLetGoAnywhereButItsOwnPlaceGlidesBackToWhereItWasPickedUp) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"cat", 2, 1}));
  Puzzle* piece = Loose().front();
  // Read before the drag, since this is the spot the glide has to end on.
  const Engine::Vec2 rest = piece->Transform().AnchoredPosition();
  Played();
  DragTo(piece, OtherPlace(piece)->GetNode());
  EXPECT_TRUE(Contains(Played(), "drag-end"));
  EXPECT_FALSE(piece->successfullyPlaced);
  EXPECT_LT(Engine::Vec2::Distance(piece->Transform().AnchoredPosition(), rest), 1.0f);
  EXPECT_TRUE(Model()->Numbers->empty());
  // Tilted afresh, within the drawn range.
  EXPECT_GE(std::abs(piece->rotation), Puzzle::kMinTilt);
  EXPECT_LE(std::abs(piece->rotation), Puzzle::kMaxTilt);
}

TEST_F(AnimalPuzzlesTest, PiecesTakeNoInputBeforeTheyHaveFlownApart) {
  // During the opening every piece sits on its own place: a drag there would place it at once.
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"cow", 1, 1}, false));
  // One second is well inside the 3.4 seconds of the opening.
  app->RunSeconds(1);
  Puzzle* piece = Loose().front();
  Place* place = PlaceOf(piece);
  DragNode(piece->GetNode(), place->GetNode());
  // Waits for the full opening and settling, so an early touch that took effect late would show up
  // too.
  app->RunSeconds(kOpeningSeconds + kSettleSeconds);
  EXPECT_FALSE(piece->successfullyPlaced);
  EXPECT_TRUE(piece->GetNode()->ActiveSelf());
  EXPECT_TRUE(Model()->Numbers->empty());
  EXPECT_FALSE(Locked());
  const Engine::Color shade = place->shadowImage->color;
  EXPECT_FALSE(std::isnan(shade.a));
  // The shade must be back at its full value: a partly faded place would mean that the interrupted
  // opening or the early drag had left a trace.
  EXPECT_EQ(shade.a, place->shadowColor.a);
}

// Pieces 1, 5 and 9 of the 3x3 grid are saved as placed, so six stay loose and exactly those three
// places must be uncovered.
TEST_F(AnimalPuzzlesTest, ContinuingShowsTheSavedPictureWithItsPlacedPiecesHidden) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"dog", 3, 2, std::set<int>{1, 5, 9}}));
  auto model = Model();
  EXPECT_EQ(*model->Character, "dog");
  EXPECT_EQ(model->VariationIndex, 3);
  const auto& sprite = View()->PuzzleImage->sprite;
  EXPECT_EQ(sprite->source, AnimalPuzzlesView::PicturePath("dog", 3));
  // Decoded for the size it is shown at (780 of 1080 units on a 270-pixel-high window), not at
  // its own 1024 pixels, and not smaller for the pieces that show parts of it.
  ASSERT_TRUE(sprite->texture);
  // 780 / 1080 * 270 = 195 pixels; the margin of 4 leaves room for rounding while decoding.
  EXPECT_NEAR(sprite->texture->Width(), 195, 4);
  EXPECT_EQ(Loose().size(), 6u);
  for (int n : {1, 5, 9}) EXPECT_EQ(View()->PlaceOf(n)->shadowImage->color.a, 0) << n;
  EXPECT_GT(View()->PlaceOf(2)->shadowImage->color.a, 0);
  // Every loose piece shows the same picture, cut by its mesh.
  for (const Puzzle* piece : Loose()) {
    const auto* picture = dynamic_cast<const PiecePicture*>(piece->image.Get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Picture(), View()->PuzzleImage->sprite);
    EXPECT_FALSE(picture->meshIndices.empty());
    // Drawn from a texture of its own once the screen has shown it.
    EXPECT_TRUE(picture->Baked());
  }
}

// Follows one hint through its stages by time since the tap: at 0.1 s the hand heads for a piece,
// at 1.5 s it carries the copy, at 3 s it is near the place and at 4.5 s it is hidden again.
TEST_F(AnimalPuzzlesTest, TheHelpHandCarriesACopyOfALoosePieceToItsPlace) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"fox", 1, 1}));
  TapNode(Find<AnimalPuzzlesController>()->GetNode()->Find("Help/HelpButton"));
  app->RunSeconds(0.1f);
  ASSERT_EQ(Controller()->helpHandState, HelpHandState::GotoPuzzle);
  // Kept now, because the later checks need to know which piece the hint chose.
  Puzzle* target = Controller()->activePuzzle.Get();
  ASSERT_TRUE(target);
  app->RunSeconds(1.4f);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::GotoPlace);
  Engine::Image* ghost = Controller()->tempPuzzle.Get();
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->sprite, target->image->sprite);
  EXPECT_EQ(ghost->Transform().Size(), target->image->Transform().Size());
  // The copy must not catch touches, or it would block the pieces it passes over.
  EXPECT_FALSE(ghost->raycastTarget);
  app->RunSeconds(1.5f);
  const Engine::Vec2 hand = View()->HandImage->Transform().Position();
  EXPECT_LT(Engine::Vec2::Distance(hand, PlaceOf(target)->Transform().Position()), 40.0f);
  app->RunSeconds(1.5f);
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(Controller()->tempPuzzle);
  // The hint leaves the pieces as they were.
  EXPECT_EQ(Loose().size(), 4u);
}

// Each case opens the game afresh, brings it to one moment and asks for both help and the spoken
// name. Either both are refused or both are granted.
TEST_F(AnimalPuzzlesTest, HelpAndTheNameAreRefusedWhileTheyWouldDisturb) {
  struct Case {
    const char* when;
    float openFor;  // seconds after the scene opened
    bool holdPiece;
    bool refused;
  };
  const Case cases[] = {
      {"during the opening", 1, false, true},
      {"while a finger holds a piece", kOpeningSeconds + kSettleSeconds, true, true},
      {"at rest", kOpeningSeconds + kSettleSeconds, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"lion", 1, 1}, false));
    app->RunSeconds(c.openFor);
    if (c.holdPiece) Events()->InjectPointerDown(1, app->ScreenCenter(Loose().front()->GetNode()));
    app->RunFrames(2);
    Played();
    // The handlers are called directly instead of tapping the buttons, so the refusal has to come
    // from the controller.
    Controller()->OnHelpButtonClick();
    Controller()->OnSoundButtonClick();
    const auto heard = Played();
    EXPECT_EQ(Controller()->helpHandState == HelpHandState::Hidden, c.refused);
    const bool spoken = std::any_of(heard.begin(), heard.end(), [](const std::string& clip) { return clip.starts_with("game-object-lion-"); });
    EXPECT_EQ(spoken, !c.refused);
    // Lets the finger go before the next case, which uses the same pointer id.
    if (c.holdPiece) Events()->InjectPointerUp(1, app->ScreenCenter(Loose().front()->GetNode()));
    // Leaves time for a granted hint to run out before the scene is opened again.
    app->RunSeconds(4);
  }
}

// The first finger lifts while the second still holds a piece: one release must not unlock the
// help, which a plain on/off flag would do.
TEST_F(AnimalPuzzlesTest, TwoFingersKeepTheHelpLockedUntilBothLetGo) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"pig", 1, 2}));
  const std::vector<Puzzle*> pieces = Loose();
  Events()->InjectPointerDown(1, app->ScreenCenter(pieces[0]->GetNode()));
  Events()->InjectPointerDown(2, app->ScreenCenter(pieces[1]->GetNode()));
  app->RunFrames(2);
  Events()->InjectPointerUp(1, app->ScreenCenter(pieces[0]->GetNode()));
  app->RunFrames(2);
  EXPECT_TRUE(Locked());
  Events()->InjectPointerUp(2, app->ScreenCenter(pieces[1]->GetNode()));
  app->RunFrames(2);
  EXPECT_FALSE(Locked());
}

// Four spots have 4! = 24 arrangements. Over 2400 shuffles each is expected about 100 times, so a
// fair shuffle practically cannot miss one.
TEST_F(AnimalPuzzlesTest, TheShuffleReachesEveryArrangementOfTheSpots) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"bear", 1, 1}, false));
  const std::vector<Puzzle*> pieces = Loose();
  ASSERT_EQ(pieces.size(), 4u);
  std::vector<Engine::Vec2> spots;
  for (const Puzzle* p : pieces) spots.push_back(p->Position);
  std::set<std::vector<int>> seen;
  int unchanged = 0;
  constexpr int kRounds = 2400;
  for (int round = 0; round < kRounds; ++round) {
    // Every round starts from the same order; otherwise "unchanged" would compare with the first
    // order instead of the one just shuffled.
    for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i]->Position = spots[i];
    Controller()->ShufflePositions();
    std::vector<int> order;
    for (const Puzzle* p : pieces) {
      for (std::size_t k = 0; k < spots.size(); ++k) {
        if (p->Position == spots[k]) order.push_back(static_cast<int>(k));
      }
    }
    // A position that matches no spot would make the list shorter. Two pieces on one spot would
    // still give four entries, but such an order would appear as an extra member of the set.
    ASSERT_EQ(order.size(), 4u);
    seen.insert(order);
    unchanged += order == std::vector<int>{0, 1, 2, 3} ? 1 : 0;
  }
  EXPECT_EQ(seen.size(), 24u);
  // About 1 in 24 (100 of 2400); the old exchange of positions left the order as it was 41.7 % of the time.
  EXPECT_LT(unchanged, 200);
}

}  // namespace
}  // namespace Pebblix::Minigames::AnimalPuzzles::Testing

namespace Pebblix::Minigames::AnimalPuzzles::Testing {
namespace {

// Stop 3 selects level 3, a 4x4 grid with 16 pieces. The piece saved for the old 2x2 grid must not
// carry over, hence the empty set of numbers.
TEST_F(AnimalPuzzlesTest, AGridChosenInTheDifficultyPopupStartsANewAnimalOnIt) {
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"goat", 1, 1, std::set<int>{2}}));
  Engine::Node* root = Controller()->GetNode();
  TapNode(root->Find("DifficultyButton"));
  app->RunSeconds(0.8f);
  TapNode(root->Find("Popups/DifficultyPopup/Panel/Slider/Stop3"));
  app->RunSeconds(0.5f);
  TapNode(root->Find("Popups/DifficultyPopup/Panel/PlayButton"));
  app->RunSeconds(1.5f);
  // Looked up again instead of kept, since pointers taken before the new game may belong to a
  // scene that is gone.
  ASSERT_TRUE(Controller());
  auto model = Model();
  EXPECT_EQ(model->Level, 3);
  EXPECT_TRUE(model->HasProgress);
  ASSERT_TRUE(model->Numbers);
  EXPECT_TRUE(model->Numbers->empty());
  EXPECT_TRUE(View()->puzzle4x4->ActiveSelf());
  EXPECT_EQ(Loose().size(), 16u);
}

TEST_F(AnimalPuzzlesTest, TheHandNeverLeavesForAPlaceWithoutAPieceToCarry) {
  // The clip's later moment arrives although the hint found nothing: the hand stays at rest.
  ASSERT_NO_FATAL_FAILURE(OpenGame(Saved{"frog", 1, 1}));
  // Fires the clip's moment by hand with no help started, so the state is still Hidden when it
  // arrives.
  Controller()->OnHelpAnimationGotoPlace();
  EXPECT_EQ(Controller()->helpHandState, HelpHandState::Hidden);
  EXPECT_FALSE(Controller()->tempPuzzle);
}

}  // namespace
}  // namespace Pebblix::Minigames::AnimalPuzzles::Testing
