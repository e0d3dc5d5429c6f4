/*
 * Lists the operation names that an animator controller's clips call, by walking its layers,
 * states and clip events.
 */
#include "minigames/base/operation_table.h"

#include <algorithm>

#include "engine/anim/animator_controller.h"

namespace Pebblix::Minigames {

std::vector<std::string> ClipEventNames(const Engine::AnimatorController& controller) {
  std::vector<std::string> names;
  for (int layer = 0; layer < controller.LayerCount(); ++layer) {
    for (const Engine::AnimatorState& state : controller.Layer(layer).States()) {
      if (!state.clip) continue;
      for (const Engine::ClipEvent& event : state.clip->Events()) {
        // The linear search keeps the names in order of first appearance, which a sorted set would
        // lose.
        if (std::find(names.begin(), names.end(), event.operation) == names.end()) names.push_back(event.operation);
      }
    }
  }
  return names;
}

}  // namespace Pebblix::Minigames
