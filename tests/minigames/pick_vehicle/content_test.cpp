// The content: every vehicle with its picture, outline, name and phrases, the three categories
// each round needs, and the choice of the three vehicles of a round.
#include <set>

#include "common/localization/localization.h"
#include "minigames/pick_vehicle/pick_vehicle_tables.h"
#include "pick_vehicle_fixture.h"

namespace Pebblix::Minigames::PickVehicle::Testing {
namespace {

using GameItem = PickVehicleView::GameItem;

TEST_F(PickVehicleTest, EveryVehicleHasItsPicturesNameAndPhrasesAndEveryCategoryIsThere) {
  ASSERT_NO_FATAL_FAILURE(OpenRound());
  const auto& items = View()->gameItems;
  ASSERT_EQ(items.size(), Vehicles().size()) << "a picture is missing";
  EXPECT_TRUE(PickVehicleView::HasEveryCategory(items));
  std::set<std::string> keys;
  for (const GameItem& item : items) {
    SCOPED_TRACE(item.key);
    // Pictures and outlines are looked up by key further down, so a repeated key would make two
    // vehicles share them.
    EXPECT_TRUE(keys.insert(item.key).second);
    EXPECT_NE(item.category, PickVehicleCategory::None);
    EXPECT_FALSE(item.speechVariants.empty());
    EXPECT_FALSE(Common::Localization::Localization::GetValue("pickVehicle." + item.key).empty());
    // Each start place's holder and the outline place have the vehicle's picture.
    for (Item* holder : Items()) {
      // The child's name has to equal the vehicle's key, and every holder carries a child for each
      // vehicle, not just for the one it shows. OpenRound has already waited until each start
      // place has an item, so the holder is not null here.
      Engine::Node* picture = holder->GetNode()->Find(item.key);
      ASSERT_TRUE(picture);
      EXPECT_TRUE(picture->GetComponent<Engine::Image>()->sprite);
      EXPECT_TRUE(picture->GetComponent<Engine::Animator>());
    }
    // The place follows the same naming rule as the holders: one child for each vehicle under
    // outlineWtap, found by key.
    Engine::Node* outline = ThePlace()->outlineWtap->Find(item.key);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->GetComponent<Engine::Image>()->sprite);
  }
}

// Candidates puts the right vehicle first, then takes the first vehicle in list order from each
// category not used yet. With boat, ship, car, bus and jet it gives boat, car, jet: ship repeats
// boat's category and bus repeats car's. If that leaves fewer than three, passed-over vehicles
// fill in, so ship comes after car although it stands before it in the list. Too short a list
// gives fewer than three, down to the right vehicle alone.
TEST(PickVehicleCandidatesTest, TheThreeComeFromThreeCategoriesAndAMissingCategoryIsFilledIn) {
  const auto water = PickVehicleCategory::Water, sky = PickVehicleCategory::Sky, ground = PickVehicleCategory::Ground;
  // Only the key and the category matter to these cases, so the other fields stay empty.
  auto item = [](const char* key, PickVehicleCategory category) { return GameItem{key, "", {}, category}; };
  struct Case {
    const char* what;
    std::vector<GameItem> others;
    std::vector<std::string> keys;
  };
  const GameItem right = item("boat", water);
  const Case cases[] = {
      {"the first of each other category", {right, item("ship", water), item("car", ground), item("bus", ground), item("jet", sky)},
       {"boat", "car", "jet"}},
      {"no third category", {right, item("ship", water), item("car", ground), item("bus", ground)}, {"boat", "car", "ship"}},
      {"nothing but its own category", {right, item("ship", water)}, {"boat", "ship"}},
      {"alone", {right}, {"boat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> keys;
    // The keys are collected in the order returned, so the comparison checks the order as well as
    // the choice.
    for (const GameItem& chosen : PickVehicleView::Candidates(right, c.others)) keys.push_back(chosen.key);
    EXPECT_EQ(keys, c.keys);
  }
  // With the game's own vehicles every round shows three categories.
  std::vector<GameItem> all;
  for (const Vehicle& v : Vehicles()) all.push_back(item(v.key.c_str(), v.category));
  for (const GameItem& asked : all) {
    SCOPED_TRACE(asked.key);
    // A set holds each category once, so two chosen vehicles of the same category would leave
    // fewer than 3 entries.
    std::set<PickVehicleCategory> categories;
    for (const GameItem& chosen : PickVehicleView::Candidates(asked, all)) categories.insert(chosen.category);
    EXPECT_EQ(categories.size(), 3u);
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::PickVehicle::Testing
