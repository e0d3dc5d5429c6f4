// The roads of the game, in play order: each a shape drawn by the car — the points its road runs
// through (canvas units around the screen's centre), the marks along it (road parameters) and the
// car that drives it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Pebblix::Minigames::DrawingShapes {

struct RoadLayout {
  std::string name;
  std::vector<Engine::Vec2> points;  // through which the road runs, from its start
  bool closed = true;
  std::vector<float> marks;          // ascending, inside (0.1, 1)
  std::string car;                   // picture name under the game's cars
};

const std::vector<RoadLayout>& RoadLayouts();
// Every car picture the roads name, once each.
std::vector<std::string> CarNames();

}  // namespace Pebblix::Minigames::DrawingShapes
