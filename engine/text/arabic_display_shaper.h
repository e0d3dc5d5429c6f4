// Arabic shaping for display by engines that cannot shape: the text comes back with its letters
// replaced by their joined presentation forms (initial, medial, final, isolated; lam-alef as one
// ligature), without diacritics (U+064B..U+065F, U+0670), with Western digits, mirrored brackets
// and each paragraph in visual order (left to right as shown). Paragraph breaks ("\n", "<br>")
// stay where they are, so line order is kept; a paragraph without right-to-left letters keeps
// its character order, and so does one already shaped (the call is idempotent).
// The result is display-ordered text: TextRenderer recognises its presentation forms and draws
// it as it stands (TextDirection::Visual), never reordering it a second time. A display-ordered
// paragraph that wraps fills its lines from the string's end, so the first words read stay on
// the first line. Plain logical text drawn through TextRenderer needs none of this.
#pragma once
#include <string>
#include <string_view>

namespace Engine {

std::string ShapeArabicForDisplay(std::string_view utf8);

}  // namespace Engine
