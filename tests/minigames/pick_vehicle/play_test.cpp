// Playing through drags: the right vehicle snaps onto its outline and the round moves on to the
// next vehicle of the cycle; wrong or far drops glide back with a hint; the vehicles grow as
// they near the outline; nothing takes input while it appears or once the round is won.
#include <cmath>
#include <limits>

#include "common/localization/localization.h"
#include "engine/ui/text.h"
#include "pick_vehicle_fixture.h"

namespace Pebblix::Minigames::PickVehicle::Testing {
namespace {

TEST_F(PickVehicleTest, TheRightVehicleSnapsInAndTheNextRoundAsksForTheNextVehicleOfTheCycle) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  EXPECT_EQ(RightKey(), CycleKey());
  const std::vector<int> cycle = *Model()->Variations;
  Item* right = RightItem();
  ASSERT_TRUE(right);
  const std::string key = right->GetNode()->Name();

  DragNode(right->GetNode(), Outline(), 0.4f);
  EXPECT_TRUE(right->successfullyPlaced);
  EXPECT_TRUE(Controller()->StepCompleted);
  EXPECT_TRUE(HelpLocked());
  auto heard = Played();
  EXPECT_TRUE(Contains(heard, "success"));
  EXPECT_TRUE(Contains(heard, "vehicle-" + key + "-en"));
  // It settles with its picture exactly on the outline, at full size.
  app->RunSeconds(1);
  EXPECT_LT(Engine::Vec2::Distance(right->animationTranform->Transform().Position(), Outline()->Transform().Position()), 1.0f);
  EXPECT_FLOAT_EQ(right->animationTranform->Transform().LocalScale().x, 1.0f);
  EXPECT_FALSE(right->Enabled());
  EXPECT_EQ(Model()->VariationIndex, 1);

  // The name, the praise, the vehicle's own sound, the falling vehicles; then the next round.
  ASSERT_TRUE(app->RunUntil([&] { return !View()->title.title->text.empty(); }, 3));
  EXPECT_EQ(View()->title.title->text, Common::Localization::Localization::GetValue("pickVehicle." + key));
  const PickVehicleController* first = Controller();
  ASSERT_TRUE(app->RunUntil([&] { return Controller()->finalAnimator->Enabled(); }, 10));
  heard = Played();
  bool praised = false, ownSound = false;
  for (const std::string& clip : heard) {
    praised |= clip.rfind("phrase-pick-vehicle-1.", 0) == 0 && clip[22] >= '1' && clip[22] <= '4';
    const bool spoken = clip.size() > 3 && clip.compare(clip.size() - 3, 3, "-en") == 0;
    ownSound |= clip.rfind("vehicle-", 0) == 0 && !spoken;
  }
  EXPECT_TRUE(praised);
  EXPECT_TRUE(ownSound);
  ASSERT_TRUE(RunUntilNextRound(first));
  EXPECT_EQ(*Model()->Variations, cycle);
  EXPECT_EQ(RightKey(), View()->gameItems[cycle[1]].key);
  // The game keeps nothing for the menu to offer: it opens without the continue popup.
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(PickVehicleTest, ADropIsJudgedWhereTheFingerLetGo) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  struct Case {
    const char* what;
    bool right;
    Engine::Vec2 offset;  // of the picture from the outline, where the finger lets go
    bool placed;
  };
  const Case cases[] = {
      {"a wrong vehicle right on the outline", false, {0, 0}, false},
      {"the right vehicle 51 away", true, {51, 0}, false},
      {"the right vehicle 49 away", true, {0, -49}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Item* item = c.right ? RightItem() : WrongItem();
    ASSERT_TRUE(item);
    const Engine::Vec2 rest = item->Transform().Position();
    InitialPlace* home = item->GetNode()->Parent()->GetComponent<InitialPlace>();
    DropAt(item, Outline()->Transform().Position() + c.offset);
    EXPECT_EQ(item->successfullyPlaced, c.placed);
    const auto heard = Played();
    if (c.placed) {
      EXPECT_TRUE(Contains(heard, "success"));
      continue;
    }
    EXPECT_TRUE(Contains(heard, "drag-end"));
    bool hint = false;
    for (const std::string& clip : heard) hint |= clip.rfind("phrase-pick-vehicle-1.", 0) == 0 && clip[22] >= '5' && clip[22] <= '7';
    EXPECT_TRUE(hint);
    app->RunSeconds(1.2f);
    EXPECT_EQ(item->GetNode()->Parent(), home->GetNode());
    EXPECT_LT(Engine::Vec2::Distance(item->Transform().Position(), rest), 1.0f);
    EXPECT_FALSE(Controller()->StepCompleted);
  }
}

TEST_F(PickVehicleTest, AVehicleCaughtWhileItGlidesBackStillGoesHomeAndTheHandStillFindsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  Item* right = RightItem();
  InitialPlace* home = View()->RightItemPlace();
  const Engine::Vec2 rest = right->Transform().Position();
  const Engine::Vec2 far = rest + Engine::Vec2{0, 300};
  app->Drag(Screen(rest), Screen(far), 0.3f);
  app->RunSeconds(0.05f);
  ASSERT_TRUE(right->Returning());
  // Caught in mid-flight and let go again.
  const Engine::Vec2 midway = right->Transform().Position();
  app->Drag(Screen(midway), Screen(midway + Engine::Vec2{200, 0}), 0.3f);
  app->RunSeconds(1.5f);
  EXPECT_EQ(right->GetNode()->Parent(), home->GetNode());
  EXPECT_LT(Engine::Vec2::Distance(right->Transform().Position(), rest), 1.0f);
  EXPECT_EQ(home->SlotItem(), right);
  // It waits small again.
  EXPECT_NEAR(right->animationTranform->Transform().LocalScale().x, Item::kSmallest, 0.01f);
  Controller()->OnHelpAnimationStarted();
  EXPECT_EQ(Controller()->activeItem.Get(), right);
}

TEST_F(PickVehicleTest, VehiclesGrowAsTheyNearTheOutline) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  Item* item = WrongItem();
  Engine::Node* picture = item->animationTranform.Get();
  EXPECT_NEAR(picture->Transform().LocalScale().x, Item::kSmallest, 0.001f);
  const Engine::Vec2 rest = item->Transform().Position();
  const Engine::Vec2 outline = Outline()->Transform().Position();
  const Engine::Vec2 halfway{(rest.x + outline.x) / 2, (rest.y + outline.y) / 2};
  Events()->InjectPointerDown(0, Screen(rest));
  app->RunFrame();
  Events()->InjectPointerMove(0, Screen(halfway));
  app->RunFrames(2);
  EXPECT_NEAR(picture->Transform().LocalScale().x, 0.65f, 0.02f);
  Events()->InjectPointerMove(0, Screen(outline));
  app->RunFrames(2);
  EXPECT_NEAR(picture->Transform().LocalScale().x, 1.0f, 0.01f);
  Events()->InjectPointerUp(0, Screen(outline));
  app->RunSeconds(1.5f);
  EXPECT_NEAR(picture->Transform().LocalScale().x, Item::kSmallest, 0.01f);
}

TEST(PickVehicleScaleTest, AWayOfNoLengthShowsTheVehicleAtFullSizeInsteadOfVanishing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float distance;
    float way;
    float scale;
  };
  const Case cases[] = {{500, 500, 0.3f}, {250, 500, 0.65f}, {0, 500, 1}, {800, 500, 0.3f},
                        {0, 0, 1},        {10, 0, 1},        {10, 0.5f, 1}, {10, nan, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " of " + std::to_string(c.way));
    const float s = Item::ScaleFor(c.distance, c.way);
    EXPECT_FALSE(std::isnan(s));
    EXPECT_NEAR(s, c.scale, 1e-5f);
  }
}

TEST_F(PickVehicleTest, NothingTakesInputWhileItAppearsOrOnceTheRoundIsWon) {
  // The places fill 0.5 s after the scene wakes, and each vehicle waits 0.7 s more.
  ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
  ASSERT_TRUE(app->RunUntil([&] { return View()->RightItemPlace() != nullptr; }, 3));
  Item* right = RightItem();
  ASSERT_TRUE(right && right->waitingForAppear);
  Played();
  TapNode(right->GetNode());
  DragNode(right->GetNode(), Outline());
  EXPECT_FALSE(right->successfullyPlaced);
  EXPECT_FALSE(Contains(Played(), "vehicle-" + right->GetNode()->Name() + "-en"));

  ASSERT_TRUE(RunUntilRoundTakesInput());
  TapNode(right->GetNode());
  EXPECT_TRUE(Contains(Played(), "vehicle-" + right->GetNode()->Name() + "-en"));
  // A second finger holds a wrong vehicle while the first places the right one.
  Item* wrong = WrongItem();
  const Engine::Vec2 rest = wrong->Transform().Position();
  Events()->InjectPointerDown(1, Screen(rest));
  app->RunFrame();
  Events()->InjectPointerMove(1, Screen(rest + Engine::Vec2{0, 200}));
  app->RunFrame();
  DragNode(right->GetNode(), Outline());
  ASSERT_TRUE(Controller()->StepCompleted);
  Played();
  Events()->InjectPointerUp(1, Screen(Outline()->Transform().Position()));
  app->RunFrame();
  EXPECT_FALSE(wrong->successfullyPlaced);
  EXPECT_FALSE(Contains(Played(), "drag-end"));
  app->RunSeconds(1);
  EXPECT_LT(Engine::Vec2::Distance(wrong->Transform().Position(), rest), 1.0f);
  // Once the round is won no vehicle can be taken.
  DragNode(wrong->GetNode(), Outline());
  EXPECT_FALSE(wrong->successfullyPlaced);
  EXPECT_LT(Engine::Vec2::Distance(wrong->Transform().Position(), rest), 1.0f);
}

}  // namespace
}  // namespace Pebblix::Minigames::PickVehicle::Testing
