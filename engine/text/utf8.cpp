/*
 * Turns UTF-8 bytes into code points and back, and tells which code points stay attached to the
 * one before. Surrogates and values above 0x10FFFF become U+FFFD in both directions. Decoding
 * takes at least one byte per code point, so it ends on any input.
 */
#include "engine/text/utf8.h"

#include <hb.h>

namespace Engine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out, std::vector<std::uint32_t>* byteOffsets) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    std::size_t start = i;
    unsigned char lead = bytes[i];
    std::uint32_t cp = kReplacementCharacter;
    std::size_t length = 1;
    // The smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, so it is
    // overlong and gives one U+FFFD for both bytes.
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
      length = 0;  // a stray continuation byte or an invalid lead
    }
    if (length > 1) {
      std::size_t k = 1;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. The size check
      // comes before the read, so a sequence cut off at the end never reads past the text.
      for (; k < length && i + k < size && IsContinuation(bytes[i + k]); ++k) cp = (cp << 6) | (bytes[i + k] & 0x3F);
      if (k < length) {
        // A truncated sequence: replace what was read, resume at the byte that broke it.
        cp = kReplacementCharacter;
        // E2 82 41 gives one U+FFFD for the first two bytes, then a normal 'A'.
        length = k;
      } else if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacementCharacter;  // overlong forms and surrogates are not characters
      }
    } else if (length == 0) {
      cp = kReplacementCharacter;
      length = 1;
    }
    i += length;
    out.push_back(cp);
    // Pushed for replaced sequences too, so offsets and code points stay in step if both vectors
    // start at the same length.
    if (byteOffsets) byteOffsets->push_back(static_cast<std::uint32_t>(start));
  }
}

void AppendUtf8(std::uint32_t cp, std::string& out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(const std::vector<std::uint32_t>& codePoints) {
  std::string out;
  // A guess at two bytes each; longer text just grows the string.
  out.reserve(codePoints.size() * 2);
  for (std::uint32_t cp : codePoints) AppendUtf8(cp, out);
  return out;
}

bool ClingsToPrevious(std::uint32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      // Tested by range, so variation selectors cling whatever category HarfBuzz reports for them.
      return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
  }
}

}  // namespace Engine
