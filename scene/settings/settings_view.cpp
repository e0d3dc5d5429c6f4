/*
 * Brings the sound switch and the save notice in line with the sound and model managers when the
 * scene starts. Later the switch follows its own taps, while the notice changes only when
 * UpdateSaveNotice is called again.
 */
#include "scene/settings/settings_view.h"

#include "common/model/model_manager.h"
#include "common/sound/sound_manager.h"
#include "engine/core/node.h"

namespace Pebblix::Scene::SettingsScene {

void SettingsView::OnStart() {
  UIView::OnStart();
  UpdateSoundButton();
  UpdateSaveNotice();
}

void SettingsView::UpdateSaveNotice() {
  auto* models = Common::Model::ModelManager::Instance();
  // Without a model manager the reason is empty, which hides the notice.
  const std::string problem = models ? models->SaveProblem() : std::string();
  if (Engine::Text* reason = saveNoticeReason.Get()) reason->text = problem;
  if (Engine::Node* notice = saveNotice.Get()) notice->SetActive(!problem.empty());
}

void SettingsView::UpdateSoundButton() {
  auto* sound = Common::Sound::SoundManager::Instance();
  // Without a sound manager the app counts as not muted, so the "on" look shows.
  bool muted = sound && sound->Mute();
  if (Engine::Node* off = soundButtonOff.Get()) off->SetActive(muted);
  if (Engine::Node* on = soundButtonOn.Get()) on->SetActive(!muted);
}

void SettingsView::OnSoundButtonClick() {
  auto* sound = Common::Sound::SoundManager::Instance();
  if (!sound) return;
  sound->SetMute(!sound->Mute());
  UpdateSoundButton();
  sound->Commit();
}

}  // namespace Pebblix::Scene::SettingsScene
