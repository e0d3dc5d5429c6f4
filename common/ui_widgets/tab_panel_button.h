// TabPanelButton: on a toggle, shows its tab's panel exactly while the toggle is on and clicks
// when pressed. The panel is scene content; a missing panel leaves nothing to show.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Node;
class Toggle;
}  // namespace Engine

namespace Common::UI {

class TabPanelButton : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  Engine::Ref<Engine::Node> tabView;

  // Bound to the toggle's OnValueChanged when created.
  void OnValueChanged();
  void OnClick();
  void OnPointerClick(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Toggle> toggle;
};

}  // namespace Common::UI
