// Toggle: an on/off switch flipped by a click while interactable. OnValueChanged reports every
// change of the value, by click or by SetIsOn; SetIsOnWithoutNotify changes it silently. In a
// ToggleGroup it turns the others off, and it cannot be switched off when the group forbids
// having none on. The checkmark graphic (optional) is enabled exactly while it is on.
#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/widgets/selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> checkmark;
  Event<bool> OnValueChanged;

  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  ToggleGroup* Group() const { return group.Get(); }
  void SetGroup(ToggleGroup* value);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void Start() override;  // the checkmark set up after the toggle was added
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowCheckmark();

  bool isOn = false;
  Ref<ToggleGroup> group;
};

}  // namespace Engine
