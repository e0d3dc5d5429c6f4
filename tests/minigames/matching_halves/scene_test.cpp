// The scene's content: the objects it plays with, the row they fill, and the background's shift
// by the screen's shape.
#include "matching_halves_fixture.h"

#include <set>

#include "common/localization/localization.h"
#include "minigames/matching_halves/bg_offset.h"
#include "minigames/matching_halves/matching_halves_scene.h"

namespace Pebblix::Minigames::MatchingHalves::Testing {
namespace {

TEST_F(MatchingHalvesTest, EveryObjectHasAPictureAndANameAndThereAreMoreThanSpots) {
  ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
  const auto& items = View()->gameItems;
  ASSERT_EQ(items.size(), GameItemKeys().size());
  // Five objects for each initial place is the least allowed, so exactly five times as many still
  // passes.
  EXPECT_GE(items.size(), 5 * View()->InitialPlaces.size());
  std::set<std::string> keys;
  for (const auto& item : items) {
    SCOPED_TRACE(item.key);
    // insert reports false for a key that is already in the set, so two objects with the same key
    // fail here, while the loop goes on to the remaining objects.
    EXPECT_TRUE(keys.insert(item.key).second);
    ASSERT_TRUE(item.sprite);
    EXPECT_FALSE(Common::Localization::Localization::GetValue("gameObject." + item.key).empty());
  }
}

// RowObjects needs no scene, only a list and a length. With a length of 4, six objects are cut to
// a, b, c, d, and three objects start again to give a, b, c, a. An empty list must give an empty
// row, not four blank objects.
TEST(MatchingHalvesRowTest, TheRowStartsWithTheRightObjectAndWrapsRoundAShortList) {
  using GameItem = MatchingHalvesView::GameItem;
  struct Case {
    std::vector<std::string> items;
    std::vector<std::string> row;
  };
  const Case cases[] = {
      {{"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d"}},
      {{"a", "b", "c"}, {"a", "b", "c", "a"}},
      {{"a"}, {"a", "a", "a", "a"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<GameItem> items;
    // The null picture is enough because only the keys are compared.
    for (const std::string& key : c.items) items.push_back({nullptr, key});
    std::vector<std::string> row;
    for (const GameItem& item : MatchingHalvesView::RowObjects(items, 4)) row.push_back(item.key);
    EXPECT_EQ(row, c.row);
  }
}

TEST_F(MatchingHalvesTest, TheBackgroundShiftsByTheScreensShape) {
  struct Case {
    int width;
    int height;
    float shift;  // of the largest offset
  };
  // 2.16:1 not at all, 16:9 about a third, 4:3 fully; outside those the canvas is letterboxed.
  const Case cases[] = {{2333, 1080, 0}, {1920, 1080, 0.349f}, {1440, 1080, 1}, {3000, 1000, 0}, {1000, 1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Dividing both sides by 4 keeps the shape with a smaller screen. 1920x1080 becomes 480x270,
    // while 2333 is rounded down to 583, so the ratio can differ slightly from the one in the
    // table.
    width = c.width / 4;
    height = c.height / 4;
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenDirectly());
    auto* offset = Find<BgOffset>();
    ASSERT_TRUE(offset);
    // The expected place is a share of the object's own maxOffset, so changing that limit does not
    // break the test. The tolerance of 2 units is absolute and is the same for every shape.
    EXPECT_NEAR(offset->bgImage->Transform().AnchoredPosition().x, offset->maxOffset * c.shift, 2.0f);
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::MatchingHalves::Testing
