// Scene content shared by the shell, the popups and the games: the popup layer and window,
// round picture buttons and localized labels. Builders only; no logic lives here. Every
// tappable thing they make is at least kMinTarget units on a side, for small fingers.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "scene/content/palette.h"

namespace Engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace Engine

namespace Pebblix::Scene::Content {

inline constexpr float kMinTarget = 120;
inline constexpr int kPopupLayerOrder = 100;

// A canvas above the scene's own for the scene's popups.
Engine::Node* MakePopupLayer(const std::string& name = "Popups", int sortingOrder = kPopupLayerOrder);
// Adds the registrator that makes the layer's hidden popups findable; call it after they are built,
// since the registrator looks for them when it is created.
void FinishPopupLayer(Engine::Node* layer);

struct PopupFrame {
  Engine::Node* root = nullptr;   // hidden; the view, controller and animator go here
  Engine::Node* panel = nullptr;  // "Panel": the window that the animation scales
  Engine::Button* closeButton = nullptr;
};
// A hidden full-screen popup: a dim backdrop that takes every tap, a panel of `panelSize` and a
// close button on the panel's top-right corner, and the shared open/close animator.
PopupFrame MakePopupFrame(Engine::Node* layer, const std::string& name, Engine::Vec2 panelSize);

// A round button: a white disc with a soft shadow and a picture on it (none for an empty path).
Engine::Button* MakeIconButton(Engine::Node* parent, const std::string& name, const std::string& iconPath,
                               Engine::Vec2 position, float diameter, Engine::Vec2 anchor = {0.5f, 0.5f});
// A white disc with a picture on it that only shows (a badge on a bigger button).
Engine::Node* MakeBadge(Engine::Node* parent, const std::string& name, const std::string& iconPath,
                        Engine::Vec2 position, float diameter);
// A picture that is a button, with the pressed look of a gentle shrink.
Engine::Button* MakePictureButton(Engine::Node* parent, const std::string& name, const std::string& picturePath,
                                  Engine::Vec2 position, Engine::Vec2 size);

// A label authored with a localization key: it shows the key's text in the current language
// and follows every language change. Never a tap target.
Engine::Text* MakeLocalizedLabel(Engine::Node* parent, const std::string& name, const std::string& key,
                                 Engine::Vec2 position, Engine::Vec2 size, float fontSize,
                                 Engine::Color color = kInk, const std::string& font = kBoldFont);
// A label with fixed text (already in its language and script).
Engine::Text* MakeLabel(Engine::Node* parent, const std::string& name, const std::string& text, Engine::Vec2 position,
                        Engine::Vec2 size, float fontSize, Engine::Color color = kInk,
                        const std::string& font = kBoldFont);

// How a fixed text in a language is drawn: the font its rules give for the authored one (the
// script's font) and its locale code for regional glyph forms. The authored font and no code
// when the resource does not know the language.
struct LanguageLook {
  std::string font;
  std::string locale;
};
LanguageLook LookOfLanguage(const std::string& languageName, const std::string& authoredFont = kBoldFont);

}  // namespace Pebblix::Scene::Content
