// SettingsView: the settings scene's view — the sound switch, which shows exactly one of its two
// looks: "off" while the app is muted, "on" otherwise.
#pragma once
#include "common/ui/ui_view.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace Pebblix::Scene::SettingsScene {

class SettingsView : public Common::UI::UIView {
 public:
  Engine::Ref<Engine::Node> soundButtonOff;
  Engine::Ref<Engine::Node> soundButtonOn;

  void UpdateSoundButton();
  // Flips the mute switch and stores it; the switch itself makes no click sound.
  void OnSoundButtonClick();

 protected:
  void OnStart() override;
};

}  // namespace Pebblix::Scene::SettingsScene
