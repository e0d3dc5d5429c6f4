// ToggleHelper: on a toggle, makes its "active" look fully visible while the toggle is on and
// invisible while it is off, from the first frame on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class CanvasGroup;
class Toggle;
}  // namespace Engine

namespace Common::UI {

class ToggleHelper : public Engine::Component {
 public:
  Engine::Ref<Engine::CanvasGroup> activeState;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(bool on);
  Engine::Ref<Engine::Toggle> toggle;
};

}  // namespace Common::UI
