// Indicator: the false-alarm marks of both sides, three each. Only the defender's marks show;
// which side that is, the playing field's animation says through the left marks' group alpha.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::ClapHands {

class Indicator : public Engine::Component {
 public:
  static constexpr const char* kMarkTrigger = "Mark";
  static constexpr float kVisibleAlpha = 0.5f;

  // Scene content.
  std::vector<Engine::Ref<Engine::Animator>> leftPaws;
  std::vector<Engine::Ref<Engine::Animator>> rightPaws;
  Engine::Ref<Engine::Node> leftPawsGO;

  bool LeftVisible() const;
  // Every mark of the visible side back to unlit.
  void Rebind();
  // Lights the mark at `index` of the named side (a saved false alarm); an index past the marks
  // lights nothing.
  void Restore(int index, bool left);
  // Lights the mark at `index` of the visible side and counts it; true while marks remain.
  bool MarkPaw(int& index);

 private:
  const std::vector<Engine::Ref<Engine::Animator>>& Visible() const { return LeftVisible() ? leftPaws : rightPaws; }
  static void Mark(const std::vector<Engine::Ref<Engine::Animator>>& marks, int index);
};

}  // namespace Pebblix::Minigames::ClapHands
