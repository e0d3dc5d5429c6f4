"""Where the drop places of World Of Animals lie on the continent maps, and the C++ table of the
map geometry (minigames/world_of_animals/map_layout.cpp) that the game places its views and drop
places by. Places are given by longitude and latitude and go through each map's projection."""

import math

from .world_maps import VIEWS, projection, tile_grid, view_centres


# Where each animal's drop place lies (longitude, latitude): where it lives on the continent,
# moved where needed into its view's window. The sea animals of Antarctica sit in the sea.
PLACES = {
    "north-america": {
        "otter": (-150, 60), "vulture": (-133, 56), "opossum": (-123, 49.5),
        "buffalo": (-112, 57), "fox": (-98, 62), "bear": (-122, 64),
        "walrus": (-80, 66), "polar-bear": (-95, 73), "penguin": (-50, 68),
        "stork": (-82, 32), "squirrel": (-85, 42), "deer": (-97, 40),
        "turtle": (-116, 30), "raccoon": (-120, 38),
        "beaver": (-97, 31), "alligator": (-82, 28), "iguana": (-89, 17),
    },
    "europe": {
        "frog": (-2, 53), "hedgehog": (-8, 53),
        "hamster": (40, 57), "rabbit": (28, 61),
        "deer": (25, 44), "woodpecker": (27, 48),
        "horse": (-3, 38), "wolf": (-6, 42.5),
    },
    "asia": {
        "squirrel": (90, 58), "owl": (100, 68), "penguin": (80, 73), "buffalo": (75, 50),
        "walrus": (120, 73), "fox": (115, 62),
        "blackbuck": (76, 22), "snake": (77, 12), "camel": (58, 38), "hamster": (50, 33),
        "guanaco": (90, 33), "panda": (103, 31), "elephant": (101, 16), "tiger": (88, 23),
        "bear": (158, 56), "deer": (135, 48), "wolf": (150, 64), "elk": (130, 60),
    },
    "south-america": {
        "monkey": (-65, -5), "vicuna": (-70, -16), "parrot": (-72, 5), "toucan": (-58, 3),
        "manatee": (-50, 0), "jaguar": (-55, -10), "alligator": (-57, -18),
        "snake": (-58, -30), "armadillo": (-64, -36), "flamingo": (-69, -42),
    },
    "antarctica": {
        "whale": (-62, -58), "albatross": (-75, -52), "octopus": (-50, -64),
        "jellyfish": (112, -60), "penguin": (80, -68),
    },
    "africa": {
        "camel": (5, 23), "elephant": (-5, 10), "leopard": (10, 8), "rabbit": (-6, 32),
        "lion": (35, 3), "hippo": (31, 8), "zebra": (39, 0), "alligator": (31, 22),
        "giraffe": (24, -18), "ostrich": (19, -25), "rhinoceros": (31, -25),
        "chimpanzee": (20, -3), "lemur": (46.5, -19),
    },
    "australia": {
        "turtle": (114, -22), "kangaroo": (124, -26), "echidna": (128, -18),
        "rabbit": (142, -24), "alligator": (134, -13), "koala": (150, -27),
        "platypus": (147, -37), "ostrich": (142, -32), "parrot": (151, -32),
    },
}
# A drop place is about this wide; two places of one view may not come closer.
PLACE_SIZE = 200
# Where a place may lie around its view's centre (x0, y0, x1, y1): inside the narrowest screen
# (4:3, 1440 x 1080) with a place's width to spare, left of the side panel (300 wide at the
# right edge) and above the buttons in the bottom-left corner (30 + 120 high).
PLACE_AREA = (-570, -280, 310, 390)


PLACE_GAP = PLACE_SIZE + 10


def _settle(points, centres):
    """Moves the places of one continent as little as it takes to keep each inside its view's
    area and all of them apart: an animal placed in an earlier view stays on the map, so its
    place may not cover a later one either."""
    def clamp(p, c):
        return [min(max(p[0], c[0] + PLACE_AREA[0]), c[0] + PLACE_AREA[2]),
                min(max(p[1], c[1] + PLACE_AREA[1]), c[1] + PLACE_AREA[3])]
    pts = [clamp(p, c) for p, c in zip(points, centres)]
    for _round in range(500):
        moved = False
        for i in range(len(pts)):
            for j in range(i + 1, len(pts)):
                dx, dy = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
                d = math.hypot(dx, dy)
                if d >= PLACE_GAP:
                    continue
                if d < 1e-6:
                    dx, dy, d = 1.0, 0.0, 1.0
                push = (PLACE_GAP - d) / 2 + 0.5
                pts[i][0] -= dx / d * push
                pts[i][1] -= dy / d * push
                pts[j][0] += dx / d * push
                pts[j][1] += dy / d * push
                moved = True
        pts = [clamp(p, c) for p, c in zip(pts, centres)]
        if not moved:
            break
    return pts


def place_positions(location):
    """[(view index, animal, (x, y))] in map units, rounded to whole units."""
    proj = projection(location)
    entries = [(index, a) for index, (_p, animals) in enumerate(VIEWS[location])
               for a in animals.split()]
    centres = view_centres(location)
    settled = _settle([list(proj(*PLACES[location][a])) for _i, a in entries],
                      [centres[i] for i, _a in entries])
    return [(i, a, (round(x), round(y))) for (i, a), (x, y) in zip(entries, settled)]


def place_problems():
    """What is wrong with the places: a missing animal, a place outside its view's area, two
    places of one continent too close together. Empty when all is well."""
    problems = []
    for location, views in VIEWS.items():
        wanted = {a for _p, animals in views for a in animals.split()}
        if set(PLACES.get(location, {})) != wanted:
            problems.append("%s: places for %s, animals %s"
                            % (location, sorted(PLACES.get(location, {})), sorted(wanted)))
            continue
        placed = place_positions(location)
        centres = view_centres(location)
        for index, animal, (x, y) in placed:
            cx, cy = centres[index]
            if not (PLACE_AREA[0] <= x - cx <= PLACE_AREA[2]
                    and PLACE_AREA[1] <= y - cy <= PLACE_AREA[3]):
                problems.append("%s %s: %+d, %+d from its view's centre"
                                % (location, animal, x - cx, y - cy))
        for i, (_vi, a, p) in enumerate(placed):
            for _vj, b, q in placed[i + 1:]:
                if math.dist(p, q) < PLACE_SIZE:
                    problems.append("%s: %s and %s only %d apart"
                                    % (location, a, b, math.dist(p, q)))
    return problems


LAYOUT_FILE = "minigames/world_of_animals/map_layout.cpp"


def layout_cpp():
    """The text of LAYOUT_FILE: the tile grids and the places, as the game reads them."""
    grids = []
    places = []
    for location in VIEWS:
        columns, rows, tw, th = tile_grid(location)
        grids.append('    {"%s", {%d, %d, %d, %d}},' % (location, columns, rows, tw, th))
        for _view, animal, (x, y) in place_positions(location):
            places.append('    {"%s", "%s", {%d, %d}},' % (location, animal, x, y))
    return LAYOUT_TEMPLATE % ("\n".join(grids), "\n".join(places))


LAYOUT_TEMPLATE = """\
// Written by tools/assets/world-layout from the map pipeline (tools/assets/pipeline/world_layout.py),
// with the projection the map tiles are drawn in: change the numbers there and run it again.
#include "minigames/world_of_animals/map_layout.h"

namespace Pebblix::Minigames::WorldOfAnimals::MapLayout {
namespace {

struct LocationGrid {
  std::string_view location;
  TileGrid grid;
};

struct Place {
  std::string_view location;
  std::string_view animal;
  Engine::Vec2 position;
};

constexpr LocationGrid kGrids[] = {
%s
};

constexpr Place kPlaces[] = {
%s
};

}  // namespace

TileGrid Tiles(std::string_view location) {
  for (const LocationGrid& entry : kGrids)
    if (entry.location == location) return entry.grid;
  return {};
}

std::optional<Engine::Vec2> PlacePosition(std::string_view location, std::string_view animal) {
  for (const Place& place : kPlaces)
    if (place.location == location && place.animal == animal) return place.position;
  return std::nullopt;
}

}  // namespace Pebblix::Minigames::WorldOfAnimals::MapLayout
"""
