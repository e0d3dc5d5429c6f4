// Small builders shared by every scene's content: camera, canvases, pictures and plain shapes.
// Scene builders are data-like code over these helpers; no game logic lives here.
#pragma once
#include <string>

#include "engine/core/math.h"

namespace Engine {
class Camera;
class Canvas;
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::Content {

// The main camera (tag "MainCamera") at the origin with a background colour.
Engine::Camera* MakeCamera(Engine::Color background);
// A root canvas filling the screen.
Engine::Node* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A child node with anchors, pivot, position and size; anchors default to the centre.
Engine::Node* MakeNode(Engine::Node* parent, const std::string& name, Engine::Vec2 position, Engine::Vec2 size,
                       Engine::Vec2 anchor = {0.5f, 0.5f}, Engine::Vec2 pivot = {0.5f, 0.5f});
// A picture from the asset catalog (a missing one shows the colour only).
Engine::Image* MakeImage(Engine::Node* parent, const std::string& name, const std::string& spritePath,
                         Engine::Vec2 position, Engine::Vec2 size, Engine::Color color = Engine::Color::White());
// A plain colour rectangle.
Engine::Image* MakeRect(Engine::Node* parent, const std::string& name, Engine::Vec2 position, Engine::Vec2 size,
                        Engine::Color color);
// A picture that covers its parent (cropping the longer side), for backgrounds.
Engine::Image* MakeBackground(Engine::Node* parent, const std::string& spritePath, Engine::Color fallback);

}  // namespace Pebblix::Scene::Content
