// A piece dragged along its trail (a car on its road, an animal on its path): it follows the finger
// only forward, at most a tenth of the trail a frame, and only while the finger stays close. One
// rule for every game whose pieces run on a curve; the game keeps where the piece is drawn.
#pragma once
#include "engine/core/math.h"

namespace Engine {
class Curve;
}

namespace Pebblix::Minigames::TrailFollow {

inline constexpr float kReach = 40;        // world units: farther than this the piece stays put
inline constexpr float kLookAhead = 0.1f;  // of the trail, searched ahead of the piece
inline constexpr float kRate = 30;         // k² × kRate × frame delta, per frame
inline constexpr float kSearchStep = 0.01f;

// The piece's progress after one frame of dragging: `piece` is where it is drawn, `finger` where
// the finger wants it. Never below `progress`, never above 1. The easing factor is clamped to 0..1,
// so a slow frame cannot throw the piece past the finger.
float Follow(const Engine::Curve& trail, float progress, Engine::Vec2 piece, Engine::Vec2 finger, float deltaSeconds);

// The point a little ahead of `progress` that gives a piece its heading: past the end of an open
// trail it is the end itself (a closed one goes round).
float AheadOf(const Engine::Curve& trail, float progress, float ahead);

}  // namespace Pebblix::Minigames::TrailFollow
