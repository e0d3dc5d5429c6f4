// Difference: one spot of a difference pair. Its node holds the animator that plays the found ring
// when enabled (and fades it on "Hide") and the 2D collider that takes the taps; the partner is
// the spot of the same node name on the other page of the spread. A spot whose animator is
// enabled counts as found.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Engine {
class Animator;
class Collider2D;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::SpotTheDifference {

class Difference : public Engine::Component {
 public:
  static constexpr float kHideDelayMin = 0.01f;
  static constexpr float kHideDelayMax = 0.3f;
  static constexpr const char* kHideTrigger = "Hide";

  Engine::Animator* SpotAnimator() const;
  Engine::Collider2D* Collider() const;
  bool Found() const;
  // Plays the found animation; the collider goes off at once so that no second tap counts.
  void Find();
  // After a random moment, the ring fades.
  void Hide();
  // Back to unfound: the animator at its default pose and off, the collider on.
  void ResetSpot();

  // Every active spot under `root`, in tree order.
  static std::vector<Difference*> SpotsUnder(const Engine::Node* root);
  // The spot of the same name in `spots` that is not `spot`; nullptr when there is none.
  static Difference* PartnerOf(const Difference* spot, const std::vector<Difference*>& spots);

 private:
  Engine::Routine HideC();
};

}  // namespace Pebblix::Minigames::SpotTheDifference
