/*
 * Copies the toggle's state to the alpha of a canvas group, once at the start and then on each
 * change.
 */
#include "common/ui_widgets/toggle_helper.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/widgets/toggle.h"

namespace Common::UI {

void ToggleHelper::Start() {
  toggle = GetNode()->GetComponent<Engine::Toggle>();
  Engine::Toggle* t = toggle.Get();
  if (!t) return;
  t->OnValueChanged.Subscribe(this, [this](bool on) { Show(on); });
  Show(t->IsOn());
}

void ToggleHelper::OnDestroy() {
  if (Engine::Toggle* t = toggle.Get()) t->OnValueChanged.Unsubscribe(this);
}

void ToggleHelper::Show(bool on) {
  // Only the alpha changes; the group's node stays active even while it is invisible.
  if (Engine::CanvasGroup* group = activeState.Get()) group->alpha = on ? 1.0f : 0.0f;
}

}  // namespace Common::UI
