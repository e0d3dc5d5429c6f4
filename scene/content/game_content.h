// The content every game scene shares: the camera, canvas and inactive root, the round corner
// buttons (back, help, sound) and the help hand. A game's scene builder makes its root here,
// adds its view and controller to it, wires the references and only then activates the root.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace Engine {
class AudioClip;
class Button;
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::Content {

inline constexpr float kCornerButtonSize = 112;
// The hand rests below the help button (from the top-right corner); its pivot is the fingertip.
inline constexpr Engine::Vec2 kHelpHandRest{-150, -260};
inline constexpr Engine::Vec2 kHelpHandSize{150, 150};
inline constexpr Engine::Vec2 kHelpHandFingertip{0.42f, 0.94f};

// The main camera over `sky`, the canvas "Canvas" and under it the full-screen root named after
// the controller (the name the scene table gives the game's controller class). The root is
// inactive: the components added to it wake once the builder activates it, after the wiring,
// as a loaded scene's do.
Engine::Node* MakeGameRoot(const std::string& controllerName, Engine::Color sky);

// A round button in a corner: `corner` is the anchor, the signs of `inward` say which way is
// inside the screen (the button's ButtonOffset moves it there when it wakes).
Engine::Button* MakeCornerButton(Engine::Node* parent, const std::string& name, const std::string& iconPath,
                                 Engine::Vec2 corner, Engine::Vec2 inward);
// "BackButton" top left, "HelpButton" top right, "SoundButton" bottom right.
Engine::Button* MakeBackButton(Engine::Node* parent);
Engine::Button* MakeHelpButton(Engine::Node* parent);
Engine::Button* MakeSoundButton(Engine::Node* parent, bool soundOn);

// A picture that takes no taps (art, decoration): an image that is not a raycast target.
Engine::Image* MakePicture(Engine::Node* parent, const std::string& name, const std::string& spritePath,
                           Engine::Vec2 position, Engine::Vec2 size);
// A sound clip of the asset catalog (nullptr, with the catalog's warning, when it is missing).
std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path);

// The node "Help" over the whole root with the "HelpButton" in the top-right corner and the hand
// below it; the help clips name the hand "Help/HelpHand".
struct HelpCorner {
  Engine::Button* button = nullptr;
  Engine::Image* hand = nullptr;
};
HelpCorner MakeHelpCorner(Engine::Node* root, const std::string& handSpritePath);

// The help hand "HelpHand": invisible (alpha 0) until a help animation shows it, never a tap
// target, anchored to the top-right corner at `rest`.
Engine::Image* MakeHelpHand(Engine::Node* parent, const std::string& spritePath, Engine::Vec2 rest = kHelpHandRest,
                            Engine::Vec2 size = kHelpHandSize);

}  // namespace Pebblix::Scene::Content
