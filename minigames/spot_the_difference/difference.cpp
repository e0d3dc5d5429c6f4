/*
 * Keeps the found state of one spot in its animator's enabled flag, with no separate field, and
 * uses the collider to admit or refuse taps. Find, Hide and ResetSpot take a spot through its
 * cycle, and the static helpers gather spots and pair them by node name.
 */
#include "minigames/spot_the_difference/difference.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"

namespace Pebblix::Minigames::SpotTheDifference {

Engine::Animator* Difference::SpotAnimator() const { return GetNode()->GetComponent<Engine::Animator>(); }

Engine::Collider2D* Difference::Collider() const { return GetNode()->GetComponent<Engine::Collider2D>(); }

bool Difference::Found() const {
  Engine::Animator* animator = SpotAnimator();
  return animator && animator->Enabled();
}

void Difference::Find() {
  if (Engine::Animator* animator = SpotAnimator()) animator->SetEnabled(true);
  if (Engine::Collider2D* collider = Collider()) collider->SetEnabled(false);
}

void Difference::Hide() {
  if (IsActiveAndEnabled()) StartRoutine(HideC());
}

Engine::Routine Difference::HideC() {
  // Each spot draws its own delay, so the rings of a spread do not all fade at the same instant.
  co_await Engine::WaitForSeconds{Engine::Random::Global().Range(kHideDelayMin, kHideDelayMax)};
  if (Engine::Animator* animator = SpotAnimator()) animator->SetTrigger(kHideTrigger);
}

void Difference::ResetSpot() {
  // A pending HideC is stopped first; otherwise it could set the trigger again after the reset.
  StopAllRoutines();
  if (Engine::Animator* animator = SpotAnimator()) {
    animator->ResetTrigger(kHideTrigger);
    animator->Rebind();
    animator->SetEnabled(false);
  }
  if (Engine::Collider2D* collider = Collider()) collider->SetEnabled(true);
}

std::vector<Difference*> Difference::SpotsUnder(const Engine::Node* root) {
  return root ? root->GetComponentsInChildren<Difference>() : std::vector<Difference*>{};
}

Difference* Difference::PartnerOf(const Difference* spot, const std::vector<Difference*>& spots) {
  if (!spot) return nullptr;
  for (Difference* other : spots) {
    // The first other spot with the name wins, so a name may occur only once on each page.
    if (other != spot && other->GetNode()->Name() == spot->GetNode()->Name()) return other;
  }
  return nullptr;
}

}  // namespace Pebblix::Minigames::SpotTheDifference
