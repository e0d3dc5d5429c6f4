/*
 * Keeps the list of member toggles and switches the others off when one goes on. Toggle::Set
 * stores its new value before calling NotifyOn, so listeners of the others hear false before the
 * new one raises true.
 */
#include "engine/widgets/toggle_group.h"

#include <algorithm>

#include "engine/widgets/toggle.h"

namespace Engine {

void ToggleGroup::Register(Toggle* toggle) {
  // Handles of destroyed toggles are swept out here; the check below makes repeated joins
  // harmless, as SetGroup and OnEnable both register.
  std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
  if (std::none_of(toggles.begin(), toggles.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; })) {
    toggles.emplace_back(toggle);
  }
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyOn(Toggle* toggle, bool notify) {
  // Copied: a listener may move toggles between groups.
  std::vector<Ref<Toggle>> members = toggles;
  for (const Ref<Toggle>& t : members) {
    Toggle* other = t.Get();
    if (other && other != toggle && other->isOn) {
      other->isOn = false;
      other->ShowCheckmark();
      if (notify) other->OnValueChanged.Raise(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles) {
    if (t && t->IsOn()) on.push_back(t.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Works on a copy because listeners may change the list. Writes isOn directly, since Toggle::Set
  // would refuse to switch off the last one.
  std::vector<Ref<Toggle>> members = toggles;
  for (const Ref<Toggle>& t : members) {
    Toggle* toggle = t.Get();
    if (!toggle || !toggle->isOn) continue;
    toggle->isOn = false;
    toggle->ShowCheckmark();
    if (notify) toggle->OnValueChanged.Raise(false);
  }
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  for (const Ref<Toggle>& t : toggles) {
    if (t && t->IsActiveAndEnabled()) {
      t->SetIsOn(true);
      // Leaves at once: listeners run by SetIsOn may have changed the list being walked.
      return;
    }
  }
}

}  // namespace Engine
