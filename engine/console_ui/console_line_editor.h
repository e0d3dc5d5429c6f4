// ConsoleLineEditor: the line being typed into the debug console and the lines run before it.
// Text arrives as UTF-8 pieces; Backspace removes one whole code point, never half of one. The
// line is capped in bytes and control characters are dropped, so pasted text cannot grow it
// without bound or smuggle line breaks into a command.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ConsoleLineEditor {
 public:
  static constexpr std::size_t kMaxLineBytes = 512;
  static constexpr std::size_t kMaxHistory = 50;

  const std::string& Line() const { return line; }
  void Insert(std::string_view utf8);
  void Backspace();
  void Clear();

  // Returns the line and empties it; a non-blank line different from the last one joins the
  // history. Recalling starts again from the newest line.
  std::string Submit();
  // Up and Down: older and newer lines of the history; past the newest, the line is empty again.
  void RecallOlder();
  void RecallNewer();
  const std::vector<std::string>& History() const { return history; }

 private:
  std::string line;
  std::vector<std::string> history;
  std::size_t recall = 0;  // history.size(): not recalling
};

}  // namespace Engine
