// The map geometry against the continent table: every animal's drop place lies inside its view's
// window on the narrowest and the widest screen, clear of the side panel at the right edge and of
// the buttons in the bottom-left corner, and the map's tiles reach past every window, so no view
// shows the edge of the map.
#include "minigames/world_of_animals/map_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace Pebblix::Minigames::WorldOfAnimals::MapLayout {
namespace {

struct View {
  std::string_view location;
  Engine::Vec2 position;
  std::vector<std::string_view> animals;
};

// The continent table of the game (views in order).
const std::vector<View> kViews = {
    {"north-america", {849, -204}, {"otter", "vulture", "opossum"}},
    {"north-america", {170, -204}, {"buffalo", "fox", "bear"}},
    {"north-america", {-466, -257}, {"walrus", "polar-bear", "penguin"}},
    {"north-america", {-60, 246}, {"stork", "squirrel", "deer"}},
    {"north-america", {446, 269}, {"turtle", "raccoon"}},
    {"north-america", {143, 519}, {"beaver", "alligator", "iguana"}},
    {"europe", {952, -174}, {"frog", "hedgehog"}},
    {"europe", {-192, -260}, {"hamster", "rabbit"}},
    {"europe", {-265, 472}, {"deer", "woodpecker"}},
    {"europe", {949, 519}, {"horse", "wolf"}},
    {"asia", {250, -258}, {"squirrel", "owl", "penguin", "buffalo", "walrus", "fox"}},
    {"asia", {805, 377}, {"blackbuck", "snake", "camel", "hamster"}},
    {"asia", {0, 500}, {"guanaco", "panda", "elephant", "tiger"}},
    {"asia", {-500, -258}, {"bear", "deer", "wolf", "elk"}},
    {"south-america", {457, -261}, {"monkey", "vicuna", "parrot", "toucan"}},
    {"south-america", {-408, -178}, {"manatee", "jaguar", "alligator"}},
    {"south-america", {204, 467}, {"snake", "armadillo", "flamingo"}},
    {"antarctica", {896, 172}, {"whale", "albatross", "octopus"}},
    {"antarctica", {-300, 392}, {"jellyfish", "penguin"}},
    {"africa", {637, -261}, {"camel", "elephant", "leopard", "rabbit"}},
    {"africa", {-168, -185}, {"lion", "hippo", "zebra", "alligator"}},
    {"africa", {-128, 523}, {"giraffe", "ostrich", "rhinoceros", "chimpanzee", "lemur"}},
    {"australia", {873, -33}, {"turtle", "kangaroo", "echidna"}},
    {"australia", {-64, -257}, {"rabbit", "alligator", "koala"}},
    {"australia", {-356, 514}, {"platypus", "ostrich", "parrot"}},
};

constexpr float kScreenHeight = 1080;
constexpr float kPlaceRadius = 100;
constexpr float kScreenWidths[] = {1440, 2333};  // 4:3 and 2.16:1
constexpr float kPanelWidth = 300;
// The back and help buttons: 30 from the corner, two of 120 with 40 between.
constexpr float kButtonsRight = 30 + 120 + 40 + 120;
constexpr float kButtonsTop = 30 + 120;

TEST(MapLayoutTest, EveryPlaceLiesInsideItsViewOnEveryScreen) {
  for (const View& view : kViews) {
    for (std::string_view animal : view.animals) {
      std::optional<Engine::Vec2> place = PlacePosition(view.location, animal);
      ASSERT_TRUE(place.has_value()) << view.location << " " << animal;
      // With the map at the view's position, the place is at position + place on screen.
      Engine::Vec2 onScreen = view.position + *place;
      for (float width : kScreenWidths) {
        const float left = -width / 2, bottom = -kScreenHeight / 2;
        EXPECT_GE(onScreen.x - kPlaceRadius, left) << view.location << " " << animal;
        EXPECT_LE(onScreen.x + kPlaceRadius, width / 2 - kPanelWidth) << view.location << " " << animal;
        EXPECT_LE(std::abs(onScreen.y) + kPlaceRadius, kScreenHeight / 2) << view.location << " " << animal;
        const bool overButtons =
            onScreen.x - kPlaceRadius < left + kButtonsRight && onScreen.y - kPlaceRadius < bottom + kButtonsTop;
        EXPECT_FALSE(overButtons) << view.location << " " << animal;
      }
    }
  }
}

TEST(MapLayoutTest, TheMapCoversEveryViewOnTheWidestScreen) {
  for (const View& view : kViews) {
    TileGrid grid = Tiles(view.location);
    ASSERT_GT(grid.Count(), 0) << view.location;
    float halfWidth = grid.columns * grid.tileWidth / 2;
    float halfHeight = grid.rows * grid.tileHeight / 2;
    EXPECT_LE(std::abs(view.position.x) + kScreenWidths[1] / 2, halfWidth) << view.location;
    EXPECT_LE(std::abs(view.position.y) + kScreenHeight / 2, halfHeight) << view.location;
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
