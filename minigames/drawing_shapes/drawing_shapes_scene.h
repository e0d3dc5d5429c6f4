// The scene "DrawingShapesScene": the roads in their layouts over a landscape, the stars, the
// pointer, the help hand, the back button and the jelly bear reward (scene content only; the
// logic lives in the controller, the view and the pieces).
#pragma once
#include <string>
#include <vector>

namespace Pebblix::Minigames::DrawingShapes {

// Every asset path the scene can ask for.
std::vector<std::string> DrawingShapesAssets();
void RegisterDrawingShapesScene();

}  // namespace Pebblix::Minigames::DrawingShapes
