// SettingsView: the settings scene's view — the sound switch, which shows exactly one of its two
// looks: "off" while the app is muted, "on" otherwise — and, for a parent, a notice while
// progress cannot be saved, with the system's reason as it gave it.
#pragma once
#include "common/ui/ui_view.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Pebblix::Scene::SettingsScene {

class SettingsView : public Common::UI::UIView {
 public:
  Engine::Ref<Engine::Node> soundButtonOff;
  Engine::Ref<Engine::Node> soundButtonOn;
  Engine::Ref<Engine::Node> saveNotice;
  Engine::Ref<Engine::Text> saveNoticeReason;

  void UpdateSoundButton();
  void UpdateSaveNotice();
  // Flips the mute switch and stores it; the switch itself makes no click sound.
  void OnSoundButtonClick();

 protected:
  void OnStart() override;
};

}  // namespace Pebblix::Scene::SettingsScene
