/*
 * Keeps a panel's active state equal to its toggle's, and plays the click sound separately, on the
 * pointer event.
 */
#include "common/ui_widgets/tab_panel_button.h"

#include "common/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/widgets/toggle.h"

namespace Common::UI {

void TabPanelButton::Awake() {
  toggle = GetNode()->GetComponent<Engine::Toggle>();
  // The handler captures this, so OnDestroy has to unsubscribe it.
  if (Engine::Toggle* t = toggle.Get()) t->OnValueChanged.Subscribe(this, [this](bool) { OnValueChanged(); });
  // Brings the panel in line with the toggle's starting state, before any change is reported.
  OnValueChanged();
}

void TabPanelButton::OnDestroy() {
  if (Engine::Toggle* t = toggle.Get()) t->OnValueChanged.Unsubscribe(this);
}

void TabPanelButton::OnValueChanged() {
  Engine::Toggle* t = toggle.Get();
  Engine::Node* view = tabView.Get();
  if (!t || !view) return;
  // SetActive is called only on a real difference, so a repeated value does not touch the panel.
  if (view->ActiveSelf() != t->IsOn()) view->SetActive(t->IsOn());
}

void TabPanelButton::OnClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
}

void TabPanelButton::OnPointerClick(Engine::PointerEventData&) { OnClick(); }

}  // namespace Common::UI
