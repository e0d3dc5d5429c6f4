// The look every scene shares: the picture paths of the icons, the fonts and the colours of the
// buttons, panels and labels. A scene keeps only its own sky and accents.
#pragma once
#include "engine/core/math.h"

namespace Pebblix::Scene::Content {

inline constexpr const char* kBackIcon = "Textures/ui/icon-back";
inline constexpr const char* kHelpIcon = "Textures/ui/icon-help";
inline constexpr const char* kCloseIcon = "Textures/ui/icon-close";
inline constexpr const char* kPlayIcon = "Textures/ui/icon-play";
inline constexpr const char* kRestartIcon = "Textures/ui/icon-restart";
inline constexpr const char* kSettingsIcon = "Textures/ui/icon-settings";
inline constexpr const char* kSoundOnIcon = "Textures/ui/icon-sound-on";
inline constexpr const char* kSoundOffIcon = "Textures/ui/icon-sound-off";
inline constexpr const char* kStarIcon = "Textures/ui/icon-star";
inline constexpr const char* kPanelPicture = "Textures/ui/popup-panel";

inline constexpr const char* kBoldFont = "Andika-Bold";

inline const Engine::Color kInk = Engine::Color::FromHex(0x3A3F63);
inline const Engine::Color kDim = Engine::Color::FromHex(0x1E2A44, 0.55f);
inline const Engine::Color kPanelFallback = Engine::Color::FromHex(0xFFF8EA);
// Round buttons and badges of the shell and the popups.
inline const Engine::Color kDisc = Engine::Color::FromHex(0xFFFFFF, 0.95f);
inline const Engine::Color kDiscShadow = Engine::Color::FromHex(0x1E2A44, 0.22f);
// The corner buttons of a game and the faces of its small round pieces.
inline const Engine::Color kButtonFace = Engine::Color::FromHex(0xFFFFFF, 0.92f);
inline const Engine::Color kButtonShadow = Engine::Color(0, 0, 0, 0.16f);

}  // namespace Pebblix::Scene::Content
