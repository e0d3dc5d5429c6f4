/*
 * Leads from the settings scene back to the menu and opens the mail composer with a freshly
 * composed message. The two button handlers play the click sound first, if there is a sound
 * manager; the back key makes no click here.
 */
#include "scene/settings/settings_controller.h"

#include "common/sound/sound_manager.h"
#include "common/utils/build_settings.h"
#include "common/utils/platform_util.h"
#include "scene/settings/feedback_mail.h"

namespace Pebblix::Scene::SettingsScene {

void SettingsController::OnBackButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  LoadScene(SceneClasses::MainController());
}

bool SettingsController::HandleEscape() {
  // The base's answer is turned round: its true becomes false here, and true is kept for leaving
  // the scene.
  if (SceneController<SettingsView>::HandleEscape()) return false;
  LoadScene(SceneClasses::MainController());
  return true;
}

void SettingsController::OnContactUsButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  FeedbackMail mail = FeedbackMail::Compose();
  Common::Utils::PlatformUtil::ShowMailComposer(Common::Utils::BuildSettings::kFeedbackAddress, mail.subject, mail.body);
}

}  // namespace Pebblix::Scene::SettingsScene
