/*
 * Shows a number on a label in step with an animation. UpdateNumber stores the value and fires the
 * trigger, and the clip's event comes back through InvokeOperation to write the text.
 */
#include "minigames/clap_hands/counter.h"

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "minigames/base/operation_table.h"
#include "minigames/clap_hands/clap_hands_clips.h"

namespace Pebblix::Minigames::ClapHands {

void Counter::Start() { OnUpdateNumberAnimation(); }

void Counter::UpdateNumber(int number) {
  // Stored before the trigger, because the clip event carries no number and reads this field when
  // it arrives.
  currentNumber = number;
  Engine::Animator* a = animator.Get();
  if (a && a->IsActiveAndEnabled()) {
    a->SetTrigger(kUpdateTrigger);
  } else {
    // With no running animator the clip event would not come, so the label is written at once.
    OnUpdateNumberAnimation();
  }
}

void Counter::OnUpdateNumberAnimation() {
  if (Engine::Text* label = text.Get()) {
    const std::string shown = std::to_string(currentNumber);
    if (label->text != shown) label->text = shown;
  }
}

const OperationTable<Counter>& Counter::Operations() {
  static const OperationTable<Counter> table{{Clips::Events::kUpdateNumber, &Counter::OnUpdateNumberAnimation}};
  return table;
}

bool Counter::InvokeOperation(const std::string& name) {
  return Operations().Invoke(*this, name) || Engine::Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::ClapHands
