// SVG reading: turns the SVG subset our drawings use into an SvgDocument. Malformed or
// unsupported input gives an empty document and one warning; smaller faults (bad path data, an
// unknown colour) keep the rest of the drawing and are summed up in that one warning. Elements
// outside the subset are skipped; gradients count as the average colour of their stops.
#pragma once
#include <string>
#include <string_view>

#include "engine/vector/svg_document.h"

namespace Engine::Vector {

// name only labels the warning (an asset path, a file name).
SvgDocument ParseSvg(std::string_view text, std::string_view name = "drawing");
SvgDocument LoadSvgFile(const std::string& path);

}  // namespace Engine::Vector
