// The operations a component's animation clips call by name, as one table shared by the clips'
// builders (through the name constants) and the component's InvokeOperation. A test compares the
// table with the events of the clips (ClipEventNames), so a misspelt name fails there instead of
// being a debug-only warning at play time.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames {

template <class T>
class OperationTable {
 public:
  using Operation = void (T::*)();
  struct Entry {
    std::string_view name;
    Operation operation;
  };

  OperationTable(std::initializer_list<Entry> entries) : entries(entries) {}

  // Runs the operation called `name`; false when the table has none.
  bool Invoke(T& self, std::string_view name) const {
    for (const Entry& entry : entries) {
      if (entry.name == name) {
        (self.*entry.operation)();
        return true;
      }
    }
    return false;
  }
  bool Handles(std::string_view name) const {
    for (const Entry& entry : entries) {
      if (entry.name == name) return true;
    }
    return false;
  }

 private:
  std::vector<Entry> entries;
};

// Every operation the clips of `controller` call (every layer and state), without duplicates.
std::vector<std::string> ClipEventNames(const Engine::AnimatorController& controller);

}  // namespace Pebblix::Minigames
