/*
 * Keeps the two looks of a language button in step with the current language. A tap does not touch
 * the looks: it asks Localization to change the language, and CheckSelected, run at the start and
 * on OnLanguageChanged, compares the language with the node's name.
 */
#include "scene/settings/language_button.h"

#include "common/localization/localization.h"
#include "common/sound/sound_manager.h"
#include "engine/core/node.h"

namespace Pebblix::Language {

using Common::Localization::Localization;

bool LanguageButton::Selected() const {
  Engine::Node* look = selected.Get();
  return look && look->ActiveSelf();
}

void LanguageButton::SetSelected(bool value) {
  Engine::Node* off = unselected.Get();
  Engine::Node* on = selected.Get();
  if (value) {
    // The look now showing decides, so a repeated call changes nothing. Selecting needs an active
    // unselected look; if both are hidden, nothing happens.
    if (off && off->ActiveSelf()) {
      off->SetActive(false);
      if (on) on->SetActive(true);
    }
  } else if (on && on->ActiveSelf()) {
    if (off) off->SetActive(true);
    on->SetActive(false);
  }
}

void LanguageButton::CheckSelected() {
  if (Localization* localization = Localization::Instance()) SetSelected(localization->Language() == GetNode()->Name());
}

void LanguageButton::OnEnable() {
  if (Localization* localization = Localization::Instance()) {
    localization->OnLanguageChanged.Subscribe(this, [this] { CheckSelected(); });
  }
}

void LanguageButton::OnDisable() {
  // The subscribed callback captures this button, so it is removed under the same key that
  // OnEnable used.
  if (Localization::IsAlive()) Localization::Instance()->OnLanguageChanged.Unsubscribe(this);
}

void LanguageButton::OnButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (Localization* localization = Localization::Instance()) localization->ChangeLanguage(GetNode()->Name());
}

}  // namespace Pebblix::Language
