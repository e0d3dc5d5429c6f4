/*
 * Checks conversion between UTF-8 bytes and code points in both directions. Decoding runs over a
 * table of byte strings, comparing the code points and the byte offset where each starts;
 * malformed input becomes U+FFFD. Encoding is checked by decoding its result back, then with
 * values that have no UTF-8 form.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::uint32_t> codePoints;
    std::vector<std::uint32_t> offsets;
  };
  // A broken sequence counts once, at its first byte: \xE7\x8C after "a" gives one U+FFFD at
  // offset 1.
  const Case cases[] = {
      {"ascii", "ab", {'a', 'b'}, {0, 1}},
      {"two to four bytes", "é猫😀", {0xE9, 0x732B, 0x1F600}, {0, 2, 5}},
      {"stray continuation", "a\x80" "b", {'a', 0xFFFD, 'b'}, {0, 1, 2}},
      {"truncated at the end", "a\xE7\x8C", {'a', 0xFFFD}, {0, 1}},
      {"truncated before ascii", "\xE7" "a", {0xFFFD, 'a'}, {0, 1}},
      {"overlong", "\xC0\xAF", {0xFFFD}, {0}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD}, {0}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD}, {0}},
      {"invalid lead", "\xFF", {0xFFFD}, {0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out, offsets;
    DecodeUtf8(c.bytes, out, &offsets);
    EXPECT_EQ(out, c.codePoints) << c.name;
    EXPECT_EQ(offsets, c.offsets) << c.name;
  }
}

TEST(Utf8Test, EncodeRoundTripsAndReplacesNonCharacters) {
  std::vector<std::uint32_t> text = {'a', 0xE9, 0x732B, 0x1F600};
  std::vector<std::uint32_t> back;
  DecodeUtf8(EncodeUtf8(text), back);
  EXPECT_EQ(back, text);
  EXPECT_EQ(EncodeUtf8({0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Engine
