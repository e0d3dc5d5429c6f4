// Counter: the number of tufts a side has lost. A new number pops the label, which shows it at
// the middle of the pop (the animation calls OnUpdateNumberAnimation).
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Pebblix::Minigames::ClapHands {

class Counter : public Engine::Component {
 public:
  static constexpr const char* kUpdateTrigger = "Update";

  // Scene content.
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Text> text;

  int currentNumber = 0;

  void UpdateNumber(int number);
  void OnUpdateNumberAnimation();
  static const OperationTable<Counter>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Start() override;
};

}  // namespace Pebblix::Minigames::ClapHands
