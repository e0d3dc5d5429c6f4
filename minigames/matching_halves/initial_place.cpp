#include "minigames/matching_halves/initial_place.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "minigames/matching_halves/item.h"
#include "minigames/matching_halves/matching_halves_clips.h"

namespace Pebblix::Minigames::MatchingHalves {

void RestartAppearance(Engine::Animator* animator) {
  if (!animator) return;
  if (animator->Enabled()) {
    animator->Rebind();
  } else {
    animator->SetEnabled(true);
  }
}

Item* InitialPlace::SpotItem() const {
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    if (auto* item = GetNode()->Child(i)->GetComponent<Item>()) return item;
  }
  return nullptr;
}

void InitialPlace::InitPlace(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key) {
  if (Item* item = SpotItem()) item->Init(sprite, key);
  RestartAppearance(animator.Get());
}

void InitialPlace::Hide() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(Clips::kHideTrigger);
}

}  // namespace Pebblix::Minigames::MatchingHalves
