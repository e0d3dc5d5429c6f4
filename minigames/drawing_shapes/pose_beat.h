// Motion driven by code but shown only a few poses a second: the stars' spin and the pointer's
// run. Between poses the picture stays still, so the window sleeps until the next one is due
// instead of drawing every frame. Everything on one beat of the game clock turns on the same
// frames.
#pragma once
#include <cstdint>

namespace Pebblix::Minigames::DrawingShapes {

// Poses a second: small things moving this often read as smooth motion to a child.
inline constexpr float kPosesPerSecond = 12;

// The pose the game clock is in now.
std::int64_t CurrentPose();
// Asks the window for a frame when the next pose is due (nothing while the game clock stands).
void WakeForNextPose();

}  // namespace Pebblix::Minigames::DrawingShapes
