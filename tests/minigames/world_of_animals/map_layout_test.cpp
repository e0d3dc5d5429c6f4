// The map geometry against the continent table: every animal's drop place lies inside its view's
// window on the narrowest and the widest screen, clear of the side panel at the right edge and of
// the buttons in the bottom-left corner, and the map's tiles reach past every window, so no view
// shows the edge of the map.
#include "minigames/world_of_animals/map_layout.h"

#include "minigames/world_of_animals/world_of_animals_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Pebblix::Minigames::WorldOfAnimals::MapLayout {
namespace {

constexpr float kScreenHeight = 1080;
constexpr float kPlaceRadius = 100;
constexpr float kScreenWidths[] = {1440, 2333};  // 4:3 and 2.16:1
constexpr float kPanelWidth = 300;
// The back and help buttons: 30 from the corner, two of 120 with 40 between.
constexpr float kButtonsRight = 30 + 120 + 40 + 120;
constexpr float kButtonsTop = 30 + 120;

TEST(MapLayoutTest, EveryPlaceLiesInsideItsViewOnEveryScreen) {
  Locations locations;
  for (const std::string& key : Locations::Keys()) {
    for (const LocationView& view : locations.Item(key)->Views) {
      for (const std::string& animal : view.Animals) {
        std::optional<Engine::Vec2> place = PlacePosition(key, animal);
        ASSERT_TRUE(place.has_value()) << key << " " << animal;
        // With the map at the view's position, the place is at position + place on screen.
        const Engine::Vec2 onScreen = view.Position + *place;
        for (float width : kScreenWidths) {
          const float left = -width / 2, bottom = -kScreenHeight / 2;
          EXPECT_GE(onScreen.x - kPlaceRadius, left) << key << " " << animal;
          EXPECT_LE(onScreen.x + kPlaceRadius, width / 2 - kPanelWidth) << key << " " << animal;
          EXPECT_LE(std::abs(onScreen.y) + kPlaceRadius, kScreenHeight / 2) << key << " " << animal;
          const bool overButtons =
              onScreen.x - kPlaceRadius < left + kButtonsRight && onScreen.y - kPlaceRadius < bottom + kButtonsTop;
          EXPECT_FALSE(overButtons) << key << " " << animal;
        }
      }
    }
  }
}

TEST(MapLayoutTest, TheMapCoversEveryViewOnTheWidestScreen) {
  Locations locations;
  for (const std::string& key : Locations::Keys()) {
    const TileGrid grid = Tiles(key);
    ASSERT_GT(grid.Count(), 0) << key;
    const float halfWidth = grid.columns * grid.tileWidth / 2;
    const float halfHeight = grid.rows * grid.tileHeight / 2;
    for (const LocationView& view : locations.Item(key)->Views) {
      EXPECT_LE(std::abs(view.Position.x) + kScreenWidths[1] / 2, halfWidth) << key;
      EXPECT_LE(std::abs(view.Position.y) + kScreenHeight / 2, halfHeight) << key;
    }
  }
}

TEST(MapLayoutTest, UnknownNamesHaveNoTilesAndNoPlaces) {
  EXPECT_EQ(Tiles("").Count(), 0);
  EXPECT_EQ(Tiles("atlantis").Count(), 0);
  EXPECT_FALSE(PlacePosition("europe", "kangaroo").has_value());
  EXPECT_FALSE(PlacePosition("", "kangaroo").has_value());
}

}  // namespace
}  // namespace Pebblix::Minigames::WorldOfAnimals::MapLayout
