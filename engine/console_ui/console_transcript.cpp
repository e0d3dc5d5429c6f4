/*
 * Splits text into a bounded queue of lines and cuts out the window that the scroll offset
 * selects; Scroll and Visible need the same window height for the clamp to fit.
 */
#include "engine/console_ui/console_transcript.h"

#include <algorithm>

namespace Engine {

void ConsoleTranscript::AddExchange(std::string_view command, std::string_view reply) {
  AddLines(std::string(kPrompt) + std::string(command));
  if (!reply.empty()) AddLines(reply);
}

void ConsoleTranscript::AddLines(std::string_view text) {
  // One final line break ends the last line rather than starting an empty one; empty text still
  // adds one blank line.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    // Tabs have no width in the label; the reply's columns stay apart.
    std::string line(piece);
    std::replace(line.begin(), line.end(), '\t', ' ');
    lines.push_back(std::move(line));
    if (lines.size() > kMaxLines) lines.pop_front();
    start = end + 1;
  }
  scroll = 0;
}

void ConsoleTranscript::Scroll(int delta, std::size_t visibleLines) {
  long maxScroll = std::max(0L, static_cast<long>(lines.size()) - static_cast<long>(visibleLines));
  long next = std::clamp(static_cast<long>(scroll) + delta, 0L, maxScroll);
  scroll = static_cast<std::size_t>(next);
}

std::string ConsoleTranscript::Visible(std::size_t count) const {
  // With 30 lines, scroll 5 and count 10, end is 25 and begin is 15, so indexes 15 to 24 show.
  std::size_t end = lines.size() - std::min(scroll, lines.size());
  std::size_t begin = end - std::min(count, end);
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace Engine
