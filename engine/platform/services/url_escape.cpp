/*
 * Both public functions run one byte-by-byte loop and differ only in the text that replaces a
 * space.
 */
#include "engine/platform/services/url_escape.h"

namespace Engine::Platform {
namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

std::string Escape(std::string_view text, std::string_view space) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters per byte is the worst case, as in "%C3" for one byte, so the appends do not
  // reallocate.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Where char is signed, 0xC3 would be negative and index outside kHex; unsigned, it splits
    // into 12 and 3 and gives "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      out += ch;
    } else if (c == ' ') {
      out += space;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::string EscapeUrlForm(std::string_view text) { return Escape(text, "+"); }

std::string EscapeUrlComponent(std::string_view text) { return Escape(text, "%20"); }

}  // namespace Engine::Platform
