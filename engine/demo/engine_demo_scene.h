// The engine's visual test: the "EngineDemo" scene shows the widgets, shapes, masks, particles
// and an animator with events working together, to be looked at and screenshotted. It moves on
// its own clock and by its seeded generators, so screenshots at a given time repeat.
#pragma once

namespace Engine {

inline constexpr const char* kEngineDemoScene = "EngineDemo";

// Adds "EngineDemo" to the scene registry; the app calls it with its other scenes.
void RegisterEngineDemoScene();

}  // namespace Engine
