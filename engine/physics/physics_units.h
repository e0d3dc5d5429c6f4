// Canvas units ↔ Box2D metres. Box2D is tuned for bodies of 0.1..10 m and ours are 10..1000 canvas
// units, so 100 units make one metre. Only the physics sources include this; callers never see metres.
#pragma once
#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace Engine::PhysicsUnits {

constexpr float kUnitsPerMetre = 100.0f;
constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;

inline float ToMetres(float units) { return units * kMetresPerUnit; }
inline b2Vec2 ToMetres(Vec2 units) { return {units.x * kMetresPerUnit, units.y * kMetresPerUnit}; }
inline float ToUnits(float metres) { return metres * kUnitsPerMetre; }
inline Vec2 ToUnits(const b2Vec2& metres) { return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre}; }
// Torque and inertia carry a length squared.
inline float TorqueToNewtonMetres(float unitsTorque) { return unitsTorque * kMetresPerUnit * kMetresPerUnit; }
inline float InertiaToUnits(float kgSquareMetres) { return kgSquareMetres * kUnitsPerMetre * kUnitsPerMetre; }

}  // namespace Engine::PhysicsUnits
