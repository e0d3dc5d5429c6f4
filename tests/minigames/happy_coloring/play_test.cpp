/*
 * Plays whole rounds through real taps and checks three things against each other: what the view
 * shows, what the model stores and which clips were started. The model keeps the chosen pencil and
 * palette as a pair in Colors and the painted regions in Dictionary, from layer index to hex
 * colour. Played() empties the list of clips heard so far, so it is called just before the action
 * whose sounds matter. Waits are part of the checks: some look at the app in the middle of an
 * animation, others after its end.
 */
#include <gtest/gtest.h>

#include "tests/minigames/happy_coloring/happy_coloring_fixture.h"

namespace Pebblix::Minigames::HappyColoring::Testing {
namespace {

constexpr const char* kTap = "pop";
constexpr const char* kSuccess = "success";
constexpr const char* kComplete = "level-up";

TEST_F(HappyColoringTest, ANewGameShowsTheBibUncolouredWithTheFirstPencilAndPalette) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(View()->ItemName(), "bib");
  ASSERT_TRUE(Model()->Colors);
  // The pencil comes first, the palette second.
  EXPECT_EQ(*Model()->Colors, (std::vector<int>{0, 0}));
  EXPECT_TRUE(Model()->HasProgress);
  EXPECT_EQ(SelectedPencil(), 0);
  // Pencil 0 is the last child of the pencils.
  EXPECT_EQ(PencilNumber(0)->GetNode()->SiblingIndex(), View()->pencils->ChildCount() - 1);
  EXPECT_EQ(PaletteOn(), 0);
  ASSERT_EQ(Layers().size(), 3u);
  for (Layer* layer : Layers()) EXPECT_FALSE(layer->IsDirty());
  EXPECT_EQ(Drawing()->CurrentColor(), PencilNumber(0)->Color());
  EXPECT_TRUE(View()->itemImage->sprite) << "the finished picture beside the drawing";
}

// Layer 0 is painted with pencil 3 and then with pencil 5: the second colour takes the place of
// the first under key 0, so the size stays 1.
TEST_F(HappyColoringTest, ATapColoursTheRegionInThePencilsColourAndKeepsOneEntryPerRegion) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ChoosePencil(3);
  EXPECT_EQ((*Model()->Colors)[0], 3) << "the chosen pencil is saved";
  Played();
  ASSERT_NO_FATAL_FAILURE(TapLayer(0));
  EXPECT_TRUE(Contains(Played(), kTap));
  EXPECT_TRUE(Layers()[0]->IsDirty());
  EXPECT_EQ(Layers()[0]->Color(), PencilNumber(3)->Color());
  EXPECT_EQ(Model()->Dictionary->at(0), HappyColoringView::ToHex(PencilNumber(3)->Color()));

  ChoosePencil(5);
  ASSERT_NO_FATAL_FAILURE(TapLayer(0));
  EXPECT_EQ(Model()->Dictionary->size(), 1u);
  EXPECT_EQ(Model()->Dictionary->at(0), HappyColoringView::ToHex(PencilNumber(5)->Color()));
  EXPECT_EQ(Layers()[0]->Color().a, 1.0f);

  // Beside every region (the paper's corner): no sound, nothing stored.
  Played();
  // Four units inside the rectangle's corner is still on the paper but on no region.
  const Engine::Rect paper = Drawing()->Transform().GetRect();
  app->Tap(Engine::Camera::Main()->WorldToScreenPoint(Drawing()->Transform().TransformPoint({paper.x + 4, paper.y + 4})));
  app->RunSeconds(0.2f);
  EXPECT_FALSE(Contains(Played(), kTap));
  EXPECT_EQ(Model()->Dictionary->size(), 1u);
  EXPECT_FALSE(Drawing()->Completed());
}

// The drawing a case starts from, the one that must follow it, and whether the level-up clip is
// expected on the way.
struct Finish {
  int level, variation;
  int nextLevel, nextVariation;
  bool levelEnds;
};

TEST_F(HappyColoringTest, AFinishedDrawingLeadsToTheNextAndALevelsLastToTheRainAndTheNextLevel) {
  const Finish cases[] = {
      {1, 0, 1, 1, false},  // bib → ball
      {7, 0, 8, 0, true},   // socks is the whole of level 7
      {9, 1, 1, 0, true},   // car-red, the very last, → bib
  };
  for (const Finish& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " drawing " + std::to_string(c.variation));
    ASSERT_NO_FATAL_FAILURE(OpenGame([&](MinigameModel& m) {
      m.Level = c.level;
      m.VariationIndex = c.variation;
      // Starts the drawing without colours, whatever the case before left in the model.
      m.Dictionary.reset();
    }));
    Played();
    ASSERT_NO_FATAL_FAILURE(ColourAll());
    EXPECT_TRUE(Drawing()->Completed());
    const Item* before = Drawing();
    // For a while there may be no drawing at all, so both conditions are needed. The limit of 14 s
    // leaves room for the longer ending of a level.
    ASSERT_TRUE(app->RunUntil([&] { return Drawing() && Drawing() != before; }, 14)) << "the scene comes again";
    const auto heard = Played();
    EXPECT_TRUE(Contains(heard, kSuccess));
    // Checked both ways: the clip must be heard at a level's end and must be absent between two
    // drawings of one level.
    EXPECT_EQ(Contains(heard, kComplete), c.levelEnds);
    EXPECT_EQ(Model()->Level, c.nextLevel);
    EXPECT_EQ(Model()->VariationIndex, c.nextVariation);
    EXPECT_TRUE(Model()->Dictionary->empty());
    app->RunSeconds(kShown);
    for (Layer* layer : Layers()) EXPECT_FALSE(layer->IsDirty());
  }
}

TEST_F(HappyColoringTest, TappingAFinishedDrawingDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ASSERT_NO_FATAL_FAILURE(ColourAll());
  ASSERT_TRUE(Drawing()->Completed());
  Played();
  // A new game paints with pencil 0, so pencil 6 would show if the tap still coloured the region.
  ChoosePencil(6);
  ASSERT_NO_FATAL_FAILURE(TapLayer(0));
  EXPECT_FALSE(Contains(Played(), kTap));
  EXPECT_NE(Layers()[0]->Color(), PencilNumber(6)->Color());
}

TEST_F(HappyColoringTest, ContinuingShowsTheColoursPencilAndPaletteAsTheyWereWithoutAPaletteChange) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  ChoosePalette(2);
  // Lets the pencils finish their slide, so that pencil 4 can be tapped and already has its colour
  // of palette 2 when that is read below.
  app->RunSeconds(2.5f);
  ChoosePencil(4);
  ASSERT_NO_FATAL_FAILURE(TapLayer(1));
  const Engine::Color painted = PencilNumber(4)->Color();
  // The colour was copied, so it outlives the old app; pointers to pencils or layers would not.
  Restart();
  Played();
  // Used in place of OpenGame, which would run on for the fade-in and so could hide a palette
  // change that had started and ended meanwhile.
  ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
  // Loading turns the saved palette on without the palette change a child's tap starts.
  EXPECT_EQ(Controller()->ChangingColorCounter(), 0);
  EXPECT_TRUE(View()->ToggleCanvasGroup->interactable);
  for (const std::string& clip : Played()) EXPECT_EQ(clip.find("click"), std::string::npos) << clip;
  app->RunSeconds(kShown);
  EXPECT_EQ(PaletteOn(), 2);
  EXPECT_EQ(SelectedPencil(), 4);
  EXPECT_EQ(PencilNumber(4)->ColorIndex(), 2);
  EXPECT_EQ(Drawing()->CurrentColor(), painted);
  ASSERT_EQ(Layers().size(), 3u);
  EXPECT_TRUE(Layers()[1]->IsDirty());
  // Compared as hex because that is the form in which the colour was saved.
  EXPECT_EQ(HappyColoringView::ToHex(Layers()[1]->Color()), HappyColoringView::ToHex(painted));
  EXPECT_FALSE(Layers()[0]->IsDirty());
}

TEST_F(HappyColoringTest, RetryWipesTheColoursAndKeepsDrawingPencilAndPalette) {
  ASSERT_NO_FATAL_FAILURE(OpenGame([](MinigameModel& m) {
    m.Level = 3;
    m.VariationIndex = 2;
  }));
  ChoosePalette(1);
  app->RunSeconds(2.5f);
  ChoosePencil(6);
  ASSERT_NO_FATAL_FAILURE(TapLayer(0));
  // Calls the button's handler directly. Only the region colours go; level 3, drawing 2 is loaded
  // again, which is why the orange is expected below.
  Controller()->OnRetryButtonClick();
  const Item* before = Drawing();
  ASSERT_TRUE(app->RunUntil([&] { return Drawing() && Drawing() != before; }, 5));
  app->RunSeconds(kShown);
  EXPECT_EQ(View()->ItemName(), "orange");
  EXPECT_EQ(SelectedPencil(), 6);
  EXPECT_EQ(PaletteOn(), 1);
  EXPECT_TRUE(Model()->Dictionary->empty());
  for (Layer* layer : Layers()) EXPECT_FALSE(layer->IsDirty());
}

TEST_F(HappyColoringTest, APaletteChangeSlidesEveryPencilAndRefusesAnotherUntilTheLastIsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // The resting places are noted before anything moves, to be compared after the slide.
  std::vector<Engine::Vec2> rest;
  for (Pencil* pencil : View()->PencilArray()) rest.push_back(pencil->Transform().AnchoredPosition());
  ChoosePalette(1);
  EXPECT_FALSE(View()->ToggleCanvasGroup->interactable);
  // One count for each pencil still to come back; the palettes take taps again when it reaches 0.
  EXPECT_EQ(Controller()->ChangingColorCounter(), 8);
  // This tap comes about 0.1 s after the first, well within the slide, so the saved palette must
  // stay 1.
  ChoosePalette(2);
  EXPECT_EQ((*Model()->Colors)[1], 1) << "refused while the pencils move";
  app->RunSeconds(0.35f);
  EXPECT_NE(View()->PencilArray().front()->Transform().AnchoredPosition().x, rest.front().x) << "the first pencil is out";
  // The last pencil starts 0.7 s late and takes about 2/3 s.
  app->RunSeconds(1.6f);
  EXPECT_TRUE(View()->ToggleCanvasGroup->interactable);
  EXPECT_EQ(Controller()->ChangingColorCounter(), 0);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    Pencil* pencil = View()->PencilArray()[i];
    EXPECT_EQ(pencil->ColorIndex(), 1);
    // Exact equality: a pencil has to end on its resting place, or repeated changes would shift it
    // little by little.
    EXPECT_EQ(pencil->Transform().AnchoredPosition().x, rest[i].x);
  }
  // Pencil 0 was not tapped again, so the drawing's colour must follow the palette by itself.
  EXPECT_EQ(Drawing()->CurrentColor(), PencilNumber(0)->Colors[1]);
}

}  // namespace
}  // namespace Pebblix::Minigames::HappyColoring::Testing
