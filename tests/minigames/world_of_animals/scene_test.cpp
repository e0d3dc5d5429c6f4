// The scene's content against the continent table and the map's geometry, the level keys, and
// the bottom buttons on a narrow screen.
#include "engine/core/log.h"
#include "engine/widgets/layout_group.h"
#include "minigames/world_of_animals/map_layout.h"
#include "minigames/world_of_animals/world_of_animals_tables.h"
#include "world_of_animals_fixture.h"

namespace Pebblix::Minigames::WorldOfAnimals::Testing {
namespace {

// Checks each table entry against four sources: the geometry, the map's places, the panel's
// animals and their outlines. A name missing from one of them would leave an animal that cannot be
// offered or dropped.
TEST_F(WorldOfAnimalsTest, EveryAnimalOfTheTableHasAPlaceOnTheMapAndANodeInThePanel) {
  SetProgress({1, 0, std::nullopt, ""});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const Locations table;
  int slots = 0;
  for (const std::string& location : Locations::Keys()) {
    SCOPED_TRACE(location);
    const Location* entry = table.Item(location);
    ASSERT_TRUE(entry);
    ASSERT_GT(MapLayout::Tiles(location).Count(), 0);
    for (const LocationView& view : entry->Views) {
      for (const std::string& animal : view.Animals) {
        ++slots;
        EXPECT_TRUE(MapLayout::PlacePosition(location, animal)) << animal;
        EXPECT_TRUE(TheMap()->animals->Find(location)->Find(animal)) << animal;
        EXPECT_TRUE(Panel()->GetAnimal(location, animal)) << animal;
        EXPECT_TRUE(Panel()->outlineImageContainer->Find(location)->Find(animal)) << animal;
      }
    }
  }
  // 80 slots share 58 different animals, so 22 slots repeat an animal that another slot already
  // has. Changing the table means changing both numbers.
  EXPECT_EQ(slots, 80);
  EXPECT_EQ(Locations::AllAnimals().size(), 58u);
}

// Levels count from 1 and the keys from 0, so level 1 is keys[0] and level 7 is keys[6]. Numbers
// outside that range give an empty key and a warning that names the level.
TEST(WorldOfAnimalsLevelTest, LevelsNameTheContinentsInOrderAndAnythingElseNothing) {
  const std::vector<std::string>& keys = Locations::Keys();
  for (int level = 1; level <= 7; ++level) EXPECT_EQ(WorldOfAnimalsView::LevelToLocationKey(level), keys[static_cast<std::size_t>(level - 1)]);
  for (int level : {0, 8, -3}) {
    Engine::LogCapture log;
    EXPECT_EQ(WorldOfAnimalsView::LevelToLocationKey(level), "");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "LevelToLocationKey() unknown level " + std::to_string(level)));
  }
}

// Differs from its base just in the window: 480 by 360 is 4:3.
class WorldOfAnimalsNarrowTest : public WorldOfAnimalsTest {
 protected:
  Engine::Testing::TestApp::Options AppOptions() const override {
    auto options = WorldOfAnimalsTest::AppOptions();
    options.width = 480;
    options.height = 360;
    return options;
  }
};

TEST_F(WorldOfAnimalsNarrowTest, AtFourToThreeTheBottomButtonsCloseUpAndThePanelNarrows) {
  SetProgress({1, 0, std::nullopt, ""});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(View()->bottomGridLayoutGroup->spacing, (Engine::Vec2{15, 0}));
  // A quarter narrower than the full 300, so 225 units, give or take half a unit for rounding.
  EXPECT_NEAR(Panel()->LayoutRect().Size().x, 0.75f * 300, 0.5f);
}

TEST_F(WorldOfAnimalsTest, AtSixteenToNineTheBottomButtonsKeepTheirSpacing) {
  SetProgress({1, 0, std::nullopt, ""});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_EQ(View()->bottomGridLayoutGroup->spacing, (Engine::Vec2{40, 0}));
  // The panel need not be at its full width here, just above 270, well clear of the 225 of the
  // narrow screen.
  EXPECT_GT(Panel()->LayoutRect().Size().x, 0.9f * 300);
}

}  // namespace
}  // namespace Pebblix::Minigames::WorldOfAnimals::Testing
