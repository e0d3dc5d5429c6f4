#include "engine/widgets/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/widgets/toggle_group.h"

namespace Engine {

// The group handle is copied as it is (a clone remaps it to the cloned group); the copy joins
// that group's list when it is enabled, never the original's from here.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), IPointerClickHandler(other), checkmark(other.checkmark), isOn(other.isOn), group(other.group) {}

Toggle::~Toggle() {
  if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* value) {
  if (group.Get() == value) return;
  if (ToggleGroup* old = group.Get()) old->Unregister(this);
  group = value;
  if (value) {
    value->Register(this);
    if (isOn) value->NotifyOn(this, true);
  }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  ToggleGroup* g = group.Get();
  if (!value && isOn && g && !g->allowSwitchOff && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    bool another = false;
    for (const Ref<Toggle>& t : g->Toggles()) another |= t.Get() && t.Get() != this && t->isOn;
    if (!another) return;  // the last one on stays on
  }
  if (isOn == value) return;
  isOn = value;
  ShowCheckmark();
  if (value && g) g->NotifyOn(this, notify);
  if (notify) OnValueChanged.Raise(isOn);
}

void Toggle::ShowCheckmark() {
  if (Graphic* mark = checkmark.Get()) mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.Get()) g->Register(this);
  ShowCheckmark();
}

void Toggle::Start() { ShowCheckmark(); }

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group.Get()) g->Unregister(this);
  group.Reset();
}

}  // namespace Engine
