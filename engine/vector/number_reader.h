// NumberReader: a cursor over SVG attribute text that reads numbers the way SVG writes them
// ("1.5.5" is two numbers, "-1-2" too, "1e-3" one) and single-digit arc flags. It never reads
// past its text and never yields a non-finite value.
#pragma once
#include <charconv>
#include <cmath>
#include <string_view>

namespace Engine::Vector {

class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text(text) {}

  static constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
  static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void SkipSpaces() {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
  }
  // Spaces with at most one comma among them.
  void SkipSeparator() {
    SkipSpaces();
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      SkipSpaces();
    }
  }
  bool AtEnd() {
    SkipSpaces();
    return pos >= text.size();
  }
  char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
  void Advance() {
    if (pos < text.size()) ++pos;
  }
  bool Consume(char c) {
    SkipSpaces();
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
  bool StartsNumber() {
    SkipSpaces();
    char c = Peek();
    return IsDigit(c) || c == '.' || c == '-' || c == '+';
  }
  std::string_view Rest() const { return text.substr(pos); }

  // Reads one number; on failure the cursor stays where it was.
  bool ReadNumber(double& out) {
    SkipSpaces();
    std::size_t begin = pos, i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    bool intDigits = i > digitsStart;
    bool fracDigits = false;
    if (i < text.size() && text[i] == '.') {
      std::size_t f = i + 1;
      while (f < text.size() && IsDigit(text[f])) ++f;
      fracDigits = f > i + 1;
      if (fracDigits || intDigits) i = f;
    }
    if (!intDigits && !fracDigits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      std::size_t e = i + 1;
      if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
      if (e < text.size() && IsDigit(text[e])) {
        while (e < text.size() && IsDigit(text[e])) ++e;
        i = e;
      }
    }
    // from_chars takes no '+' sign.
    std::size_t parseFrom = text[begin] == '+' ? begin + 1 : begin;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data() + parseFrom, text.data() + i, value);
    if (ec != std::errc() || end != text.data() + i || !std::isfinite(value)) return false;
    out = value;
    pos = i;
    return true;
  }
  bool ReadNumber(float& out) {
    double v = 0;
    std::size_t saved = pos;
    if (!ReadNumber(v) || std::fabs(v) > 3.0e38) {
      pos = saved;
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }
  // An arc flag is exactly one '0' or '1', so "0120" reads as flags 0 and 1, then 20.
  bool ReadFlag(bool& out) {
    SkipSpaces();
    char c = Peek();
    if (c != '0' && c != '1') return false;
    out = c == '1';
    ++pos;
    return true;
  }

 private:
  std::string_view text;
  std::size_t pos = 0;
};

}  // namespace Engine::Vector
