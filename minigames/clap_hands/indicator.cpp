/*
 * Lights and clears the false-alarm marks by triggering their animators, working on the side that
 * the left group's alpha reports as visible, or on a named side when restoring.
 */
#include "minigames/clap_hands/indicator.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"

namespace Pebblix::Minigames::ClapHands {

// A missing node or canvas group reads as not visible, which makes the right side the current one.
bool Indicator::LeftVisible() const {
  const Engine::Node* node = leftPawsGO.Get();
  const auto* group = node ? node->GetComponent<Engine::CanvasGroup>() : nullptr;
  return group && group->alpha > kVisibleAlpha;
}

void Indicator::Rebind() {
  for (const auto& mark : Visible()) {
    if (Engine::Animator* a = mark.Get()) a->Rebind();
  }
}

void Indicator::Mark(const std::vector<Engine::Ref<Engine::Animator>>& marks, int index) {
  if (index < 0 || index >= static_cast<int>(marks.size())) return;
  if (Engine::Animator* a = marks[index].Get()) a->SetTrigger(kMarkTrigger);
}

void Indicator::Restore(int index, bool left) { Mark(left ? leftPaws : rightPaws, index); }

bool Indicator::MarkPaw(int& index) {
  const auto& marks = Visible();
  Mark(marks, index);
  // The caller's counter advances even if no mark was lit. With three marks, 0 becomes 1 and 1
  // becomes 2 with true, then 2 becomes 3 with false.
  ++index;
  return index < static_cast<int>(marks.size());
}

}  // namespace Pebblix::Minigames::ClapHands
