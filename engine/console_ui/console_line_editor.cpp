/*
 * Edits one line of UTF-8 text and steps through earlier lines. Insert admits whole sequences
 * only, which lets Backspace find a character's start from its byte pattern. The recall index runs
 * from 0, the oldest line, to the history's size, which means nothing is recalled; Submit and
 * Clear put it back there.
 */
#include "engine/console_ui/console_line_editor.h"

#include <algorithm>

namespace Engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that cannot open one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only open overlong encodings, and bytes above F4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

void ConsoleLineEditor::Insert(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = SequenceLength(lead);
    bool whole = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = IsContinuation(static_cast<unsigned char>(utf8[i + k]));
    if (!whole) {
      ++i;  // a broken sequence is dropped byte by byte
      continue;
    }
    bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
    if (!control) {
      // The first character that does not fit ends the insertion, so the cap cannot split a
      // sequence.
      if (line.size() + length > kMaxLineBytes) return;
      line.append(utf8.substr(i, length));
    }
    i += length;
  }
}

void ConsoleLineEditor::Backspace() {
  while (!line.empty() && IsContinuation(static_cast<unsigned char>(line.back()))) line.pop_back();
  if (!line.empty()) line.pop_back();
}

void ConsoleLineEditor::Clear() {
  line.clear();
  recall = history.size();
}

std::string ConsoleLineEditor::Submit() {
  std::string submitted = std::move(line);
  line.clear();
  if (!IsBlank(submitted) && (history.empty() || history.back() != submitted)) {
    history.push_back(submitted);
    // Dropping the oldest line shifts the indices, so recall is set afterwards.
    if (history.size() > kMaxHistory) history.erase(history.begin());
  }
  recall = history.size();
  return submitted;
}

void ConsoleLineEditor::RecallOlder() {
  if (recall == 0) return;
  // Replaces whatever was being typed; that text is not kept for RecallNewer.
  line = history[--recall];
}

void ConsoleLineEditor::RecallNewer() {
  if (recall >= history.size()) return;
  ++recall;
  line = recall < history.size() ? history[recall] : std::string();
}

}  // namespace Engine
