// Path data: reads the "d" attribute of an SVG path (every command, absolute and relative,
// implicit repeats, compact numbers) into cubic contours. Bad data stops the reading: what came
// before the fault is kept, as SVG renders it, and the result says where the fault was.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/vector/contour.h"

namespace Engine::Vector {

struct PathData {
  std::vector<Contour> contours;
  bool ok = true;
  std::size_t errorOffset = 0;  // into the text, when not ok
};

PathData ParsePathData(std::string_view text);

}  // namespace Engine::Vector
