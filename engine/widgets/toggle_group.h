// ToggleGroup: at most one of its toggles is on. With allowSwitchOff false one is always on once
// any toggle is active: the group switches on the first of its toggles when none is. Toggles join
// through Toggle::SetGroup; the group holds only weak handles to them.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // those that are on
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }
  // Turns every toggle off (allowed whatever allowSwitchOff says), notifying when asked.
  void SetAllTogglesOff(bool notify = true);
  // Puts the rule back: with allowSwitchOff false and nothing on, the first toggle goes on.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyOn(Toggle* toggle, bool notify);

  std::vector<Ref<Toggle>> toggles;
};

}  // namespace Engine
