// ConsoleTranscript: what the debug console shows above its input line — each command as typed
// and its reply, one entry a line. It keeps a bounded scroll-back (oldest lines drop first) and a
// scroll position counted in lines up from the newest; a new entry scrolls back to the bottom.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace Engine {

class ConsoleTranscript {
 public:
  static constexpr std::size_t kMaxLines = 200;
  static constexpr const char* kPrompt = "> ";

  // The command line echoed after the prompt, then the reply split into its lines.
  void AddExchange(std::string_view command, std::string_view reply);
  void AddLines(std::string_view text);

  // Lines up from the bottom, clamped so that the top of the scroll-back stays in view.
  void Scroll(int lines, std::size_t visibleLines);
  std::size_t ScrollOffset() const { return scroll; }
  // The `count` lines in view, oldest first, joined by line breaks.
  std::string Visible(std::size_t count) const;
  std::size_t LineCount() const { return lines.size(); }

 private:
  std::deque<std::string> lines;
  std::size_t scroll = 0;
};

}  // namespace Engine
