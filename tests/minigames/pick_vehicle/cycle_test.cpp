// The cycle through all vehicles: kept across reloads and app restarts, a new shuffled cycle
// after the last vehicle, and a saved cycle that does not fit repaired, never trusted.
#include <algorithm>
#include <numeric>

#include "common/model/model_manager.h"
#include "engine/platform/core/preferences.h"
#include "pick_vehicle_fixture.h"

namespace Pebblix::Minigames::PickVehicle::Testing {
namespace {

// Sorting and comparing with 0 to count - 1 catches repeats, gaps, values out of range and a wrong
// length in one step. For a count of 3, {2, 0, 1} passes, while {0, 0, 2} and {0, 1} fail.
bool IsPermutation(const std::vector<int>& order, std::size_t count) {
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(count);
  std::iota(all.begin(), all.end(), 0);
  return sorted == all;
}

// Filling from the back gives a known order: a count of 4 yields 3, 2, 1, 0. The tests can then
// work out which vehicle stands at a given place of the cycle.
std::vector<int> Reversed(std::size_t count) {
  std::vector<int> order(count);
  std::iota(order.rbegin(), order.rend(), 0);
  return order;
}

TEST_F(PickVehicleTest, AGameLeftMidCycleAsksForTheSameVehicleAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  const std::size_t count = View()->gameItems.size();
  Model()->Variations = Reversed(count);
  Model()->VariationIndex = 5;
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  EXPECT_EQ(*Model()->Variations, Reversed(count));
  EXPECT_EQ(Model()->VariationIndex, 5);
  // Place i of the reversed order holds count - 1 - i, so with 10 vehicles place 5 would ask for
  // gameItems[4].
  EXPECT_EQ(RightKey(), View()->gameItems[count - 1 - 5].key);
}

TEST_F(PickVehicleTest, AfterTheLastVehicleOfACycleANewShuffledCycleBegins) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  const std::size_t count = View()->gameItems.size();
  Model()->Variations = Reversed(count);
  // This is the last valid place. The reversed order holds 0 there, which is why the round below
  // must ask for gameItems[0].
  Model()->VariationIndex = static_cast<int>(count) - 1;
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  EXPECT_EQ(RightKey(), View()->gameItems[0].key);
  // The pointer is kept only for comparison: RunUntilNextRound takes a controller at another
  // address as the sign that the next round has loaded.
  const PickVehicleController* last = Controller();
  DragNode(RightItem()->GetNode(), Outline());
  ASSERT_TRUE(app->RunUntil([&] { return Model()->VariationIndex == 0; }, 3));
  ASSERT_TRUE(RunUntilNextRound(last));
  ASSERT_TRUE(Model()->Variations);
  EXPECT_TRUE(IsPermutation(*Model()->Variations, count));
  // The old order is a permutation too, so the check above would also pass if only the index had
  // gone back to 0. This one shows that the order itself was replaced.
  EXPECT_NE(*Model()->Variations, Reversed(count));
  EXPECT_EQ(RightKey(), CycleKey());
}

TEST_F(PickVehicleTest, ASavedCycleThatDoesNotFitIsRepaired) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  const int count = static_cast<int>(View()->gameItems.size());
  std::vector<int> duplicate = Reversed(count);
  // The first entry now repeats the second, so the vehicle count - 1 is lost although the length
  // is still right.
  duplicate[0] = duplicate[1];
  std::vector<int> outside = Reversed(count);
  // Valid entries end at count - 1, so this is the smallest value that is too large.
  outside[0] = count;
  struct Case {
    const char* what;
    std::optional<std::vector<int>> variations;
    int index;
    // Set for the two cases whose order is a full permutation and whose index alone is out of
    // range. It adds the check that the asked vehicle matches the cycle in the model.
    bool keepsOrder;
  };
  const Case cases[] = {
      {"a vehicle twice", duplicate, 3, false},
      {"a vehicle that does not exist", outside, 3, false},
      {"too short a cycle", std::vector<int>{0, 1, 2}, 1, false},
      {"a place past the end", Reversed(count), count, true},
      {"a negative place", Reversed(count), -2, true},
      {"a place without a cycle", std::nullopt, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model()->Variations = c.variations;
    Model()->VariationIndex = c.index;
    // Set on purpose, so that the check for false below shows that opening the game clears it.
    Model()->HasProgress = true;
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenRound());
    ASSERT_TRUE(Model()->Variations);
    EXPECT_TRUE(IsPermutation(*Model()->Variations, count));
    EXPECT_EQ(Model()->VariationIndex, 0);
    EXPECT_FALSE(Model()->HasProgress);
    if (c.keepsOrder) {
      // A new cycle begins: the first of a cycle is shuffled anew.
      EXPECT_EQ(RightKey(), CycleKey());
    }
    EXPECT_TRUE(RightItem());
  }
}

TEST_F(PickVehicleTest, TheCycleOutlivesTheFreshModelTheMenuStartsTheGameWith) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  // A copy is needed because the model that holds the cycle is replaced further down.
  const std::vector<int> cycle = *Model()->Variations;
  const PickVehicleController* first = Controller();
  DragNode(RightItem()->GetNode(), Outline());
  ASSERT_TRUE(RunUntilNextRound(first));
  ASSERT_EQ(Model()->VariationIndex, 1);
  // What a tile does for a game without progress, after an app restart.
  ASSERT_NO_FATAL_FAILURE(Restart());
  // The new model carries no cycle, so the order and place found after opening must have been
  // remembered outside it.
  Common::Model::ModelManager::Instance()->AppModel.SetMinigame(scene, std::make_shared<Common::Model::MinigameModel>());
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  EXPECT_EQ(*Model()->Variations, cycle);
  EXPECT_EQ(Model()->VariationIndex, 1);
  EXPECT_EQ(RightKey(), View()->gameItems[cycle[1]].key);
  EXPECT_FALSE(Model()->HasProgress);
}

TEST_F(PickVehicleTest, ARememberedCycleThatDoesNotReadOrFitStartsANewOne) {
  // The texts spoil the order, the bar or the place in turn: "1,2,3" has no bar, "|4" has no
  // order, "0,1|2|3" has a bar too many, and "99|0" reads well but names a vehicle out of range.
  const char* cases[] = {"", "garbage", "1,2,3", "0,1|", "|4", "0,1|2|3", "3,3,3|1", "99|0", "1,x|0"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Engine::Preferences::SetString(PickVehicleView::kCycleKey, text);
    // A model that still had a valid cycle could hide the stored text, so each case starts with a
    // fresh one.
    Common::Model::ModelManager::Instance()->AppModel.SetMinigame(scene, std::make_shared<Common::Model::MinigameModel>());
    ASSERT_NO_FATAL_FAILURE(OpenRound());
    ASSERT_TRUE(Model()->Variations);
    EXPECT_TRUE(IsPermutation(*Model()->Variations, View()->gameItems.size()));
    EXPECT_EQ(Model()->VariationIndex, 0);
    EXPECT_EQ(RightKey(), CycleKey());
    ASSERT_NO_FATAL_FAILURE(Restart());
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::PickVehicle::Testing
