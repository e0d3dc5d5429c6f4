// UTF-8 to code points and back for the text module. Text comes from resources and players'
// files, so malformed bytes never stop decoding: each bad sequence becomes U+FFFD.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the code points of `text` to `out`; `byteOffsets`, when given, gets the byte offset of
// each code point's first byte, one per appended code point.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out,
                std::vector<std::uint32_t>* byteOffsets = nullptr);
void AppendUtf8(std::uint32_t codePoint, std::string& out);
std::string EncodeUtf8(const std::vector<std::uint32_t>& codePoints);

// Marks, format characters and variation selectors: they belong to the character before them, so
// neither a line break nor a font change may come between the two.
bool ClingsToPrevious(std::uint32_t codePoint);

}  // namespace Engine
